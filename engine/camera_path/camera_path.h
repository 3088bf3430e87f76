#pragma once
// A camera flight along an authored path: the opening flight of a run.
//
// The path is a centripetal Catmull-Rom curve through `points` (see
// catmull_rom.h). The flight takes `duration` seconds of game time (a time
// scale of 0 holds it where it is) and gives each stretch between two points
// the same share of it: with five points over 2 s the target passes the
// points at 0, 0.5, 1, 1.5 and 2 s, so a designer sets the pace by where the
// points are.
//
// Which way the target faces, first match wins:
//   - `lookAt` with one point per path point: it looks at a second curve
//     through them, travelled in step with the first;
//   - `lookAt` with a single point: it keeps looking at that point;
//   - `rotations` (Euler degrees) with one per path point: it turns from one
//     to the next along each stretch;
//   - otherwise it keeps its rotation.
//
// The target is `target` or, when that is not set, the main camera's object
// (the first active object tagged "MainCamera"). The flight is applied in
// the late update, after the frame's other moves, so nothing else places the
// camera during it.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {

class SceneObject;

class CameraPath : public Component {
public:
  std::vector<Vec3> points;
  std::vector<Vec3> lookAt;
  std::vector<Vec3> rotations;
  float duration = 5.0f;
  SceneObject* target = nullptr;

  // Called once when a flight reaches its end (not when it is stopped).
  std::function<void()> onFinished;

  // From the beginning, whether or not a flight is under way: the target is
  // at the first point at once.
  void play();
  // Holds the target where it is.
  void stop();
  bool isPlaying() const { return playing_; }
  // True during the frame in which the flight reached its end.
  bool finishedThisFrame() const;
  // Seconds of game time since play().
  double elapsed() const { return elapsed_; }

  // Where the flight puts its target `seconds` after play().
  Vec3 positionAt(double seconds) const;

  void lateUpdate() override;

private:
  SceneObject* mover() const;
  double progress(double seconds) const;  // in point-index units
  void place(double seconds) const;
  bool placeRotation(SceneObject& o, double u) const;

  bool playing_ = false;
  double elapsed_ = 0;
  int64_t playFrame_ = -1;
  int64_t finishedFrame_ = -1;
};

}  // namespace engine
