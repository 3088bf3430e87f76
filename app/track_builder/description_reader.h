#pragma once
// Reads a track description's JSON into a TrackDescription, checking every
// value where it stands: a fault names the file, the JSON-pointer place and
// what was expected there (engine::ContentError).
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "track_description.h"

namespace track_builder {

class DescriptionReader {
public:
  explicit DescriptionReader(std::string file) : file_(std::move(file)) {}

  TrackDescription read(const nlohmann::json& root) const;

private:
  EnvironmentLook readLook(const nlohmann::json& node, const std::string& place) const;
  std::vector<PropPart> readProp(const nlohmann::json& node, const std::string& place) const;
  SceneryBand readBand(const nlohmann::json& node, const std::string& place, const EnvironmentLook& look) const;
  PatchDescription readPatch(const nlohmann::json& node, const std::string& place) const;
  void readCorner(const nlohmann::json& node, const std::string& place, PatchDescription& p) const;
  void readFeatures(const nlohmann::json& node, const std::string& place, PatchDescription& p) const;
  void readRoadside(const nlohmann::json& node, const std::string& place, PatchDescription& p) const;
  void readTrack(const nlohmann::json& node, const std::string& place, PatchDescription& p) const;
  void checkTrack(const PatchDescription& p) const;
  void checkFeatures(const PatchDescription& p) const;
  void checkSequence(const std::vector<PatchDescription>& patches, const std::string& place) const;

  // The small readers: each checks kind and range and names the place.
  void onlyKeys(const nlohmann::json& node, const std::string& place,
                std::initializer_list<std::string_view> keys) const;
  const nlohmann::json& member(const nlohmann::json& node, const std::string& place, const char* key) const;
  float number(const nlohmann::json& node, const std::string& place, const char* key, float min, float max) const;
  std::optional<float> optionalNumber(const nlohmann::json& node, const std::string& place, const char* key, float min,
                                      float max) const;
  // How near an obstacle is set: a second at the top speed or more.
  float sightDistance(const nlohmann::json& node, const std::string& place, const char* key = "spawnDistance") const;
  std::string text(const nlohmann::json& node, const std::string& place, const char* key) const;
  engine::Vec3 vector(const nlohmann::json& node, const std::string& place) const;
  const nlohmann::json& array(const nlohmann::json& node, const std::string& place, const char* key) const;
  [[noreturn]] void fail(const std::string& place, const std::string& expected) const;

  std::string file_;
};

}  // namespace track_builder
