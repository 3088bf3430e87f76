#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/screen.h"

namespace engine {

namespace {
// Enabled cameras in the order they came on; main() takes the first tagged one.
std::vector<Camera*>& live() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::onEnable() { live().push_back(this); }

void Camera::onDisable() { std::erase(live(), this); }

Camera* Camera::main() {
  for (Camera* c : live())
    if (c->object().compareTag("MainCamera")) return c;
  return nullptr;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Mat4 Camera::projection() const {
  if (!orthographic) return Mat4::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
  // Orthographic, OpenGL clip space, looking down -z in eye space.
  const float h = orthographicSize, w = orthographicSize * aspect();
  Mat4 m;
  m(0, 0) = 1.0f / w;
  m(1, 1) = 1.0f / h;
  m(2, 2) = -2.0f / (farClipPlane - nearClipPlane);
  m(2, 3) = -(farClipPlane + nearClipPlane) / (farClipPlane - nearClipPlane);
  return m;
}

// Drawn where the frame shows it, between physics steps.
Mat4 Camera::view() const { return Mat4::view(transform().drawnPosition(), transform().drawnRotation()); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  // Screen to normalised device coordinates, then back through the camera at
  // the asked depth along its forward axis.
  const float nx = 2.0f * screen.x / static_cast<float>(Screen::width()) - 1.0f;
  const float ny = 2.0f * screen.y / static_cast<float>(Screen::height()) - 1.0f;
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  if (!orthographic) {
    halfH = screen.z * std::tan(fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
    halfW = halfH * aspect();
  }
  const Transform& t = transform();
  return t.position() + t.forward() * screen.z + t.right() * (nx * halfW) + t.up() * (ny * halfH);
}

}  // namespace engine
