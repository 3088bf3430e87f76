#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/game_time.h"
#include "engine/core/invariant.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/collider_shape.h"
#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/internal/physics_key.h"
#include "engine/physics/internal/shape_raycast.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace engine {

// A collider's side in Bullet: its shape and collision object, built from
// the collider and its object's pose, and rebuilt when either changes in a
// way a pose update cannot follow (size, trigger flag, body settings, the
// scale of a simulated body). It watches its transform and queues itself
// in the world when that moves, so a sync looks only at what moved.
struct PhysicsBody final : TransformObserver {
  enum class Role { Static, Kinematic, Dynamic };

  explicit PhysicsBody(std::vector<PhysicsBody*>& pendingList) : pending(&pendingList) {}
  void transformMoved() override { queue(); }
  void queue() {
    if (queued) return;
    queued = true;
    pending->push_back(this);
  }

  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;  // set for kinematic and dynamic bodies
  Role role = Role::Static;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  uint64_t version = 0;  // the transform version the pose was taken from
  Vec3 scale;            // the world scale the shape has now
  // The built shape's scaled dimensions, for the exact ray tests.
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  Vec3 halfExtents;
  float radius = 0;
  float halfStraight = 0;
  int axis = 1;
  // The dimensions the Bullet shape was made with; a later scale is its
  // local scaling against them.
  Vec3 builtHalfExtents;
  float builtRadius = 0;
  float builtHalfStraight = 0;
  // What the Bullet side was built from, to tell whether a collider coming
  // back to the world can take it up again as it is.
  ColliderShape builtShape;
  bool builtTrigger = false;
  int layer = 0;
  size_t index = 0;  // place in the world's list, or in the parked list
  bool inWorld = false;
  std::vector<PhysicsBody*>* pending;
  bool queued = false;
  bool dirty = true;
};

