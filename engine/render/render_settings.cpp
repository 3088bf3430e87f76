/*
 * Keeps the enabled settings objects in the order they came on, so current() gives the oldest and
 * passes to the next when that one leaves.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<RenderSettings*>& liveList() {
  static std::vector<RenderSettings*> settings;
  return settings;
}
}  // namespace

RenderSettings* RenderSettings::current() { return liveList().empty() ? nullptr : liveList().front(); }

void RenderSettings::onEnable() { liveList().push_back(this); }

void RenderSettings::onDisable() { std::erase(liveList(), this); }

}  // namespace engine
