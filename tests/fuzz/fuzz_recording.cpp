// An input recording from a bug report: it is read, or refused with an
// InputRecordingError naming the line; one that is read writes back to the
// same recording.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/input/input_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  engine::InputRecording recording;
  try {
    recording = engine::InputRecording::read(in, "fuzz.input");
  } catch (const engine::InputRecordingError&) {
    return 0;
  }
  std::stringstream written;
  recording.write(written);
  if (!(engine::InputRecording::read(written, "written.input") == recording)) std::abort();
  return 0;
}
