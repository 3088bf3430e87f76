// The obstacles, pickups and prepared coin arcs as the game ships them:
// each loads with the components the track reads, and each obstacle meets
// the character's probes the way its kind says (a crate is jumped, a bar is
// ducked under, a rock is steered round) in the lane its spawn point puts it.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/engine.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_renderer.h"
#include "game/GameTypes.h"
#include "game/pickups/PowerupScript.h"
#include "game/track/CurrencyTypeScript.h"
#include "game/track/DestroyModelCoin.h"
#include "game/track/DestroyObstacle.h"
#include "game/track/ObstacleScript.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::Vec3;

const fs::path kContent = ELEMENT_CONTENT_DIR;
const char* const kTemplateFiles[] = {"obstacles.json", "pickups.json", "coin_models.json"};

// The character's numbers: lanes, the front probe's height span (root 4
// above the ground), the top of a jump and the reach of a jump.
constexpr float kLanes[] = {-15.0f, 0.0f, 15.0f};
constexpr float kLaneOffset = 15.0f;
struct Span {
  float low, high;
};
constexpr Span kStanding{-2.0f, 10.0f};
constexpr Span kDucked{-1.0f, 5.0f};
constexpr Span kJumpTop{28.6f, 40.6f};
constexpr float kJumpRise = 30.6f;
constexpr float kShortestJump = 144.0f;  // flight length at walk speed 150
constexpr float kLongestJump = 202.0f;   // and at 230
constexpr float kCoinCatch = 3.1623f;    // the square root of a coin's catch radius of 10

// The game's content alone (layers and these templates), so that another
// piece of content cannot break these tests or hide a fault of these files.
class ElementContentTest : public ::testing::Test {
protected:
  void SetUp() override {
    registerGameTypes();
    dir_ = fs::temp_directory_path() / ("element-content-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "templates");
    fs::copy_file(kContent / "layers.json", dir_ / "layers.json");
    for (const char* file : kTemplateFiles) fs::copy_file(kContent / "templates" / file, dir_ / "templates" / file);
    engine::EngineOptions options;
    options.contentDir = dir_;
    options.memoryStore = true;
    engine_ = std::make_unique<engine::Engine>(options);
    engine_->addService(std::make_unique<engine::PhysicsWorld>());
    engine_->start();
    scene_ = &engine_->newScene("Elements");
    SceneObject* ground = scene_->createObject("Ground");
    ground->setLayer(engine::Layers::nameToLayer("Ground"));
    ground->transform().setLocalPosition(Vec3(0.0f, -2.0f, 0.0f));
    ground->addComponent<engine::BoxCollider>()->setSize(Vec3(2000.0f, 4.0f, 400.0f));
  }
  void TearDown() override {
    engine_.reset();
    fs::remove_all(dir_);
  }

  SceneObject* make(const std::string& name, Vec3 position = Vec3::zero()) {
    const engine::Template* t = engine_->content().findTemplate(name);
    EXPECT_NE(t, nullptr) << name;
    if (!t) return nullptr;
    SceneObject* o = scene_->instantiate(*t);
    o->transform().setPosition(position);
    return o;
  }

  // What a spawn point does with a single-lane obstacle: keep x and y of the
  // scale and move it a lane to the right (z scale 1) or, mirrored, to the left.
  static void moveToSideLane(SceneObject& o, bool right) {
    engine::Transform& t = o.transform();
    const Vec3 s = t.localScale();
    t.setLocalScale(Vec3(s.x, s.y, right ? 1.0f : -1.0f));
    const Vec3 p = t.position();
    t.setPosition(Vec3(p.x, p.y, p.z + (right ? -kLaneOffset : kLaneOffset)));
  }

  // The front probe swept along the track through x = 0: lines along +x at
  // heights across `span` (above the ground at 0) in the lane at `z`.
  static std::vector<engine::RaycastHit> sweep(float z, Span span) {
    const engine::LayerMask obstacles = engine::Layers::mask({"Obstacle"});
    std::vector<engine::RaycastHit> hits;
    for (float y = span.low; y <= span.high + 1e-3f; y += 0.5f) {
      engine::RaycastHit hit;
      if (engine::Physics::lineCast(Vec3(-100.0f, y, z), Vec3(100.0f, y, z), obstacles, &hit)) hits.push_back(hit);
    }
    return hits;
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene_ = nullptr;
};

struct ObstacleKind {
  const char* name;
  ElementType area;
  Action action;
};

const ObstacleKind kObstacles[] = {
    {"Obstruct_Crate", ElementType::SingleLaneObstacle, Action::Jump},
    {"Obstruct_Barrier", ElementType::SingleLaneObstacle, Action::Down},
    {"Obstruct_Rock", ElementType::SingleLaneObstacle, Action::Turn},
    {"Obstruct_Fence", ElementType::MultiLaneObstacle, Action::Jump},
    {"Obstruct_Log", ElementType::MultiLaneObstacle, Action::Jump},
    {"Obstruct_Bar", ElementType::MultiLaneObstacle, Action::Down},
    {"Obstruct_Wall", ElementType::MultiLaneObstacle, Action::Turn},
};

TEST_F(ElementContentTest, EveryObstacleDescribesItselfOnItsOneSolidCollider) {
  for (const ObstacleKind& kind : kObstacles) {
    SCOPED_TRACE(kind.name);
    SceneObject* o = make(kind.name);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag(), "Obstruct");
    EXPECT_EQ(o->layer(), engine::Layers::nameToLayer("Obstacle"));
    // The spawn point writes the z scale: anything but 1 would be lost.
    EXPECT_EQ(o->transform().localScale(), Vec3::one());

    const auto colliders = o->getComponentsInChildren<engine::Collider>(true);
    ASSERT_EQ(colliders.size(), 1u) << "only the obstacle's own box may block the probes";
    EXPECT_EQ(&colliders[0]->object(), o);
    EXPECT_NE(dynamic_cast<engine::BoxCollider*>(colliders[0]), nullptr);
    EXPECT_FALSE(colliders[0]->isTrigger());

    const auto* script = o->getComponent<ObstacleScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->obstacleAreaType, kind.area);
    EXPECT_EQ(script->_Action, kind.action);
    EXPECT_NE(o->getComponent<DestroyObstacle>(), nullptr);
    EXPECT_FALSE(o->getComponentsInChildren<engine::MeshRenderer>().empty());
  }
}

