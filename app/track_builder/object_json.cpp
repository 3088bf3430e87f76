/*
 * Turns names, poses and values into ordered JSON for template objects. A caller starts with
 * object or box, then changes the result in place, with components and children appended to arrays
 * made on first use. Keys print in the order they were inserted, so the order of calls shapes the
 * text.
 */
#include "object_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace track_builder {

Json ObjectJson::number(double v) {
  double r = std::round(v * 100.0) / 100.0;
  if (r == 0.0) r = 0.0;  // no "-0"
  // Whole values become integers so that they print without a fraction: 7.001 rounds to 7.0 and is
  // written 7. The bound keeps the cast well inside int64_t.
  if (r == std::floor(r) && std::abs(r) < 1e9) return static_cast<int64_t>(r);
  return r;
}

Json ObjectJson::exact(float v) {
  char text[32];
  // to_chars writes no terminator, and strtod needs one. Widening the float directly would print
  // 0.1f as 0.10000000149011612; going through the text gives 0.1.
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  *end = '\0';
  // The double nearest that text prints as the text again, and reads back
  // as the same float.
  const double d = std::strtod(text, nullptr);
  if (d == std::floor(d) && std::abs(d) < 1e9) return static_cast<int64_t>(d);
  return d;
}

Json ObjectJson::vector(engine::Vec3 v) { return Json::array({number(v.x), number(v.y), number(v.z)}); }

Json ObjectJson::exactVector(engine::Vec3 v) { return Json::array({exact(v.x), exact(v.y), exact(v.z)}); }

Json ObjectJson::object(const std::string& name, engine::Vec3 position) {
  Json o = Json::object();
  o["name"] = name;
  o["position"] = vector(position);
  return o;
}

Json ObjectJson::box(const std::string& name, engine::Vec3 position, engine::Vec3 size, float yaw) {
  Json o = object(name, position);
  // Brings a yaw from -360 up into one turn: -90 becomes 270, while 360 becomes 0 and writes no
  // rotation.
  const double turned = std::fmod(yaw + 360.0, 360.0);
  if (std::abs(turned) > 1e-3) o["rotation"] = vector({0.0f, static_cast<float>(turned), 0.0f});
  o["scale"] = vector(size);
  return o;
}

// A layer and a tag stand before the pose, where a reader looks for them.
void ObjectJson::setLayer(Json& object, const std::string& layer) {
  Json out = Json::object();
  for (auto& [key, value] : object.items()) {
    out[key] = value;
    if (key == "name") out["layer"] = layer;
  }
  object = std::move(out);
}

// A new key goes last in ordered_json, so both setters rebuild the object. Calling this after
// setLayer gives name, tag, layer; the reverse swaps the two.
void ObjectJson::setTag(Json& object, const std::string& tag) {
  Json out = Json::object();
  for (auto& [key, value] : object.items()) {
    out[key] = value;
    if (key == "name") out["tag"] = tag;
  }
  object = std::move(out);
}

void ObjectJson::add(Json& object, Json component) {
  if (!object.contains("components")) object["components"] = Json::array();
  object["components"].push_back(std::move(component));
}

void ObjectJson::addChild(Json& object, Json child) {
  if (!object.contains("children")) object["children"] = Json::array();
  object["children"].push_back(std::move(child));
}

Json ObjectJson::renderer(const std::string& mesh, const std::string& material) {
  return {{"type", "MeshRenderer"}, {"mesh", mesh}, {"material", material}};
}

Json ObjectJson::collider(bool trigger, bool enabled) {
  Json c = {{"type", "BoxCollider"}};
  if (trigger) c["isTrigger"] = true;
  if (!enabled) c["enabled"] = false;
  return c;
}

}  // namespace track_builder