namespace {

using Role = PhysicsBody::Role;

btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Both sides use the usual quaternion algebra on the same coordinates, so the
// components carry over as they are.
btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat fromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Every object the world gives Bullet points back at the body that owns it.
// Hot (casts and the pair filter), so checked in Debug only.
PhysicsBody& bodyOf(const btCollisionObject* o) {
  auto* b = static_cast<PhysicsBody*>(o->getUserPointer());
  ENGINE_ASSERT(b && b->object.get() == o);
  return *b;
}

// What the world keeps on colliders and bodies, through the module's key.
Collider::WorldLink& linkOf(Collider& c) { return c.link(PhysicsKey{}); }
const Collider::WorldLink& linkOf(const Collider& c) { return c.link(PhysicsKey{}); }
RigidBody::Motion& motionOf(RigidBody& rb) { return rb.motion(PhysicsKey{}); }

int clampLayer(int layer) { return layer >= 0 && layer < Layers::kCount ? layer : 0; }

float axisOf(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Notes in the body a collider's dimensions under `worldScale`.
void measure(const ColliderShape& s, Vec3 worldScale, PhysicsBody& b) {
  const Vec3 scale = absolute(worldScale);
  b.kind = s.kind;
  switch (s.kind) {
    case ColliderShape::Kind::Sphere: b.radius = std::fabs(s.radius) * std::max({scale.x, scale.y, scale.z}); return;
    case ColliderShape::Kind::Capsule: {
      b.axis = std::clamp(s.direction, 0, 2);
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != b.axis) across = std::max(across, axisOf(scale, i));
      b.radius = std::fabs(s.radius) * across;
      // Bullet measures only the straight part between the caps.
      b.halfStraight = std::max(0.0f, std::fabs(s.height) * axisOf(scale, b.axis) - 2 * b.radius) / 2;
      return;
    }
    case ColliderShape::Kind::Box: b.halfExtents = engine::scale(absolute(s.size), scale) * 0.5f; return;
  }
}

// Builds the Bullet shape for the body's measured dimensions.
std::unique_ptr<btCollisionShape> makeShape(PhysicsBody& b) {
  b.builtHalfExtents = b.halfExtents;
  b.builtRadius = b.radius;
  b.builtHalfStraight = b.halfStraight;
  switch (b.kind) {
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(b.radius);
    case ColliderShape::Kind::Capsule: {
      const float straight = b.halfStraight * 2;
      if (b.axis == 0) return std::make_unique<btCapsuleShapeX>(b.radius, straight);
      if (b.axis == 2) return std::make_unique<btCapsuleShapeZ>(b.radius, straight);
      return std::make_unique<btCapsuleShape>(b.radius, straight);
    }
    case ColliderShape::Kind::Box: break;
  }
  return std::make_unique<btBoxShape>(toBullet(b.halfExtents));
}

float ratio(float now, float built) { return now / built; }

// The local scaling that takes the built shape to the measured dimensions,
// or nothing where a built dimension is zero and no scaling can reach them.
std::optional<btVector3> scalingOf(const PhysicsBody& b) {
  switch (b.kind) {
    case ColliderShape::Kind::Sphere:
      if (b.builtRadius == 0) return std::nullopt;
      return btVector3(1, 1, 1) * ratio(b.radius, b.builtRadius);
    case ColliderShape::Kind::Capsule: {
      if (b.builtRadius == 0 || b.builtHalfStraight == 0) return std::nullopt;
      btVector3 s = btVector3(1, 1, 1) * ratio(b.radius, b.builtRadius);
      s[b.axis] = ratio(b.halfStraight, b.builtHalfStraight);
      return s;
    }
    case ColliderShape::Kind::Box: break;
  }
  const Vec3 h = b.halfExtents, built = b.builtHalfExtents;
  if (built.x == 0 || built.y == 0 || built.z == 0) return std::nullopt;
  return btVector3(ratio(h.x, built.x), ratio(h.y, built.y), ratio(h.z, built.z));
}

// A cast walks Bullet's broadphase and tests each collider whose bounds the
// segment crosses exactly against its shape, keeping the nearest hit. Layers
// are read from the objects as they are now, whatever the broadphase last
// heard.
struct CastQuery : btBroadphaseRayCallback {
  CastQuery(Vec3 from, Vec3 to, uint32_t mask, bool hitTriggers)
      : from_(from), delta_(to - from), mask_(mask), hitTriggers_(hitTriggers) {
    const Vec3 dir = normalized(delta_);
    const float d[3] = {dir.x, dir.y, dir.z};
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dot(dir, delta_);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsBody& b = bodyOf(o);
    const Collider& c = *b.collider;
    const int layer = c.object().layer();
    if (layer < 0 || layer >= Layers::kCount || !((mask_ >> layer) & 1u)) return true;
    if (!hitTriggers_ && c.isTrigger()) return true;
    // Into the shape's frame: the pose is a rotation and a translation.
    const btTransform& pose = o->getWorldTransform();
    const btMatrix3x3 toLocal = pose.getBasis().transpose();
    const Vec3 origin = fromBullet(toLocal * (toBullet(from_) - pose.getOrigin()));
    const Vec3 delta = fromBullet(toLocal * toBullet(delta_));
    std::optional<ShapeRayHit> hit;
    switch (b.kind) {
      case ColliderShape::Kind::Box: hit = rayBox(origin, delta, b.halfExtents); break;
      case ColliderShape::Kind::Sphere: hit = raySphere(origin, delta, b.radius); break;
      case ColliderShape::Kind::Capsule: hit = rayCapsule(origin, delta, b.radius, b.halfStraight, b.axis); break;
    }
    if (hit && (!best_ || hit->fraction < best_->fraction)) {
      best_ = hit;
      best_->normal = fromBullet(pose.getBasis() * toBullet(hit->normal));
      collider_ = b.collider;
    }
    return true;
  }

  Vec3 from_, delta_;
  uint32_t mask_;
  bool hitTriggers_;
  std::optional<ShapeRayHit> best_;
  Collider* collider_ = nullptr;
};

// Which pairs Bullet looks at: two colliders without a body never touch,
// nor two of one object, and the layer matrix can keep layers apart.
struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const std::array<uint32_t, Layers::kCount>& matrix) : matrix_(&matrix) {}

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsBody& a = bodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody& b = bodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (a.role == Role::Static && b.role == Role::Static) return false;
    // An object's colliders never push each other.
    if (&a.collider->object() == &b.collider->object()) return false;
    return ((*matrix_)[a.layer] >> b.layer) & 1u;
  }

  const std::array<uint32_t, Layers::kCount>* matrix_;
};

}  // namespace

