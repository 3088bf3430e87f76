/*
 * Lets the mouse move the camera while the run is frozen. Toggle either stores the pose, the time
 * scale and the driving camera's state and takes over, or puts them all back. In between, update
 * turns button drags into turning, panning and zooming. The stored values are good only between
 * those two calls, so both private steps are reached through Toggle, which picks one by enabled().
 */
#include "game/camera/MoveCamera.h"

#include "engine/core/game_time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "game/camera/CameraController1.h"
#include "game/camera/CameraSwitch.h"

namespace {

engine::Vec3 pointer() {
  const engine::Vec2 p = engine::Input::mousePosition();
  return {p.x, p.y, 0.0f};
}

// The run camera, or the view chosen in its place.
engine::Component* drivingCamera() {
  if (CameraSwitch::instance) return CameraSwitch::instance->driving();
  return CameraController1::instance;
}

}  // namespace

// Dividing by the screen size makes a drag count the same at any resolution: 480 pixels across a
// screen 1920 wide gives 0.25.
engine::Vec3 MoveCamera::viewportDrag(engine::Vec3 pointerAt, engine::Vec3 origin) {
  const engine::Vec3 d = pointerAt - origin;
  return {d.x / static_cast<float>(engine::Screen::width()), d.y / static_cast<float>(engine::Screen::height()), 0.0f};
}

void MoveCamera::awake() { instance = this; }

void MoveCamera::onDestroy() {
  if (instance == this) instance = nullptr;
}

void MoveCamera::Toggle() {
  if (enabled()) backToTheRun();
  else lookAround();
}

void MoveCamera::lookAround() {
  heldPosition_ = transform().position();
  heldRotation_ = transform().rotation();
  heldTimeScale_ = engine::Time::timeScale();
  runCamera_ = drivingCamera();
  runCameraWasOn_ = runCamera_ && runCamera_->enabled();
  if (runCamera_) runCamera_->setEnabled(false);
  // Drags left over from the last time are dropped, so the camera does not start moving before a
  // button is pressed.
  isRotating = isPanning = isZooming = false;
  engine::Time::setTimeScale(0.0f);
  setEnabled(true);
}

void MoveCamera::backToTheRun() {
  setEnabled(false);
  transform().setPosition(heldPosition_);
  transform().setRotation(heldRotation_);
  // The view may have changed in the meantime. The old camera is then left off, or two cameras
  // would move the same transform.
  if (runCamera_ && drivingCamera() == runCamera_) runCamera_->setEnabled(runCameraWasOn_);
  engine::Time::setTimeScale(heldTimeScale_);
}

void MoveCamera::update() {
  using engine::Input;
  bool* held[] = {&isRotating, &isPanning, &isZooming};
  for (int button = 0; button < 3; ++button) {
    if (Input::getMouseButtonDown(button)) {
      // The three buttons share one origin, so pressing a second button restarts the distance of a
      // drag already under way.
      mouseOrigin = pointer();
      *held[button] = true;
    }
    if (!Input::getMouseButton(button)) *held[button] = false;
  }
  // The origin stays put during a drag, so the offset acts as a speed: 0.25 across with panSpeed 4
  // pans 1 unit at each update. No frame time is used, as the time scale is 0 here.
  const engine::Vec3 p = viewportDrag(pointer(), mouseOrigin);
  engine::Transform& t = transform();
  if (isRotating) {
    // The pivot is the camera's own position, so only its direction changes. Sideways turning goes
    // round the world's up axis, which keeps the horizon from tilting.
    t.rotateAround(t.position(), t.right(), -p.y * turnSpeed);
    t.rotateAround(t.position(), engine::Vec3::up(), p.x * turnSpeed);
  }
  if (isPanning) t.translate({p.x * panSpeed, p.y * panSpeed, 0.0f}, engine::Space::Self);
  if (isZooming) t.translate(t.forward() * (p.y * zoomSpeed), engine::Space::World);
}
