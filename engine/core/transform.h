#pragma once
// Where an object is: local position, rotation and scale under its parent.
// World values are derived and cached; changing a transform marks it and its
// descendants stale, and bumps a scene-wide counter that the physics world
// reads to move colliders before its next cast or step.
//
// Physics steps run at 50 a second and frames at about 60, so a pose that
// only the steps move would stand still in one frame of six. A transform
// moved during a step keeps its pose from before the step, and is drawn
// between the two by how far the frame's time has run into the next step;
// moved outside the steps (a teleport, a frame's update) it is drawn where
// it is. Drawing only: the game's rules, casts and state read the real pose.
#include <cstdint>

#include "engine/core/transform_observer.h"
#include "engine/math/mat4.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
  explicit Transform(SceneObject& owner) : owner_(&owner), snapStep_(stepNow_) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEuler(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  // The world values are read far more often than anything moves (every
  // pickup, obstacle and camera asks each frame), so the up-to-date case is
  // answered here without a call.
  Vec3 position() const {
    if (stale_) refresh();
    if (!positionKnown_) {
      worldPosition_ = world_.transformPoint(Vec3::zero());
      positionKnown_ = true;
    }
    return worldPosition_;
  }
  void setPosition(Vec3 p);
  Quat rotation() const {
    if (stale_) refresh();
    return worldRotation_;
  }
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().toEuler(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  // Turns the object so that its up axis points along `direction`.
  void setUp(Vec3 direction);
  void setForward(Vec3 direction);

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const;
  Vec3 inverseTransformDirection(Vec3 world) const;
  const Mat4& localToWorld() const {
    if (stale_) refresh();
    return world_;
  }
  // Worked out once for each pose: children placed one after another under
  // the same parent each need it.
  const Mat4& worldToLocal() const;

  // Counts every change to any transform; colliders and renderers compare it
  // with the value they last saw.
  static uint64_t changeCount() { return changes_; }
  // Raised whenever this transform's world pose may have changed.
  uint64_t version() const { return version_; }
  // Observers are told each time the version rises.
  void addObserver(TransformObserver& o);
  void removeObserver(TransformObserver& o);
  // The version rises again at the next change, as if the pose had been
  // worked out now (an observer that must hear of every change calls it
  // when told), without working it out before it is asked for.
  void listenAgain() const {
    for (const Transform* t = this; t && t->moved_; t = t->parent()) t->moved_ = false;
  }

  // Called by SceneObject when the parent changes.
  void parentChanged() {
    snap();
    markStale();
  }
  // Drawn where it is until the next step moves it: an object made, switched
  // on or moved to another parent is not swept across the screen from where
  // it stood before.
  void snap() {
    steppedAt_ = 0;
    snapStep_ = stepNow_;
  }

  // The pose as drawn this frame (see the top of this file): the renderer,
  // the cameras and the measurements of what is on screen read these.
  const Mat4& drawnToWorld() const;
  Vec3 drawnPosition() const;
  Quat drawnRotation() const;

  // The engine's loop says when its physics steps run (0: outside them)...
  static void setStep(int64_t step) { stepNow_ = step; }
  // ...and, before drawing, which step was the last and how far the frame's
  // time has run past it, in steps (0 to 1).
  static void setDrawBlend(int64_t lastStep, float blend);

private:
  void markStale();
  void refresh() const;
  void rememberStepStart();
  bool blending() const { return steppedAt_ != 0 && steppedAt_ == lastStep_ && blend_ < 1.0f; }
  void refreshDrawn() const;

  SceneObject* owner_;
  Vec3 localPosition_ = Vec3::zero();
  Quat localRotation_ = Quat::identity();
  Vec3 localScale_ = Vec3::one();

  mutable bool stale_ = true;  // world_ and worldRotation_ are out of date
  // Changed since its pose was last worked out or listenAgain was called:
  // the next change tells nobody, here or below. A moved transform has only
  // moved descendants (clearing it clears its ancestors too), so the walk
  // that marks them can stop at one.
  mutable bool moved_ = true;
  // Derived from world_ when first asked for after each refresh.
  mutable bool positionKnown_ = false;
  mutable bool inverseKnown_ = false;
  mutable Mat4 world_;
  mutable Quat worldRotation_ = Quat::identity();
  mutable Vec3 worldPosition_ = Vec3::zero();
  mutable Mat4 inverse_;
  uint64_t version_ = 0;
  TransformObserver* observers_ = nullptr;
  static inline uint64_t changes_ = 0;

  // The local pose before the step that last moved it, and that step.
  Vec3 stepStartPosition_ = Vec3::zero();
  Quat stepStartRotation_ = Quat::identity();
  Vec3 stepStartScale_ = Vec3::one();
  int64_t steppedAt_ = 0;
  int64_t snapStep_ = 0;  // the step in which it was snapped; moves in that step snap too
  // The drawn pose, worked out once a draw; drawnIsWorld_ when nothing
  // above or here is between steps, and the world pose serves.
  mutable uint64_t drawnStamp_ = 0;
  mutable bool drawnIsWorld_ = true;
  mutable Mat4 drawn_;
  mutable Quat drawnRotation_ = Quat::identity();
  static inline int64_t stepNow_ = 0, lastStep_ = 0;
  static inline float blend_ = 1.0f;
  static inline uint64_t drawStamp_ = 1;
};

}  // namespace engine