// Each kind placed as its spawn point would: single-lane ones on either side
// lane (mirrored on the left), multi-lane ones on the centre line.
TEST_F(ElementContentTest, EveryObstacleMeetsTheProbesAsItsKindSaysInTheLanesItBlocks) {
  for (const ObstacleKind& kind : kObstacles) {
    const bool single = kind.area == ElementType::SingleLaneObstacle;
    for (int placing = 0; placing < (single ? 2 : 1); ++placing) {
      SCOPED_TRACE(std::string(kind.name) + (single ? (placing == 0 ? " right lane" : " left lane, mirrored") : ""));
      SceneObject* o = make(kind.name);
      ASSERT_NE(o, nullptr);
      if (single) moveToSideLane(*o, placing == 0);
      const float ownLane = single ? (placing == 0 ? -kLaneOffset : kLaneOffset) : 0.0f;

      for (float lane : kLanes) {
        SCOPED_TRACE("lane z = " + std::to_string(lane));
        const auto standing = sweep(lane, kStanding);
        const bool blocked = !single || lane == ownLane;
        ASSERT_EQ(!standing.empty(), blocked);
        if (!blocked) continue;
        for (const auto& hit : standing) EXPECT_EQ(hit.object(), o) << "hit " << hit.name();
        EXPECT_EQ(!sweep(lane, kDucked).empty(), kind.action != Action::Down) << "ducking under";
        // The coin rows look for obstacles 2 above the ground: every one
        // but a bar to duck under must stop them.
        EXPECT_EQ(!sweep(lane, {2.0f, 2.0f}).empty(), kind.action != Action::Down) << "coin-row probe";
        if (kind.action == Action::Jump) {
          EXPECT_TRUE(sweep(lane, kJumpTop).empty()) << "jumped over";
        } else if (kind.action == Action::Turn) {
          EXPECT_FALSE(sweep(lane, kJumpTop).empty()) << "jumped over";
        }
      }
      // A single-lane obstacle keeps out of the lanes beside its own.
      if (single) {
        for (float between : {ownLane - 7.5f, ownLane + 7.5f})
          EXPECT_TRUE(sweep(between, kStanding).empty()) << "reaches z = " << between;
      }
      scene_->destroy(o);
      engine_->frame(1.0 / 60);
    }
  }
}

