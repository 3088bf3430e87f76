#include "engine/physics/physics_world.h"

#include <LinearMath/btPoolAllocator.h>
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
#include "engine/physics/internal/steady_box_box_algorithm.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_block_pool.h"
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
  // `length` is distance(from, to), above zero: the direction is the
  // segment's divided by it, as normalized() has it.
  CastQuery(Vec3 from, Vec3 to, float length, uint32_t mask, bool hitTriggers)
      : from_(from), delta_(to - from), mask_(mask), hitTriggers_(hitTriggers) {
    const Vec3 dir = delta_ / length;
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

namespace {
// The solver with room in its working lists for more bodies and contacts
// than a step of the game has, so that a step with more than ever before
// takes nothing from the heap.
struct RoomySolver : btSequentialImpulseConstraintSolver {
  RoomySolver() {
    m_tmpSolverBodyPool.reserve(128);
    m_tmpSolverContactConstraintPool.reserve(256);
    m_tmpSolverContactFrictionConstraintPool.reserve(512);
    m_orderTmpConstraintPool.reserve(256);
    m_orderFrictionConstraintPool.reserve(512);
  }
};
}  // namespace

struct PhysicsWorld::Impl {
  // First, before any of the library's objects below takes a block.
  struct PooledBlocks {
    PooledBlocks() { PhysicsBlockPool::install(); }
  } pooledBlocks;

  Impl() : changes(nextWorldStamp()) {
    matrix.fill(~0u);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bodies at rest are left out of the per-step bounds update; a static
    // collider that moves has its bounds updated when it is placed.
    world.setForceUpdateAllAabbs(false);
    // Boxes at rest against boxes at rest are not tested again and again;
    // the algorithm lives in the pool Bullet's own would, so it must fit.
    if (sizeof(SteadyBoxBoxAlgorithm) <= static_cast<size_t>(config.getCollisionAlgorithmPool()->getElementSize()))
      dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &steadyBoxBox);
    growPairTables();
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }

  // The pair cache grows its tables only as pairs are added: it is made to
  // grow them now, with pairs of stand-in entries added and taken out again,
  // so that more bodies overlapping than ever before finds room in play.
  void growPairTables() {
    constexpr int kPairs = 2048;
    std::vector<btBroadphaseProxy> standIns(2 * kPairs);
    for (size_t i = 0; i < standIns.size(); ++i) {
      btBroadphaseProxy& p = standIns[i];
      p.m_clientObject = nullptr;
      p.m_collisionFilterGroup = p.m_collisionFilterMask = -1;  // they pair with each other
      p.m_uniqueId = -1 - static_cast<int>(i);
    }
    btOverlappingPairCache* cache = world.getPairCache();
    for (int i = 0; i < kPairs; ++i) cache->addOverlappingPair(&standIns[2 * i], &standIns[2 * i + 1]);
    for (int i = 0; i < kPairs; ++i) cache->removeOverlappingPair(&standIns[2 * i], &standIns[2 * i + 1], &dispatcher);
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
  // Whether casts go along the list of leaves or down the trees: a list of
  // a few dozen is swept faster than the trees are walked, a longer one is
  // not, and taking it again after every change costs more.
  static constexpr size_t kListedLeaves = 64;
  struct GatherQuery;
  bool walksTheList() const { return bodies.size() <= kListedLeaves; }
  const std::vector<PhysicsWorld::CastLeaf>& castLeaves();
  void takeLeaves(const btDbvtNode* root);
  static bool castAlong(const std::vector<PhysicsWorld::CastLeaf>& leaves, Vec3 from, Vec3 to, float length,
                        uint32_t mask, bool hitTriggers, RaycastHit* hit);
  static bool report(const CastQuery& query, Vec3 from, Vec3 to, float length, RaycastHit* hit);

  btDefaultCollisionConfiguration config;
  SteadyBoxBoxAlgorithm::CreateFunc steadyBoxBox;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  RoomySolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::array<uint32_t, Layers::kCount> matrix{};
  PairFilter filter{matrix};
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  // Bodies of colliders switched off (a pooled obstacle put by), kept so that
  // switching them on again allocates nothing.
  std::vector<std::unique_ptr<PhysicsBody>> parked;
  // Bodies made with the colliders that have none yet (a pooled obstacle's
  // stock, made at load), so that one going live for the first time in play
  // allocates nothing; `made` counts the colliders made while this world
  // was the current one and not destroyed since.
  std::vector<std::unique_ptr<PhysicsBody>> spares;
  size_t made = 0;
  void stockSpares();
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
  // Every broadphase entry with its bounds, in the order the broadphase's own
  // walks of its trees meet them, taken at the first cast after a change
  // (`leavesTaken` is the count they were taken at).
  std::vector<PhysicsWorld::CastLeaf> leaves;
  std::vector<const btDbvtNode*> walk;
  uint64_t leavesTaken = 0, leavesLayers = 0;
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

// What the library asks its allocator for to hand out `bytes` aligned to 16
// bytes: room for the alignment and for the pointer it keeps in front.
namespace {
size_t bulletRequest(size_t bytes) { return bytes + sizeof(void*) + 15; }
}  // namespace

// As many spare bodies as colliders without one, with room in the lists for
// all of them to be in the world, parked or queued at once.
void PhysicsWorld::Impl::stockSpares() {
  const size_t held = bodies.size() + parked.size();
  const size_t wanted = made > held ? made - held : 0;
  if (spares.size() > wanted) spares.resize(wanted);
  while (spares.size() < wanted) spares.push_back(std::make_unique<PhysicsBody>(pending));
  for (auto* list : {&bodies, &parked, &spares}) {
    if (list->capacity() < made) list->reserve(std::max(made, 2 * list->capacity()));
  }
  if (pending.capacity() < made) pending.reserve(std::max(made, 2 * pending.capacity()));
  if (leaves.capacity() < made) leaves.reserve(std::max(made, 2 * leaves.capacity()));
  // A tree of n leaves has 2n - 1 nodes; its walk holds at most n + 1.
  if (walk.capacity() < 2 * made) walk.reserve(std::max(2 * made, 2 * walk.capacity()));
  // And the library's blocks for each spare's first build as a static
  // collider: its object, any of the shapes, its broadphase proxy and the
  // two tree nodes it adds.
  const size_t n = spares.size();
  for (const size_t bytes : {sizeof(btCollisionObject), sizeof(btBoxShape), sizeof(btSphereShape),
                             sizeof(btCapsuleShape), sizeof(btDbvtProxy)})
    PhysicsBlockPool::keepWaiting(bulletRequest(bytes), n);
  PhysicsBlockPool::keepWaiting(bulletRequest(sizeof(btDbvtNode)), 2 * n);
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
  if (walksTheList()) return castAlong(castLeaves(), from, to, length, mask.value, hitTriggers, hit);
  CastQuery query(from, to, length, mask.value, hitTriggers);
  broadphase.rayTest(toBullet(from), toBullet(to), query);
  return report(query, from, to, length, hit);
}

// The broadphase walks its moving set, then its fixed one; in each it takes
// a node's second child before its first. A cast or a box test walks the
// same way, only not into nodes it misses, and a node holds the bounds of
// everything under it: so the leaves it reaches come in the order of a
// walk of everything, and testing that list leaf by leaf meets the same
// leaves in the same order.
const std::vector<PhysicsWorld::CastLeaf>& PhysicsWorld::Impl::castLeaves() {
  if (leavesTaken == changes && leavesLayers == SceneObject::layerChanges()) return leaves;
  leaves.clear();
  takeLeaves(broadphase.m_sets[0].m_root);
  takeLeaves(broadphase.m_sets[1].m_root);
  leavesTaken = changes;
  leavesLayers = SceneObject::layerChanges();
  return leaves;
}

void PhysicsWorld::Impl::takeLeaves(const btDbvtNode* root) {
  if (!root) return;
  walk.clear();
  walk.push_back(root);
  while (!walk.empty()) {
    const btDbvtNode* n = walk.back();
    walk.pop_back();
    if (n->isinternal()) {
      walk.push_back(n->childs[0]);
      walk.push_back(n->childs[1]);
    } else {
      const auto* proxy = static_cast<const btBroadphaseProxy*>(n->data);
      const int layer = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)).collider->object().layer();
      leaves.push_back({fromBullet(n->volume.Mins()), fromBullet(n->volume.Maxs()), proxy, layer});
    }
  }
}

