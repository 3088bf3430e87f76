/*
 * Both ways in end in parse, where a fresh DescriptionReader turns the JSON into the description;
 * readFile passes its path as the name for messages.
 */
#include "track_description.h"

#include "description_reader.h"
#include "engine/content/json_reading.h"

namespace track_builder {

TrackDescription TrackDescription::readFile(const std::filesystem::path& path) {
  return parse(engine::JsonReading::readText(path, path.string()), path.string());
}

TrackDescription TrackDescription::parse(std::string_view text, const std::string& file) {
  return DescriptionReader(file).read(engine::JsonReading::parseText(text, file));
}

}  // namespace track_builder
