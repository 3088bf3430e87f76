#pragma once
// A track description: one environment's look and its 43 pieces, read from
// content/tracks/NAME.json and checked (see content/tracks/README.md for the
// format). A fault throws engine::ContentError naming the file, the
// JSON-pointer place and what was expected there.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "environment_look.h"
#include "patch_description.h"

namespace track_builder {

class TrackDescription {
public:
  // The sequencer reaches every number from 0 to 42 in each environment.
  static constexpr int kPatchCount = 43;
  static constexpr float kHalfWidth = 25.0f;  // |z| <= 25 is track
  static constexpr float kLane = 15.0f;       // the side lanes, z = +-15 about the path

  static TrackDescription readFile(const std::filesystem::path& path);
  // `file` names the text in messages.
  static TrackDescription parse(std::string_view text, const std::string& file);

  const std::string& file() const { return file_; }
  const std::string& environment() const { return environment_; }  // "A", "B": the templates' prefix
  const EnvironmentLook& look() const { return look_; }
  // In index order, 0 to 42.
  const std::vector<PatchDescription>& patches() const { return patches_; }

private:
  friend class DescriptionReader;

  std::string file_;
  std::string environment_;
  EnvironmentLook look_;
  std::vector<PatchDescription> patches_;
};

}  // namespace track_builder