struct PhysicsWorld::Impl {
  Impl() : changes(nextWorldStamp()) {
    matrix.fill(~0u);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bodies at rest are left out of the per-step bounds update; a static
    // collider that moves has its bounds updated when it is placed.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }

  void sync(bool forStep);
  void syncBody(PhysicsBody& b, bool forStep);
  void rebuild(PhysicsBody& b);
  void rescale(PhysicsBody& b);
  bool canRejoin(const PhysicsBody& b) const;
  void rejoin(PhysicsBody& b);
  void addToWorld(PhysicsBody& b);
  void park(std::unique_ptr<PhysicsBody> b, PhysicsWorld* owner);
  std::unique_ptr<PhysicsBody> unpark(Collider& c);
  void dequeue(PhysicsBody& b);
  void place(PhysicsBody& b);
  void detach(PhysicsBody& b);
  void applyBodyInputs();
  void writeBack();
  void scanContacts();
  Role roleOf(const Collider& c, RigidBody*& rb) const;
  bool cast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit* hit);
  static bool report(const CastQuery& query, Vec3 from, Vec3 to, RaycastHit* hit);

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::array<uint32_t, Layers::kCount> matrix{};
  PairFilter filter{matrix};
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  // Bodies of colliders switched off (a pooled obstacle put by), kept so that
  // switching them on again allocates nothing.
  std::vector<std::unique_ptr<PhysicsBody>> parked;
  // Bodies whose transform moved or that need building since the last sync.
  std::vector<PhysicsBody*> pending;
  ContactTracker tracker;
  uint64_t seenLayerChanges = ~uint64_t{0};
  bool refilterAll = false;
  bool hitTriggers = true;
  bool unloading = false;
  // Counts whatever may have moved, built or dropped a broadphase entry: a
  // gathered batch of entries stays good while it stands still. Each world
  // counts from its own start, so a batch never takes another world's count
  // for its own.
  uint64_t changes;
  static uint64_t nextWorldStamp() {
    static std::atomic<uint64_t> worlds{0};
    return (worlds.fetch_add(1) + 1) << 40;
  }
};

Role PhysicsWorld::Impl::roleOf(const Collider& c, RigidBody*& rb) const {
  rb = c.attachedRigidBody();
  if (!rb) return Role::Static;
  if (rb->isKinematic()) return Role::Kinematic;
  // One simulated body per object: the first collider made drives it.
  bool driven = false;
  c.object().forEachComponent<Collider>([&c, &driven](const Collider& other) {
    driven = driven || (&other != &c && linkOf(other).body && other.creationIndex() < c.creationIndex());
  });
  return driven ? Role::Kinematic : Role::Dynamic;
}

void PhysicsWorld::Impl::detach(PhysicsBody& b) {
  if (b.object && b.inWorld) {
    if (btRigidBody* body = btRigidBody::upcast(b.object.get())) world.removeRigidBody(body);
    else world.removeCollisionObject(b.object.get());
  }
  b.inWorld = false;
}

void PhysicsWorld::Impl::rebuild(PhysicsBody& b) {
  detach(b);
  b.object.reset();
  b.shape.reset();
  Collider& c = *b.collider;
  b.builtShape = c.shape();
  b.builtTrigger = c.isTrigger();
  b.role = roleOf(c, b.rigidBody);
  b.layer = clampLayer(c.object().layer());
  b.scale = c.transform().lossyScale();
  measure(c.shape(), b.scale, b);
  b.shape = makeShape(b);
  const int triggerFlag = c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;

  if (b.role == Role::Static) {
    b.object = std::make_unique<btCollisionObject>();
    b.object->setCollisionShape(b.shape.get());
    b.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | triggerFlag);
  } else {
    const bool dynamic = b.role == Role::Dynamic;
    const float mass = dynamic ? b.rigidBody->mass() : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) b.shape->calculateLocalInertia(mass, inertia);
    auto body =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, b.shape.get(), inertia));
    body->setCollisionFlags(body->getCollisionFlags() | triggerFlag |
                            (dynamic ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT));
    if (dynamic && !b.rigidBody->useGravity()) {
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(btVector3(0, 0, 0));
    }
    if (dynamic) body->setLinearVelocity(toBullet(b.rigidBody->velocity()));
    b.object = std::move(body);
  }
  b.object->setUserPointer(&b);
  addToWorld(b);
}