namespace {

// The box of a segment, widened by far more than any rounding of the
// broadphase's ray test: a leaf wholly outside it is one that test turns
// down. (On the near side the test turns down anything beyond the start,
// however close; on the far side and across a direction of zero, the
// widening keeps the entry parameter well past the segment's end.) Out at
// infinity the margin is too, and nothing is passed over.
struct SegmentBox {
  Vec3 lo, hi;
  uint32_t mask;

  SegmentBox(Vec3 from, Vec3 to, float length, uint32_t layers) : mask(layers) {
    const float reach = std::max(
        {std::fabs(from.x), std::fabs(from.y), std::fabs(from.z), std::fabs(to.x), std::fabs(to.y), std::fabs(to.z)});
    const float margin = 1e-4f * length + 1e-6f * reach;
    const Vec3 m(margin, margin, margin);
    lo = Vec3(std::min(from.x, to.x), std::min(from.y, to.y), std::min(from.z, to.z)) - m;
    hi = Vec3(std::max(from.x, to.x), std::max(from.y, to.y), std::max(from.z, to.z)) + m;
  }
  // Whether the leaf could be hit at all: on a layer asked for (the cast
  // turns any other down) and not wholly outside the box.
  template <class Leaf>
  bool mayMeet(const Leaf& leaf) const {
    if (!LayerMask{mask}.contains(leaf.layer)) return false;
    return !(leaf.lo.x > hi.x || leaf.hi.x < lo.x || leaf.lo.y > hi.y || leaf.hi.y < lo.y || leaf.lo.z > hi.z ||
             leaf.hi.z < lo.z);
  }
};

}  // namespace

