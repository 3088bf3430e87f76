/*
 * Keeps each transform's world pose as a cache over its local pose. Setters write local values and
 * mark the transform and its descendants stale; the next read of a world value brings the
 * ancestors up to date and rebuilds from them. World setters convert into the parent's space and
 * end in the local setters, so step recording and marking happen in one place. Drawing has a
 * second cache, outdated when setDrawBlend raises a shared stamp, which mixes the pose from before
 * the step with the present one.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/math/vector_ops.h"

namespace engine {

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::markStale() {
  ++changes_;
  // A transform already marked has told its observers and descendants, so ten writes with nothing
  // read in between cost one walk. changes_ is raised before this return because it counts each
  // write.
  if (moved_) return;
  moved_ = true;
  stale_ = true;
  ++version_;
  for (TransformObserver* o = observers_; o; o = o->nextObserver_) o->transformMoved();
  for (SceneObject* child : owner_->children()) child->transform().markStale();
}

void Transform::addObserver(TransformObserver& o) {
  o.nextObserver_ = observers_;
  observers_ = &o;
}

void Transform::removeObserver(TransformObserver& o) {
  // link is the pointer that leads to the current observer, so the head and a middle one are
  // unlinked alike; an observer not in the list changes nothing.
  for (TransformObserver** link = &observers_; *link; link = &(*link)->nextObserver_)
    if (*link == &o) {
      *link = o.nextObserver_;
      o.nextObserver_ = nullptr;
      return;
    }
}

void Transform::refresh() const {
  const Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
  if (Transform* p = parent()) {
    world_ = p->localToWorld() * local;
    // Normalized so that rounding does not build up along a deep chain of parents.
    worldRotation_ = normalized(p->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  stale_ = false;
  moved_ = false;
  positionKnown_ = false;
  inverseKnown_ = false;
}

const Mat4& Transform::worldToLocal() const {
  // Comes first because it may call refresh, which clears inverseKnown_; testing the flag earlier
  // could return the inverse of an old pose.
  const Mat4& world = localToWorld();
  if (!inverseKnown_) {
    inverse_ = world.inverse();
    inverseKnown_ = true;
  }
  return inverse_;
}

// Has to run before a setter writes, while the old pose is still there.
void Transform::rememberStepStart() {
  if (stepNow_ == 0 || snapStep_ == stepNow_) {  // moved outside the steps, or snapped: drawn where it is
    steppedAt_ = 0;
    return;
  }
  // A second move in the same step keeps the first start: x going from 0 to 1 to 2 in step 7 is
  // drawn at 0.5 with a blend of 0.25.
  if (steppedAt_ == stepNow_) return;
  stepStartPosition_ = localPosition_;
  stepStartRotation_ = localRotation_;
  stepStartScale_ = localScale_;
  steppedAt_ = stepNow_;
}

void Transform::setDrawBlend(int64_t lastStep, float blend) {
  lastStep_ = lastStep;
  blend_ = std::clamp(blend, 0.0f, 1.0f);
  // Outdates the drawn poses of all transforms at once, without visiting them.
  ++drawStamp_;
}

void Transform::refreshDrawn() const {
  if (drawnStamp_ == drawStamp_) return;
  drawnStamp_ = drawStamp_;
  const Transform* p = parent();
  // The comma runs the parent's refreshDrawn before its drawnIsWorld_ is read. A still child of a
  // blending parent needs a drawn pose of its own too.
  const bool parentAsWorld = !p || (p->refreshDrawn(), p->drawnIsWorld_);
  drawnIsWorld_ = parentAsWorld && !blending();
  if (drawnIsWorld_) return;
  Vec3 position = localPosition_, scale = localScale_;
  Quat rotation = localRotation_;
  if (blending()) {
    position = lerp(stepStartPosition_, localPosition_, blend_);
    scale = lerp(stepStartScale_, localScale_, blend_);
    rotation = slerp(stepStartRotation_, localRotation_, blend_);
  }
  const Mat4 local = Mat4::trs(position, rotation, scale);
  drawn_ = p ? p->drawnToWorld() * local : local;
  drawnRotation_ = p ? normalized(p->drawnRotation() * rotation) : rotation;
}

const Mat4& Transform::drawnToWorld() const {
  refreshDrawn();
  return drawnIsWorld_ ? localToWorld() : drawn_;
}

Vec3 Transform::drawnPosition() const { return drawnToWorld().transformPoint(Vec3::zero()); }

Quat Transform::drawnRotation() const {
  refreshDrawn();
  return drawnIsWorld_ ? rotation() : drawnRotation_;
}

void Transform::setLocalPosition(Vec3 p) {
  rememberStepStart();
  localPosition_ = p;
  markStale();
}

void Transform::setLocalRotation(Quat q) {
  rememberStepStart();
  localRotation_ = normalized(q);
  markStale();
}

void Transform::setLocalScale(Vec3 s) {
  rememberStepStart();
  localScale_ = s;
  markStale();
}

void Transform::setPosition(Vec3 p) {
  Transform* parentTransform = parent();
  setLocalPosition(parentTransform ? parentTransform->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
  Transform* parentTransform = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  setLocalRotation(parentTransform ? inverse(parentTransform->rotation()) * q : q);
}

// Multiplies axis by axis and leaves rotations out: (1, 2, 1) under (2, 2, 2) gives (2, 4, 2), but
// under a turned, unevenly scaled parent the result is an approximation.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) {
    const Vec3 ps = p->localScale();
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

void Transform::setUp(Vec3 direction) { setRotation(Quat::fromToRotation(up(), direction) * rotation()); }

void Transform::setForward(Vec3 direction) { setRotation(Quat::lookRotation(direction, Vec3::up())); }

void Transform::translate(Vec3 delta, Space space) {
  // transformDirection ignores scale, so one unit forward is one world unit even on an object
  // scaled by 2.
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
  const Quat turn = Quat::fromEuler(eulerDegrees);
  // Multiplied on the right, the turn is about the object's own axes; on the left, about the
  // world's.
  if (space == Space::Self) setLocalRotation(localRotation_ * turn);
  else setRotation(turn * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = Quat::angleAxis(degrees, axis);
  // The offset from the point and the object's rotation get the same turn: from (1, 0, 0), 180
  // degrees about y through the origin leads to (-1, 0, 0).
  setPosition(point + turn * (position() - point));
  setRotation(turn * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 dir = target - position();
  // Nearer than a millionth of a unit there is no usable direction, so the rotation stays as it
  // is.
  if (sqrLength(dir) < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, worldUp));
}

Vec3 Transform::transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }

Vec3 Transform::transformDirection(Vec3 local) const { return rotation() * local; }

Vec3 Transform::inverseTransformDirection(Vec3 world) const { return inverse(rotation()) * world; }

}  // namespace engine