// A collider back in the world as it left it (shape, size, trigger flag,
// layer, body) takes up its Bullet side again.
bool PhysicsWorld::Impl::canRejoin(const PhysicsBody& b) const {
  const Collider& c = *b.collider;
  RigidBody* rb = nullptr;
  return b.object && !b.inWorld && b.role != Role::Dynamic && roleOf(c, rb) == b.role && rb == b.rigidBody &&
         b.layer == clampLayer(c.object().layer()) && b.builtTrigger == c.isTrigger() && b.builtShape == c.shape() &&
         b.scale == c.transform().lossyScale();
}

void PhysicsWorld::Impl::rejoin(PhysicsBody& b) { addToWorld(b); }

void PhysicsWorld::Impl::addToWorld(PhysicsBody& b) {
  b.dirty = false;
  place(b);
  // A new body has not moved yet, whatever its role.
  b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
  b.inWorld = true;

  // Bodies never sleep, so that a resting body keeps its contacts; static
  // colliders are marked asleep, which keeps them out of the per-step bounds
  // update and still lets every body touch them.
  if (btRigidBody* body = btRigidBody::upcast(b.object.get())) {
    world.addRigidBody(body, 1 << b.layer, -1);
    body->setActivationState(DISABLE_DEACTIVATION);
  } else {
    world.addCollisionObject(b.object.get(), 1 << b.layer, -1);
    b.object->setActivationState(ISLAND_SLEEPING);
  }
}

void PhysicsWorld::Impl::place(PhysicsBody& b) {
  const Transform& t = b.collider->transform();
  const btTransform pose(toBullet(t.rotation()), toBullet(t.transformPoint(b.collider->center())));
  b.version = t.version();
  b.object->setWorldTransform(pose);
  // A kinematic body's velocity is taken from where it was at the last step
  // to where it is now; everything else simply is where it is.
  if (b.role != Role::Kinematic) b.object->setInterpolationWorldTransform(pose);
  if (b.object->getBroadphaseHandle()) world.updateSingleAabb(b.object.get());
}

// A scaled shape keeps its object and broadphase proxy: Bullet's local
// scaling resizes it. The pairs it was in lose their contact points, which
// were measured on the old size, and are found afresh in the next step.
void PhysicsWorld::Impl::rescale(PhysicsBody& b) {
  const Collider& c = *b.collider;
  b.scale = c.transform().lossyScale();
  measure(c.shape(), b.scale, b);
  const std::optional<btVector3> scaling = scalingOf(b);
  if (!scaling || b.role == Role::Dynamic) {  // a simulated body's inertia follows its size
    rebuild(b);
    return;
  }
  b.shape->setLocalScaling(*scaling);
  if (btBroadphaseProxy* proxy = b.object->getBroadphaseHandle())
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
  place(b);
  // As a body built anew: it has not moved yet.
  b.object->setInterpolationWorldTransform(b.object->getWorldTransform());
}

void PhysicsWorld::Impl::syncBody(PhysicsBody& b, bool forStep) {
  const Collider& c = *b.collider;
  // A layer change only matters to pairs; casts read the layer themselves.
  if (b.dirty && canRejoin(b)) {
    rejoin(b);
  } else if (b.dirty || refilterAll || (forStep && b.layer != clampLayer(c.object().layer()))) {
    rebuild(b);
  } else if (c.transform().version() != b.version) {
    if (c.transform().lossyScale() != b.scale) rescale(b);
    else place(b);
  }
}

void PhysicsWorld::Impl::sync(bool forStep) {
  const bool layersChanged = forStep && SceneObject::layerChanges() != seenLayerChanges;
  if (refilterAll || layersChanged || !pending.empty()) ++changes;
  if (refilterAll || layersChanged) {
    for (const auto& body : bodies) syncBody(*body, forStep);
    if (forStep) seenLayerChanges = SceneObject::layerChanges();
  } else {
    // In the order of the world's list, as a walk over all of it would go.
    std::sort(pending.begin(), pending.end(),
              [](const PhysicsBody* a, const PhysicsBody* b) { return a->index < b->index; });
    for (PhysicsBody* b : pending) syncBody(*b, forStep);
  }
  for (PhysicsBody* b : pending) b->queued = false;
  pending.clear();
  refilterAll = false;
}

