// A track description as it may be edited by hand: it is read, or refused
// with a ContentError naming the file and the place.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/content_error.h"
#include "track_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    track_builder::TrackDescription::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                           "tracks/Fuzz.json");
  } catch (const engine::ContentError&) {}
  return 0;
}
