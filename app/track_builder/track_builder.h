#pragma once
// Turns a track description (content/tracks/ENV.json) into the template
// file of its pieces (content/templates/track/ENV.json): "ENV_Patch_00" to
// "ENV_Patch_42", each made by a PatchBuilder.
#include <filesystem>
#include <string>

#include "track_description.h"

namespace track_builder {

class TrackBuilder {
public:
  // The text of the template file. Throws engine::ContentError.
  static std::string build(const TrackDescription& description);

  static std::filesystem::path descriptionPath(const std::filesystem::path& content, const std::string& environment);
  static std::filesystem::path templatePath(const std::filesystem::path& content, const std::string& environment);
};

}  // namespace track_builder