void PhysicsWorld::Impl::park(std::unique_ptr<PhysicsBody> b, PhysicsWorld* owner) {
  b->index = parked.size();
  linkOf(*b->collider).parkedIn = owner;
  linkOf(*b->collider).parked = b.get();
  parked.push_back(std::move(b));
}

std::unique_ptr<PhysicsBody> PhysicsWorld::Impl::unpark(Collider& c) {
  const PhysicsBody* own = linkOf(c).parked;
  const size_t at = own->index;
  linkOf(c).parkedIn = nullptr;
  linkOf(c).parked = nullptr;
  // Release: a slot that is not the collider's own would hand it another's
  // body; it is built afresh instead.
  if (!ENGINE_CHECK(at < parked.size() && parked[at].get() == own && own->collider == &c)) return nullptr;
  std::swap(parked[at], parked.back());
  parked[at]->index = at;
  std::unique_ptr<PhysicsBody> b = std::move(parked.back());
  parked.pop_back();
  return b;
}

void PhysicsWorld::Impl::dequeue(PhysicsBody& b) {
  b.collider->transform().removeObserver(b);
  if (!b.queued) return;
  pending.erase(std::find(pending.begin(), pending.end(), &b));
  b.queued = false;
}

void PhysicsWorld::Impl::applyBodyInputs() {
  for (const auto& body : bodies) {
    PhysicsBody& b = *body;
    if (!b.rigidBody) continue;
    RigidBody& rb = *b.rigidBody;
    if (b.role == Role::Dynamic) {
      btRigidBody& rigid = *btRigidBody::upcast(b.object.get());
      if (motionOf(rb).velocitySet) rigid.setLinearVelocity(toBullet(motionOf(rb).velocity));
      if (motionOf(rb).force != Vec3::zero()) rigid.applyCentralForce(toBullet(motionOf(rb).force));
    } else if (!rb.isKinematic()) {
      continue;  // a second collider of a simulated object: its driver takes the push
    }
    // A kinematic body goes where its transform says; pushes are dropped.
    motionOf(rb).velocitySet = false;
    motionOf(rb).force = Vec3::zero();
  }
}

void PhysicsWorld::Impl::writeBack() {
  for (const auto& body : bodies) {
    PhysicsBody& b = *body;
    if (b.role != Role::Dynamic) continue;
    const btRigidBody& rigid = *btRigidBody::upcast(b.object.get());
    const Quat rotation = fromBullet(rigid.getWorldTransform().getRotation());
    const Vec3 centre = fromBullet(rigid.getWorldTransform().getOrigin());
    Transform& t = b.collider->transform();
    t.setRotation(rotation);
    t.setPosition(centre - rotation * scale(b.collider->center(), t.lossyScale()));
    t.localToWorld();
    b.version = t.version();  // the collider is where the simulation put it
    motionOf(*b.rigidBody).velocity = fromBullet(rigid.getLinearVelocity());
    // Bullet updates bounds before it moves bodies; casts until the next
    // step need them where the body now is.
    world.updateSingleAabb(b.object.get());
  }
}

void PhysicsWorld::Impl::scanContacts() {
  std::vector<ContactPair>& pairs = tracker.beginStep();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    int deepest = -1;
    for (int k = 0; k < m.getNumContacts(); ++k)
      if (m.getContactPoint(k).getDistance() <= 0 &&
          (deepest < 0 || m.getContactPoint(k).getDistance() < m.getContactPoint(deepest).getDistance()))
        deepest = k;
    if (deepest < 0) continue;
    const btManifoldPoint& p = m.getContactPoint(deepest);
    Collider* a = bodyOf(m.getBody0()).collider;
    Collider* b = bodyOf(m.getBody1()).collider;
    const Vec3 point = fromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
    // Bullet's normal points from body 1 toward body 0.
    pairs.push_back({a, b, a->isTrigger() || b->isTrigger(), point, fromBullet(p.m_normalWorldOnB)});
  }
}

