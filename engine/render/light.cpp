/*
 * Keeps the enabled lights in the order they came on; when the front one goes off, the next in
 * line becomes the main light.
 */
#include "engine/render/light.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

namespace {
std::vector<Light*>& liveList() {
  static std::vector<Light*> lights;
  return lights;
}
}  // namespace

Light* Light::main() { return liveList().empty() ? nullptr : liveList().front(); }

Vec3 Light::direction() const { return transform().forward(); }

void Light::onEnable() { liveList().push_back(this); }

void Light::onDisable() { std::erase(liveList(), this); }

}  // namespace engine
