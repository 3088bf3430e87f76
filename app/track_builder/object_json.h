#pragma once
// The JSON of template objects as engine/content reads them, with the keys
// in the order a reader expects (name, tag, layer, pose, components,
// children) and numbers written short.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/vec3.h"

namespace track_builder {

using Json = nlohmann::ordered_json;

class ObjectJson {
public:
  // A length or place: to a hundredth of a unit, whole numbers without ".0".
  static Json number(double v);
  // A value the game computed: the shortest text that reads back as the same float.
  static Json exact(float v);
  static Json vector(engine::Vec3 v);
  static Json exactVector(engine::Vec3 v);

  static Json object(const std::string& name, engine::Vec3 position);
  static Json box(const std::string& name, engine::Vec3 position, engine::Vec3 size, float yaw = 0.0f);
  static void setLayer(Json& object, const std::string& layer);
  static void setTag(Json& object, const std::string& tag);
  static void add(Json& object, Json component);
  static void addChild(Json& object, Json child);

  static Json renderer(const std::string& mesh, const std::string& material);
  // A box the size of its object (the object's scale gives the size).
  static Json collider(bool trigger = false, bool enabled = true);
};

}  // namespace track_builder