bool PhysicsWorld::Impl::cast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit* hit) {
  const float length = distance(from, to);
  if (!(length > 0) || mask.value == 0) return false;
  sync(false);
  CastQuery query(from, to, mask.value, hitTriggers);
  broadphase.rayTest(toBullet(from), toBullet(to), query);
  return report(query, from, to, hit);
}

bool PhysicsWorld::Impl::report(const CastQuery& query, Vec3 from, Vec3 to, RaycastHit* hit) {
  const float length = distance(from, to);
  if (!query.best_) return false;
  if (hit) {
    hit->point = from + (to - from) * query.best_->fraction;
    hit->normal = normalized(query.best_->normal);
    hit->distance = query.best_->fraction * length;
    hit->collider = query.collider_;
  }
  return true;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()), previous_(Physics::world()) { Physics::bind(this); }

PhysicsWorld::~PhysicsWorld() {
  for (const auto& body : impl_->bodies) {
    impl_->detach(*body);
    impl_->dequeue(*body);
    linkOf(*body->collider).body = nullptr;
    linkOf(*body->collider).world = nullptr;
  }
  for (const auto& body : impl_->parked) {
    linkOf(*body->collider).parkedIn = nullptr;
    linkOf(*body->collider).parked = nullptr;
  }
  if (Physics::world() == this) Physics::bind(previous_);
}

void PhysicsWorld::start(const std::filesystem::path&) { Physics::bind(this); }

void PhysicsWorld::fixedStep() {
  Impl& w = *impl_;
  ++w.changes;
  w.sync(true);
  w.applyBodyInputs();
  // One step of exactly the fixed length: the engine already counts steps.
  w.world.stepSimulation(static_cast<btScalar>(GameTime::kFixedStep), 0);
  w.writeBack();
  w.scanContacts();
  w.tracker.endStep();
}

void PhysicsWorld::sceneUnloading(Scene&) {
  // The whole scene goes: nobody is told about pairs ending.
  impl_->unloading = true;
  impl_->tracker.clear();
}

void PhysicsWorld::sceneLoaded(Scene&) { impl_->unloading = false; }

bool PhysicsWorld::lineCast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit* hit) {
  return impl_->cast(from, to, mask, hit);
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit* hit) {
  const Vec3 unit = normalized(direction);
  if (unit == Vec3::zero() || !(maxDistance > 0)) return false;
  // An endless ray is cut at a length far beyond any track.
  constexpr float kFar = 1e6f;
  return impl_->cast(origin, origin + unit * std::min(maxDistance, kFar), mask, hit);
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return;
  auto& m = impl_->matrix;
  if (ignore) {
    m[layerA] &= ~(1u << layerB);
    m[layerB] &= ~(1u << layerA);
  } else {
    m[layerA] |= 1u << layerB;
    m[layerB] |= 1u << layerA;
  }
  // Pairs already found were let through by the old matrix.
  impl_->refilterAll = true;
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return false;
  return (impl_->matrix[layerA] >> layerB) & 1u;
}

Vec3 PhysicsWorld::gravity() const { return fromBullet(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(Vec3 gravity) {
  // Bodies copy the world's gravity when they are added: rebuild them.
  impl_->world.setGravity(toBullet(gravity));
  for (const auto& b : impl_->bodies)
    if (b->role == Role::Dynamic) {
      b->dirty = true;
      b->queue();
    }
}

bool PhysicsWorld::queriesHitTriggers() const { return impl_->hitTriggers; }

void PhysicsWorld::setQueriesHitTriggers(bool on) { impl_->hitTriggers = on; }

size_t PhysicsWorld::colliderCount() const { return impl_->bodies.size(); }

namespace {
// The broadphase entries on the mask's layers whose bounds meet a box, in
// the order a cast's walk of the same trees meets them.
struct GatherQuery : btBroadphaseAabbCallback {
  GatherQuery(std::vector<const void*>& found, uint32_t layers) : out(&found), mask(layers) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const int layer = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)).collider->object().layer();
    if (layer >= 0 && layer < Layers::kCount && ((mask >> layer) & 1u)) out->push_back(proxy);
    return true;
  }
  std::vector<const void*>* out;
  uint32_t mask;
};
}  // namespace

