// The physics fields as content and the console reach them by name.
#include <gtest/gtest.h>

#include "engine/core/type_info.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_types.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;

// Writes a field the way content does, through its own text parser. The field works on the owner
// pointer that fromComponent gives back, not on the Component pointer itself. A failed ASSERT ends
// only this helper, so the calling test carries on with the field unchanged.
void set(Component& c, std::string_view field, std::string_view text) {
  void* owner = c.typeInfo()->fromComponent(&c);
  const FieldInfo* f = c.typeInfo()->field(field, owner);
  ASSERT_NE(f, nullptr) << field;
  std::string why;
  ASSERT_TRUE(f->fromText(owner, text, why)) << field << ": " << why;
}

std::string get(Component& c, std::string_view field) {
  void* owner = c.typeInfo()->fromComponent(&c);
  const FieldInfo* f = c.typeInfo()->field(field, owner);
  // An unknown field becomes readable text instead of a null dereference, so a failed comparison
  // names it.
  return f ? f->toText(owner) : "no field " + std::string(field);
}

TEST_F(PhysicsTest, FieldsSetByNameTakeEffectBeforeTheNextCast) {
  BoxCollider* wall = box("Wall", {50, 0, 0}, {2, 2, 2});
  ASSERT_NE(wall->typeInfo(), nullptr);
  EXPECT_EQ(wall->typeInfo()->name, "BoxCollider");
  set(*wall, "size", "(10, 2, 2)");
  RaycastHit hit;
  ASSERT_TRUE(Physics::lineCast({0, 0, 0}, {100, 0, 0}, LayerMask{~0u}, &hit));
  // The new size reaches 5 either side of the centre at x = 50, so the near face is at 45. No
  // physics step runs between the change and the cast.
  EXPECT_NEAR(hit.point.x, 45, 1e-3f);
  set(*wall, "enabled", "False");
  EXPECT_FALSE(Physics::lineCast({0, 0, 0}, {100, 0, 0}, LayerMask{~0u}));
  EXPECT_EQ(get(*wall, "enabled"), "False");
  set(*wall, "isTrigger", "True");
  EXPECT_TRUE(wall->isTrigger());
}

TEST_F(PhysicsTest, EveryPhysicsFieldIsRegisteredUnderItsName) {
  registerPhysicsTypes(TypeRegistry::global());  // again: nothing is listed twice
  const std::pair<const char*, std::vector<const char*>> expected[] = {
      {"Collider", {"enabled", "isTrigger", "center"}},
      {"BoxCollider", {"size", "enabled", "center"}},
      {"SphereCollider", {"radius", "isTrigger"}},
      {"CapsuleCollider", {"radius", "height", "direction"}},
      {"RigidBody", {"velocity", "isKinematic", "mass", "useGravity"}},
      {"BoxCollider2D", {"size", "offset"}},
  };
  for (const auto& [type, fields] : expected) {
    const TypeInfo* info = TypeRegistry::global().find(type);
    ASSERT_NE(info, nullptr) << type;
    // Some names of the Collider row come back under BoxCollider and SphereCollider, so a lookup
    // on those types must find the shared fields too.
    for (const char* f : fields) EXPECT_NE(info->field(f), nullptr) << type << "." << f;
  }
  // Had the repeated registration appended its fields again, this would be 6.
  EXPECT_EQ(TypeRegistry::global().find("Collider")->fields.size(), 3u);
  EXPECT_NE(TypeRegistry::global().find("RigidBody")->method("addForce"), nullptr);
}

TEST_F(PhysicsTest, RigidBodyFieldsByName) {
  BoxCollider* crate = box("Crate", {0, 0, 0}, {1, 1, 1});
  RigidBody* body = crate->object().addComponent<RigidBody>();
  set(*body, "useGravity", "False");
  set(*body, "velocity", "(2, 0, 0)");
  set(*body, "mass", "3");
  steps(50);
  // Going 2 units at 2 units per second takes one second, which is fifty steps of 0.02 s.
  EXPECT_NEAR(crate->transform().position().x, 2, 1e-3f);
  EXPECT_EQ(get(*body, "isKinematic"), "False");
  EXPECT_EQ(body->mass(), 3);
}

}  // namespace
}  // namespace physics_test
