/*
 * Flies an object along a curve through points within duration seconds. play restarts the clock
 * and shows the first point; on later frames lateUpdate adds the frame's time and calls place,
 * which turns the seconds into a point index with a fraction and sets position and rotation from
 * it.
 */
#include "engine/camera_path/camera_path.h"

#include <algorithm>
#include <cmath>

#include "engine/camera_path/internal/catmull_rom.h"
#include "engine/core/debug.h"
#include "engine/core/game_time.h"
#include "engine/core/scene.h"

namespace engine {

SceneObject* CameraPath::mover() const {
  if (target && !target->isDestroyed()) return target;
  // Looked up each frame rather than kept: the camera may be replaced while
  // the flight runs (a scene's camera rig rebuilt), and a kept pointer would
  // outlive it.
  return scene().findWithTag("MainCamera");
}

double CameraPath::progress(double seconds) const {
  if (points.size() < 2) return 0;
  // With 4 points and a duration of 6, second 3 gives 0.5 * 3 = 1.5, halfway from point 1 to point
  // 2. Without a positive duration the flight is at its end at once.
  const double share = duration > 0 ? std::clamp(seconds / duration, 0.0, 1.0) : 1.0;
  return share * static_cast<double>(points.size() - 1);
}

Vec3 CameraPath::positionAt(double seconds) const { return CatmullRom::at(points, progress(seconds)); }

bool CameraPath::placeRotation(SceneObject& o, double u) const {
  Transform& t = o.transform();
  // lookAt takes precedence over rotations; a single entry is a fixed spot to face all the way.
  if (lookAt.size() == points.size() || lookAt.size() == 1) {
    const Vec3 aim = lookAt.size() == 1 ? lookAt[0] : CatmullRom::at(lookAt, u);
    t.lookAt(aim);
    return true;
  }
  if (rotations.size() == points.size()) {
    // At the last point i and j are both the last index, so nothing is read past the end.
    const size_t i = std::min(static_cast<size_t>(u), rotations.size() - 1);
    const size_t j = std::min(i + 1, rotations.size() - 1);
    const float s = static_cast<float>(u - static_cast<double>(i));
    t.setRotation(slerp(Quat::fromEuler(rotations[i]), Quat::fromEuler(rotations[j]), s));
    return true;
  }
  return false;
}

void CameraPath::place(double seconds) const {
  SceneObject* o = mover();
  if (!o) return;
  const double u = progress(seconds);
  // The position goes first, because lookAt aims from where the object stands.
  o->transform().setPosition(CatmullRom::at(points, u));
  placeRotation(*o, u);
}

void CameraPath::play() {
  if (points.empty()) {
    Debug::log("CameraPath on " + object().path() + " has no points to fly along");
    playing_ = false;
    return;
  }
  const bool facing = lookAt.empty() || lookAt.size() == 1 || lookAt.size() == points.size();
  const bool turning = rotations.empty() || rotations.size() == points.size();
  if (!facing || !turning)
    Debug::log("CameraPath on " + object().path() + ": lookAt and rotations need one entry per point; " +
               "the ones that do not are left out");
  playing_ = true;
  elapsed_ = 0;
  playFrame_ = Time::frameCount();
  place(0);
}

void CameraPath::stop() { playing_ = false; }

bool CameraPath::finishedThisFrame() const { return finishedFrame_ >= 0 && finishedFrame_ == Time::frameCount(); }

void CameraPath::lateUpdate() {
  if (!playing_) return;
  // The frame that started the flight shows its first point; it moves from
  // the next one on.
  if (Time::frameCount() == playFrame_) return;
  elapsed_ += Time::current().deltaTime();
  const bool done = elapsed_ + GameTime::kEpsilon >= duration;
  place(done ? static_cast<double>(duration) : elapsed_);
  if (!done) return;
  // The state is settled before the callback, so onFinished may call play again without the new
  // flight being switched off.
  playing_ = false;
  finishedFrame_ = Time::frameCount();
  if (onFinished) onFinished();
}

}  // namespace engine