PhysicsWorld::GatherStamp PhysicsWorld::gather(Vec3 lo, Vec3 hi, LayerMask mask, std::vector<const void*>& out) {
  impl_->sync(false);
  out.clear();
  GatherQuery query(out, mask.value);
  impl_->broadphase.aabbTest(toBullet(lo), toBullet(hi), query);
  GatherStamp stamp;
  stamp.changes = impl_->changes;
  stamp.layerChanges = SceneObject::layerChanges();
  stamp.mask = mask.value;
  return stamp;
}

std::optional<bool> PhysicsWorld::castAmong(const std::vector<const void*>& entries, const GatherStamp& stamp,
                                            Vec3 from, Vec3 to, LayerMask mask, RaycastHit* hit) {
  const Impl& w = *impl_;
  // Anything moved, built, dropped or changed layer since the gathering: the
  // entries may be stale, incomplete or gone.
  if (stamp.changes != w.changes || stamp.layerChanges != SceneObject::layerChanges() || !w.pending.empty() ||
      w.refilterAll || (mask.value & ~stamp.mask) != 0)
    return std::nullopt;
  const float length = distance(from, to);
  if (!(length > 0) || mask.value == 0) return false;
  CastQuery query(from, to, mask.value, w.hitTriggers);
  const btVector3 origin = toBullet(from);
  // The test the broadphase's own walk makes at each leaf, so exactly the
  // colliders a full cast would try are tried, in the same order.
  for (const void* entry : entries) {
    const auto* proxy = static_cast<const btDbvtProxy*>(entry);
    const btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
    btScalar tmin = 1;
    if (btRayAabb2(origin, query.m_rayDirectionInverse, query.m_signs, bounds, tmin, 0, query.m_lambda_max))
      query.process(proxy);
  }
  return Impl::report(query, from, to, hit);
}

void PhysicsWorld::addCollider(Collider& c) {
  if (linkOf(c).body) return;
  std::unique_ptr<PhysicsBody> body;
  if (linkOf(c).parkedIn == this) body = impl_->unpark(c);
  if (body) body->dirty = true;  // joins again, as it is when nothing changed
  else body = std::make_unique<PhysicsBody>(impl_->pending);
  body->collider = &c;
  body->index = impl_->bodies.size();
  c.transform().addObserver(*body);
  body->queue();
  linkOf(c).body = body.get();
  linkOf(c).world = this;
  impl_->bodies.push_back(std::move(body));
  // The new collider may be the one that drives its object's body.
  if (c.attachedRigidBody()) rigidBodyChanged(c.object());
}

void PhysicsWorld::removeCollider(Collider& c) {
  PhysicsBody* b = linkOf(c).body;
  if (!b) return;
  const bool drove = b->role == Role::Dynamic;
  ++impl_->changes;
  impl_->detach(*b);
  impl_->dequeue(*b);
  if (!impl_->unloading) impl_->tracker.colliderRemoved(c);
  auto& bodies = impl_->bodies;
  const size_t at = b->index;
  // Release: a slot that is not the collider's own would free another's body.
  if (!ENGINE_CHECK(at < bodies.size() && bodies[at].get() == b && b->collider == &c)) return;
  std::swap(bodies[at], bodies.back());
  bodies[at]->index = at;
  std::unique_ptr<PhysicsBody> gone = std::move(bodies.back());
  bodies.pop_back();
  linkOf(c).body = nullptr;
  linkOf(c).world = nullptr;
  if (!drove && !impl_->unloading) impl_->park(std::move(gone), this);  // otherwise freed here
  // Another collider of the object takes over the simulation.
  if (drove) rigidBodyChanged(c.object());
}

void PhysicsWorld::colliderChanged(Collider& c) {
  if (!linkOf(c).body) return;
  linkOf(c).body->dirty = true;
  linkOf(c).body->queue();
}

void PhysicsWorld::dropParked(Collider& c) {
  if (linkOf(c).parkedIn == this) impl_->unpark(c);  // and freed
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
  if (!impl_->unloading) impl_->tracker.colliderDestroyed(c);
}

void PhysicsWorld::rigidBodyChanged(SceneObject& o) {
  o.forEachComponent<Collider>([this](Collider& c) { colliderChanged(c); });
}

}  // namespace engine