struct PickupKind {
  const char* name;
  const char* tag;
  PowerUps type;
  int frequency;
};

TEST_F(ElementContentTest, PickupsCarryTheirKindAndWeightAndNoCollider) {
  // Every pickup is tagged "Coin": a piece that is retired, and a new run,
  // take back what was left lying on the track, gems and bonuses too, or
  // their stock would run dry over a long run.
  const PickupKind kinds[] = {{"CurrencyCoin", "Coin", PowerUps::Currency, 10},
                              {"PowerUpBonus", "Coin", PowerUps::ItemBonus, 3},
                              {"GemPickup", "Coin", PowerUps::Gem, 2}};
  for (const PickupKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    SceneObject* o = make(kind.name);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag(), kind.tag);
    EXPECT_EQ(o->layer(), engine::Layers::nameToLayer("Pickup"));
    const auto* power = o->getComponent<PowerupScript>();
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->powerupType, kind.type);
    EXPECT_EQ(power->frequency, kind.frequency);
    EXPECT_TRUE(o->getComponentsInChildren<engine::Collider>(true).empty());
    EXPECT_FALSE(o->getComponentsInChildren<engine::MeshRenderer>().empty());
  }

  // The placement recognises a coin by its name and swaps the look of the
  // renderer the coin names; a collected coin comes back scaled 0.4, so a
  // new one must be that size already.
  SceneObject* coin = make("CurrencyCoin");
  EXPECT_NE(coin->name().find("Currency"), std::string::npos);
  EXPECT_EQ(coin->transform().localScale(), Vec3(0.4f, 0.4f, 0.4f));
  const auto* currency = coin->getComponent<CurrencyTypeScript>();
  ASSERT_NE(currency, nullptr);
  EXPECT_EQ(currency->_CurrencyType, CurrencyType::Ordinary);
  EXPECT_EQ(currency->_ListMaterial, (std::vector<std::string>{"Coin", "CoinDouble"}));
  const auto renderers = coin->getComponentsInChildren<engine::MeshRenderer>();
  ASSERT_EQ(renderers.size(), 1u);
  EXPECT_EQ(currency->_MeshRenderer, renderers[0]);
  EXPECT_EQ(renderers[0]->material(), "Coin");
}

// The height of a jump from the arrangement's root, `dx` units on, for a
// flight `length` units long.
float jumpHeight(float dx, float length) {
  if (dx < 0.0f || dx > length) return 0.0f;
  const float t = dx / length;
  return 4.0f * kJumpRise * t * (1.0f - t);
}

// Whether a character jumping at the root, at one walk speed, passes within
// catching distance of every coin (offsets from the root).
bool oneJumpCatchesAll(const std::vector<Vec3>& coins) {
  for (float length = kShortestJump; length <= kLongestJump; length += 1.0f) {
    const bool all = std::all_of(coins.begin(), coins.end(), [&](Vec3 c) {
      for (float dx = 0.0f; dx <= length; dx += 0.25f)
        if (std::hypot(c.x - dx, c.y - jumpHeight(dx, length), c.z) < kCoinCatch) return true;
      return false;
    });
    if (all) return true;
  }
  return false;
}