// Tries each leaf with the test the broadphase's walk makes at it, passing
// over those that could not be hit; a cast that meets no leaf at all is
// over before its query is made.
bool PhysicsWorld::Impl::castAlong(const std::vector<PhysicsWorld::CastLeaf>& leaves, Vec3 from, Vec3 to, float length,
                                   uint32_t mask, bool hitTriggers, RaycastHit* hit) {
  const SegmentBox box(from, to, length, mask);
  auto leaf = leaves.begin();
  while (leaf != leaves.end() && !box.mayMeet(*leaf)) ++leaf;
  if (leaf == leaves.end()) return false;
  CastQuery query(from, to, length, mask, hitTriggers);
  const btVector3 origin = toBullet(from);
  for (; leaf != leaves.end(); ++leaf) {
    if (!box.mayMeet(*leaf)) continue;
    const btVector3 bounds[2] = {toBullet(leaf->lo), toBullet(leaf->hi)};
    btScalar tmin = 1;
    if (btRayAabb2(origin, query.m_rayDirectionInverse, query.m_signs, bounds, tmin, 0, query.m_lambda_max))
      query.process(static_cast<const btBroadphaseProxy*>(leaf->proxy));
  }
  return report(query, from, to, length, hit);
}

bool PhysicsWorld::Impl::report(const CastQuery& query, Vec3 from, Vec3 to, float length, RaycastHit* hit) {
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

// The broadphase entries on the mask's layers whose bounds meet a box, as
// the broadphase's own box test finds them.
struct PhysicsWorld::Impl::GatherQuery : btBroadphaseAabbCallback {
  GatherQuery(std::vector<PhysicsWorld::CastLeaf>& found, uint32_t layers) : out(&found), mask(layers) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const int layer = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)).collider->object().layer();
    if (!LayerMask{mask}.contains(layer)) return true;
    const btDbvtVolume& bounds = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
    out->push_back({fromBullet(bounds.Mins()), fromBullet(bounds.Maxs()), proxy, layer});
    return true;
  }
  std::vector<PhysicsWorld::CastLeaf>* out;
  uint32_t mask;
};

// The entries whose bounds meet the box, in the order the broadphase's own
// box test finds them (see castLeaves), on the mask's layers.
PhysicsWorld::GatherStamp PhysicsWorld::gather(Vec3 lo, Vec3 hi, LayerMask mask, std::vector<CastLeaf>& out) {
  impl_->sync(false);
  out.clear();
  if (impl_->walksTheList()) {
    for (const CastLeaf& leaf : impl_->castLeaves()) {
      // As the broadphase tests a box: touching counts.
      if (hi.x < leaf.lo.x || leaf.hi.x < lo.x || hi.y < leaf.lo.y || leaf.hi.y < lo.y || hi.z < leaf.lo.z ||
          leaf.hi.z < lo.z)
        continue;
      if (mask.contains(leaf.layer)) out.push_back(leaf);
    }
  } else {
    Impl::GatherQuery query(out, mask.value);
    impl_->broadphase.aabbTest(toBullet(lo), toBullet(hi), query);
  }
  GatherStamp stamp;
  stamp.changes = impl_->changes;
  stamp.layerChanges = SceneObject::layerChanges();
  stamp.mask = mask.value;
  return stamp;
}

std::optional<bool> PhysicsWorld::castAmong(const std::vector<CastLeaf>& entries, const GatherStamp& stamp, Vec3 from,
                                            Vec3 to, LayerMask mask, RaycastHit* hit) {
  const Impl& w = *impl_;
  // Anything moved, built, dropped or changed layer since the gathering: the
  // entries may be stale, incomplete or gone.
  if (stamp.changes != w.changes || stamp.layerChanges != SceneObject::layerChanges() || !w.pending.empty() ||
      w.refilterAll || (mask.value & ~stamp.mask) != 0)
    return std::nullopt;
  const float length = distance(from, to);
  if (!(length > 0) || mask.value == 0) return false;
  // The leaves a full cast would try among the gathered ones, in its order.
  return Impl::castAlong(entries, from, to, length, mask.value, w.hitTriggers, hit);
}

void PhysicsWorld::addCollider(Collider& c) {
  if (linkOf(c).body) return;
  std::unique_ptr<PhysicsBody> body;
  if (linkOf(c).parkedIn == this) body = impl_->unpark(c);
  if (body) {
    body->dirty = true;  // joins again, as it is when nothing changed
  } else if (!impl_->spares.empty()) {
    body = std::move(impl_->spares.back());
    impl_->spares.pop_back();
  } else {
    body = std::make_unique<PhysicsBody>(impl_->pending);
  }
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

void PhysicsWorld::colliderMade() {
  ++impl_->made;
  impl_->stockSpares();
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
  if (!impl_->unloading) impl_->tracker.colliderDestroyed(c);
  if (impl_->made > 0) --impl_->made;
  impl_->stockSpares();
}

void PhysicsWorld::rigidBodyChanged(SceneObject& o) {
  o.forEachComponent<Collider>([this](Collider& c) { colliderChanged(c); });
}

}  // namespace engine
