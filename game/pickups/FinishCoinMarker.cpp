/*
 * After the frame's updates, the centre of the counter's screen rectangle is turned into a world
 * point at the set depth; without a camera or a laid-out rectangle the last position stays.
 */
#include "game/pickups/FinishCoinMarker.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

void FinishCoinMarker::lateUpdate() {
  const engine::Camera* camera = engine::Camera::main();
  const auto* rect = getComponent<engine::RectTransform>();
  if (!camera || !rect) return;
  const engine::UiRect& r = rect->rect();
  if (r.width() <= 0.0f || r.height() <= 0.0f) return;  // not laid out yet
  const engine::Vec2 c = r.center();
  transform().setPosition(camera->screenToWorldPoint(engine::Vec3(c.x, c.y, depth)));
}