TEST_F(ElementContentTest, PreparedArcsAreCoinsAJumpOverTheObstacleCollects) {
  const struct {
    const char* name;
    size_t coins;
  } arcs[] = {{"CoinModel_Large", 9}, {"CoinModel_Medium", 6}, {"CoinModel_Small", 3}};
  for (const auto& arc : arcs) {
    SCOPED_TRACE(arc.name);
    // At a coin spot: 4 above the ground, unturned.
    const Vec3 root(50.0f, 4.0f, -15.0f);
    SceneObject* o = make(arc.name, root);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag(), "ModelCoin");
    EXPECT_NE(o->getComponent<DestroyModelCoin>(), nullptr);
    EXPECT_EQ(o->getComponent<PowerupScript>(), nullptr);
    ASSERT_EQ(o->children().size(), arc.coins);

    std::vector<Vec3> offsets;
    for (SceneObject* coin : o->children()) {
      SCOPED_TRACE(coin->name());
      // Not pooled: the track's reset must not take it for a pool coin.
      EXPECT_NE(coin->tag(), "Coin");
      const auto* power = coin->getComponent<PowerupScript>();
      ASSERT_NE(power, nullptr);
      EXPECT_EQ(power->powerupType, PowerUps::Currency);
      const auto* currency = coin->getComponent<CurrencyTypeScript>();
      ASSERT_NE(currency, nullptr);
      EXPECT_EQ(currency->_CurrencyType, CurrencyType::ModelCoin);
      const auto renderers = coin->getComponentsInChildren<engine::MeshRenderer>();
      ASSERT_EQ(renderers.size(), 1u);
      EXPECT_EQ(currency->_MeshRenderer, renderers[0]);

      const Vec3 p = coin->transform().position();
      engine::RaycastHit ground;
      ASSERT_TRUE(engine::Physics::lineCast(p + Vec3(0.0f, 100.0f, 0.0f), p - Vec3(0.0f, 500.0f, 0.0f),
                                            engine::Layers::mask({"Ground"}), &ground));
      EXPECT_GE(p.y - ground.point.y, 4.0f - 1e-3f) << "below the height of the coin rows";
      offsets.push_back(p - root);
    }
    // Laid from the root forward, up over the obstacle ahead and down again.
    EXPECT_NEAR(offsets.front().x, 0.0f, 1e-3f);
    EXPECT_NEAR(offsets.front().y, 0.0f, 1e-3f);
    EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; }));
    const float top = std::max_element(offsets.begin(), offsets.end(), [](Vec3 a, Vec3 b) { return a.y < b.y; })->y;
    EXPECT_GT(top, 25.0f);
    EXPECT_LE(top, kJumpRise + kCoinCatch);
    EXPECT_GE(offsets.back().x, 120.0f);
    EXPECT_LE(offsets.back().x, 180.0f);
    EXPECT_TRUE(oneJumpCatchesAll(offsets));
  }
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every renderer of these templates names a built-in mesh and a surface
// material of the elements' own file; the skies are there as skies.
TEST_F(ElementContentTest, TheLooksNameMaterialsAndMeshesThatExist) {
  engine::MaterialLibrary materials;
  materials.loadText(readFile(kContent / "materials" / "elements.json"), "materials/elements.json");
  std::set<std::string> meshes;
  for (const engine::MeshData& m : engine::MeshData::builtIns()) meshes.insert(m.name);

  for (const std::string& name : engine_->content().templateNames()) {
    SCOPED_TRACE(name);
    SceneObject* o = make(name);
    ASSERT_NE(o, nullptr);
    for (const engine::MeshRenderer* r : o->getComponentsInChildren<engine::MeshRenderer>(true)) {
      EXPECT_EQ(meshes.count(r->mesh()), 1u) << r->object().name() << ": " << r->mesh();
      const engine::Material* m = materials.find(r->material());
      ASSERT_NE(m, nullptr) << r->object().name() << ": " << r->material();
      EXPECT_FALSE(m->isSky);
    }
  }
  for (const char* sky : {"Sky_Day", "Sky_Dusk", "Sky_Night", "Sky_Storm"}) {
    const engine::Material* m = materials.find(sky);
    ASSERT_NE(m, nullptr) << sky;
    EXPECT_TRUE(m->isSky) << sky;
  }
  for (const char* surface : {"Coin", "CoinDouble", "Gem", "Bonus", "Warning", "Crate", "Rock", "Wood", "Metal"})
    EXPECT_NE(materials.find(surface), nullptr) << surface;
  // A double coin must be told from an ordinary one at a glance.
  const Vec3 gold = materials.find("Coin")->color, twice = materials.find("CoinDouble")->color;
  EXPECT_GT(engine::length(gold - twice), 0.5f);
  EXPECT_EQ(materials.find("Warning")->pattern, engine::MaterialPattern::Stripes);
}

}  // namespace
