// The runner's figure, its flying mount, its effects, the cart and the dog as
// the game ships them, played through the game's own content and animation
// libraries: every part the clips move is there, every clip moves something,
// the feet meet the ground while running, the duck passes under a bar and the
// three jumps do not look alike. A stand-in controller in fixture/ maps the
// figure's states to the clips.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/content/content_library.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/GameTypes.h"
#include "game/track/DestroyByTime.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::Vec3;

const fs::path kContent = PLAYER_ART_CONTENT_DIR;
const fs::path kFixture = PLAYER_ART_FIXTURE_DIR;
constexpr double kFrame = 1.0 / 60;
// The figure stands as the scene holds it: its root 4 above the ground at y 0.
constexpr float kRootHeight = 4.0f;

// The lowest and highest world y of the meshes under an object, from points
// on each built-in shape's surface (its unit box's corners would put a
// sphere's or a cylinder's reach too far out).
struct Span {
  float low = std::numeric_limits<float>::max();
  float high = std::numeric_limits<float>::lowest();
  std::string lowest, highest;  // the parts that reach them, for the failure message
};

std::vector<Vec3> outlineOf(const std::string& mesh) {
  std::vector<Vec3> points;
  constexpr int kSteps = 24;
  const auto rim = [&](float y, float radius) {
    for (int i = 0; i < kSteps; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSteps;
      points.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
  };
  if (mesh == "Cylinder") {
    rim(-0.5f, 0.5f);
    rim(0.5f, 0.5f);
  } else if (mesh == "Cone") {
    rim(-0.5f, 0.5f);
    points.emplace_back(0.0f, 0.5f, 0.0f);
  } else if (mesh == "Sphere") {
    for (int ring = 0; ring <= 12; ++ring) {
      const float polar = 3.14159265f * static_cast<float>(ring) / 12;
      rim(0.5f * std::cos(polar), 0.5f * std::sin(polar));
    }
  } else {
    for (int corner = 0; corner < 8; ++corner)
      points.emplace_back((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
  }
  return points;
}

Span spanOf(const SceneObject& root) {
  Span s;
  for (const auto* r : root.getComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Transform& t = r->object().transform();
    for (const Vec3& local : outlineOf(r->mesh())) {
      const float y = t.transformPoint(local).y;
      if (y < s.low) s.low = y, s.lowest = r->object().name();
      if (y > s.high) s.high = y, s.highest = r->object().name();
    }
  }
  return s;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A content folder with only these files, so that other content can neither
// break these tests nor hide a fault of these files.
class PlayerArtTest : public ::testing::Test {
protected:
  void SetUp() override {
    registerGameTypes();
    dir_ = fs::temp_directory_path() / ("player-art-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "templates");
    fs::create_directories(dir_ / "animation");
    fs::copy_file(kContent / "layers.json", dir_ / "layers.json");
    fs::copy_file(kContent / "templates" / "player_art.json", dir_ / "templates" / "player_art.json");
    fs::copy_file(kContent / "animation" / "player_clips.json", dir_ / "animation" / "player_clips.json");
    fs::copy_file(kFixture / "animation" / "player_controller.json", dir_ / "animation" / "player_controller.json");
    engine::EngineOptions options;
    options.contentDir = dir_;
    options.memoryStore = true;
    engine_ = std::make_unique<engine::Engine>(options);
    engine::addStandardServices(*engine_);
    engine_->log().setCapture(true);
    engine_->start();
    scene_ = &engine_->newScene("PlayerArt");
    holder_ = scene_->createObject("PlayerAni");
    holder_->transform().setLocalPosition(Vec3(0.0f, kRootHeight, 0.0f));
  }
  void TearDown() override {
    engine_.reset();
    fs::remove_all(dir_);
  }

  SceneObject* make(const std::string& name) {
    const engine::Template* t = engine_->content().findTemplate(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? scene_->instantiate(*t, holder_) : nullptr;
  }

  SceneObject* figure() {
    SceneObject* f = make("PlayerFigure");
    engine_->frame(kFrame);
    return f;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(kFrame);
  }

  static float worldY(const SceneObject& root, const char* path) {
    return root.findChild(path)->transform().position().y;
  }
  static Vec3 worldOf(const SceneObject& root, const char* path) {
    return root.findChild(path)->transform().position();
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene_ = nullptr;
  SceneObject* holder_ = nullptr;
};

// ------------------------------------------------------------------ parts

struct PartsCase {
  const char* templateName;
  std::vector<const char*> parts;
};

const PartsCase kParts[] = {
    {"PlayerFigure",
     {"Body", "Body/Head", "Body/ArmL", "Body/ArmR", "Body/ArmL/ForearmL", "Body/ArmR/ForearmR",
      "Body/ArmL/ForearmL/HandL", "Body/Head/Hair", "Body/Backpack", "LegL", "LegR", "LegL/ShinL", "LegR/ShinR",
      "LegL/ShinL/ShoeL", "LegR/ShinR/ShoeR"}},
    {"FlyMount", {"WingL", "WingR", "WingL/WingTipL", "WingR/WingTipR", "Saddle", "Neck/BirdHead"}},
    {"ShieldBubble", {"Bubble", "Bubble/Equator"}},
    {"UndieGlow", {"Ring", "HaloRing", "FootGlow"}},
    {"DuckDust", {"Dust", "Streaks"}},
    {"LandingDust", {"Puff"}},
    {"WaterSplash", {"Spray"}},
    {"Cart", {"Tub", "WheelFL", "WheelBR"}},
    {"Dog", {"DogBody", "DogBody/DogHead", "DogBody/DogTail", "LegFL", "LegFR", "LegBL", "LegBR"}},
};

TEST_F(PlayerArtTest, EveryTemplateHasThePartsTheGameAndItsClipsName) {
  for (const PartsCase& c : kParts) {
    SCOPED_TRACE(c.templateName);
    SceneObject* o = make(c.templateName);
    ASSERT_NE(o, nullptr);
    for (const char* part : c.parts) EXPECT_NE(o->findChild(part), nullptr) << part;
  }
}

TEST_F(PlayerArtTest, TheFigureCarriesThePlayerAnimatorAndTheOthersTheirOwnClips) {
  SceneObject* f = make("PlayerFigure");
  ASSERT_NE(f, nullptr);
  auto* animator = f->getComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->controller(), "Player");
  EXPECT_TRUE(animator->hasController());

  // The mount plays its own clip under the name the character asks for.
  struct Looping {
    const char* name;
    const char* clip;
    const char* shared;
  };
  const Looping looping[] = {
      {"FlyMount", "Fly", "Mount_Fly"}, {"UndieGlow", "UndiePulse", "UndiePulse"}, {"Dog", "DogRun", "DogRun"}};
  for (const auto& [name, clip, shared] : looping) {
    SCOPED_TRACE(name);
    SceneObject* o = make(name);
    ASSERT_NE(o, nullptr);
    auto* player = o->getComponent<engine::ClipPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->defaultClip, clip);
    EXPECT_TRUE(player->playAutomatically);
    const engine::AnimationClip* c = engine::AnimationLibrary::current()->findClip(shared);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->wrap, engine::WrapMode::Loop);
  }
  frames(2);
  for (const char* name : {"FlyMount", "UndieGlow", "Dog"})
    for (SceneObject* o : holder_->children())
      if (o->name() == name) {
        EXPECT_TRUE(o->getComponent<engine::ClipPlayer>()->isPlaying()) << name;
      }
}

TEST_F(PlayerArtTest, TheLandingDustBurstsOnceAndGoesAfterASecond) {
  SceneObject* dust = make("LandingDust");
  ASSERT_NE(dust, nullptr);
  auto* timer = dust->getComponent<DestroyByTime>();
  ASSERT_NE(timer, nullptr);
  EXPECT_FLOAT_EQ(timer->_TimeOut, 1.0f);
  auto* puff = dust->getComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(puff, nullptr);
  EXPECT_TRUE(puff->playOnAwake);
  EXPECT_FALSE(puff->loop);
  EXPECT_GT(puff->burst, 0);

  // The run drops it 3 below the ground, turned about x by 90 read as radians:
  // so placed, the puff starts at ground level and blows upward.
  const float turned = static_cast<float>(std::fmod(90.0 * 180.0 / 3.14159265358979, 360.0));
  dust->setParent(nullptr);
  dust->transform().setPosition(Vec3(10.0f, -3.0f, 0.0f));
  dust->transform().setEulerAngles(Vec3(turned, 0.0f, 0.0f));
  const engine::Transform& p = puff->object().transform();
  EXPECT_NEAR(p.position().y, 0.0f, 0.05f);
  EXPECT_GT(p.up().y, 0.99f);

  frames(3);
  EXPECT_GT(puff->particleCount(), 0);
  frames(70);
  EXPECT_EQ(scene_->findPath("LandingDust"), nullptr);
}

TEST_F(PlayerArtTest, TheSplashLoopsAtTheFeet) {
  SceneObject* splash = make("WaterSplash");
  ASSERT_NE(splash, nullptr);
  auto* spray = splash->getComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(spray, nullptr);
  EXPECT_TRUE(spray->loop);
  EXPECT_NEAR(spray->object().transform().position().y, 0.0f, 0.5f);
  frames(30);
  EXPECT_TRUE(spray->isEmitting());
}

TEST_F(PlayerArtTest, EveryRendererUsesAPlayerMaterialOfItsOwnFile) {
  engine::MaterialLibrary materials;
  materials.loadText(readFile(kContent / "materials" / "player_art.json"), "materials/player_art.json");
  for (const PartsCase& c : kParts) {
    SceneObject* o = make(c.templateName);
    ASSERT_NE(o, nullptr);
    for (const auto* r : o->getComponentsInChildren<engine::MeshRenderer>(true)) {
      EXPECT_EQ(r->material().rfind("Player_", 0), 0u) << c.templateName << "/" << r->object().name();
      EXPECT_NE(materials.find(r->material()), nullptr) << c.templateName << ": " << r->material();
    }
  }
  // The glows are seen in the dark of a night sky and through the bubble.
  for (const char* glow : {"Player_Shield", "Player_Undie"}) {
    const Vec3 e = materials.find(glow)->emissive;
    EXPECT_GT(e.x + e.y + e.z, 1.0f) << glow;
  }
}

// ------------------------------------------------------------------ clips

struct ClipCase {
  const char* clip;
  const char* templateName;
  double length;  // 0: any
  engine::WrapMode wrap;
};

const ClipCase kClips[] = {
    {"Player_Idle", "PlayerFigure", 0, engine::WrapMode::Loop},
    {"Player_Run", "PlayerFigure", 0.5, engine::WrapMode::Loop},
    {"Player_Jump", "PlayerFigure", 0, engine::WrapMode::Clamp},
    {"Player_Jump1", "PlayerFigure", 0, engine::WrapMode::Clamp},
    {"Player_Jump2", "PlayerFigure", 0, engine::WrapMode::Clamp},
    {"Player_Duck", "PlayerFigure", 0.7, engine::WrapMode::Clamp},
    {"Player_SlideLeft", "PlayerFigure", 0.3, engine::WrapMode::Clamp},
    {"Player_SlideRight", "PlayerFigure", 0.3, engine::WrapMode::Clamp},
    {"Player_Trip", "PlayerFigure", 0.3, engine::WrapMode::Clamp},
    {"Player_Death", "PlayerFigure", 0, engine::WrapMode::Clamp},
    {"Player_Fly", "PlayerFigure", 0, engine::WrapMode::Loop},
    {"Player_Pull", "PlayerFigure", 0, engine::WrapMode::Loop},
    {"Player_Hit", "PlayerFigure", 0, engine::WrapMode::Clamp},
    {"Player_Attack", "PlayerFigure", 0, engine::WrapMode::Clamp},
    {"Mount_Fly", "FlyMount", 0, engine::WrapMode::Loop},
    {"UndiePulse", "UndieGlow", 0, engine::WrapMode::Loop},
    {"DogRun", "Dog", 0, engine::WrapMode::Loop},
};

TEST_F(PlayerArtTest, EveryTrackOfEveryClipFindsItsPart) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.clip);
    const engine::AnimationClip* clip = engine::AnimationLibrary::current()->findClip(c.clip);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->wrap, c.wrap);
    if (c.length > 0) {
      EXPECT_DOUBLE_EQ(clip->length, c.length);
    }
    EXPECT_FALSE(clip->tracks.empty());
    SceneObject* o = make(c.templateName);
    ASSERT_NE(o, nullptr);
    for (const engine::AnimationTrack& t : clip->tracks)
      EXPECT_TRUE(t.path == "." || o->findChild(t.path) != nullptr) << t.path;
  }
}

// Every state's pose, part by part, after `seconds` in it.
struct Pose {
  std::vector<Vec3> points;
  float distanceTo(const Pose& other) const {
    float d = 0;
    for (size_t i = 0; i < points.size(); ++i) d = std::max(d, length(points[i] - other.points[i]));
    return d;
  }
};

const char* const kMovingParts[] = {"Body/Head/Skull",  "Body/ArmL/ForearmL/HandL", "Body/ArmR/ForearmR/HandR",
                                    "LegL/ShinL/ShoeL", "LegR/ShinR/ShoeR",         "Body/Backpack"};

Pose poseOf(const SceneObject& figure) {
  Pose p;
  for (const char* part : kMovingParts) p.points.push_back(figure.findChild(part)->transform().position());
  return p;
}

TEST_F(PlayerArtTest, EveryStateOfTheFigureMovesItAwayFromItsRestPose) {
  SceneObject* f = figure();
  auto* animator = f->getComponent<engine::Animator>();
  animator->play("Empty");
  frames(2);
  const Pose rest = poseOf(*f);
  const char* const states[] = {"Run",        "Idle", "Jump",  "Jump1",     "Jump2",      "Duck", "SlideLeft",
                                "SlideRight", "Trip", "Death", "FlyPlayer", "PullPlayer", "Hit",  "Attack"};
  for (const char* state : states) {
    SCOPED_TRACE(state);
    animator->play(state);
    frames(9);  // 0.15 s: inside the shortest clip
    EXPECT_EQ(animator->currentStateName(), state);
    // Idle only breathes; the others move a hand or a foot by a good part of a limb.
    EXPECT_GT(poseOf(*f).distanceTo(rest), std::string(state) == "Idle" ? 0.05f : 1.0f);
  }
  // A clip that named a missing part would have said so in the log.
  EXPECT_EQ(engine_->log().lines(), std::vector<std::string>{});
}

TEST_F(PlayerArtTest, TheThreeJumpsLookDifferentAtTheirHeight) {
  SceneObject* f = figure();
  auto* animator = f->getComponent<engine::Animator>();
  std::vector<Pose> poses;
  for (const char* jump : {"Jump", "Jump1", "Jump2"}) {
    animator->play(jump);
    frames(18);  // 0.3 s, near the top of a jump
    poses.push_back(poseOf(*f));
  }
  EXPECT_GT(poses[0].distanceTo(poses[1]), 3.0f);
  EXPECT_GT(poses[0].distanceTo(poses[2]), 3.0f);
  EXPECT_GT(poses[1].distanceTo(poses[2]), 3.0f);
}

// ------------------------------------------------------------- the ground

TEST_F(PlayerArtTest, StandingTheFigureIsTwelveTallFacingAlongX) {
  SceneObject* f = figure();
  f->getComponent<engine::Animator>()->play("Empty");
  frames(2);
  const Span s = spanOf(*f);
  EXPECT_NEAR(s.low, 0.0f, 0.15f);  // feet on the ground
  EXPECT_GT(s.high, 11.0f);
  EXPECT_LT(s.high, 13.0f);
  // The face looks along +x; the left hand is on the +z side.
  EXPECT_GT(worldOf(*f, "Body/Head/Nose").x, worldOf(*f, "Body/Head/Skull").x + 1.0f);
  EXPECT_GT(worldOf(*f, "Body/ArmL/ForearmL/HandL").z, 1.0f);
  EXPECT_LT(worldOf(*f, "Body/ArmR/ForearmR/HandR").z, -1.0f);
}

TEST_F(PlayerArtTest, WhileRunningTheFeetMeetTheGroundAndNeverSinkIntoIt) {
  SceneObject* f = figure();
  f->getComponent<engine::Animator>()->play("Run");
  const char* const soles[] = {"LegL/ShinL/SoleL", "LegR/ShinR/SoleR"};
  float lowest[2] = {1e9f, 1e9f};
  float highestBody = -1e9f, lowestBody = 1e9f;
  for (int i = 0; i < 60; ++i) {  // two strides
    frames(1);
    float both = 1e9f;
    for (int k = 0; k < 2; ++k) {
      const float y = spanOf(*f->findChild(soles[k])).low;
      EXPECT_GT(y, -0.35f) << soles[k] << " sinks in at frame " << i;
      lowest[k] = std::min(lowest[k], y);
      both = std::min(both, y);
    }
    // Never both feet high: the flight of a stride is short.
    EXPECT_LT(both, 2.0f) << "frame " << i;
    const float hips = worldY(*f, "Body");
    highestBody = std::max(highestBody, hips);
    lowestBody = std::min(lowestBody, hips);
  }
  // Each foot comes down onto the ground in its stride, and the body bobs.
  EXPECT_LT(lowest[0], 0.3f);
  EXPECT_LT(lowest[1], 0.3f);
  EXPECT_GT(highestBody - lowestBody, 0.4f);
}

struct HeightCase {
  const char* state;
  int fromFrame, toFrame;  // frames into the state
  float maxTop;            // highest point above the ground
  float minLow;            // lowest point above the ground
};

const HeightCase kHeights[] = {
    // Clear of the lowest bar's underside, 8 above the ground, by a unit.
    {"Duck", 8, 34, 7.0f, -0.4f},
    // Flat on the ground once fallen.
    {"Death", 40, 70, 4.0f, -0.5f},
    // Seated: the legs are folded up onto the mount, never hanging to the ground.
    {"FlyPlayer", 10, 70, 13.0f, 1.0f},
};

TEST_F(PlayerArtTest, DuckDeathAndFlightKeepTheFigureAtTheirHeights) {
  SceneObject* f = figure();
  auto* animator = f->getComponent<engine::Animator>();
  for (const HeightCase& c : kHeights) {
    SCOPED_TRACE(c.state);
    animator->play(c.state);
    frames(c.fromFrame);
    for (int i = c.fromFrame; i < c.toFrame; ++i) {
      const Span s = spanOf(*f);
      EXPECT_LT(s.high, c.maxTop) << s.highest << " at frame " << i;
      EXPECT_GT(s.low, c.minLow) << s.lowest << " at frame " << i;
      frames(1);
    }
  }
}

TEST_F(PlayerArtTest, SlidesLeanIntoTheirTurns) {
  SceneObject* f = figure();
  auto* animator = f->getComponent<engine::Animator>();
  // The character's left is +z.
  const std::pair<const char*, float> slides[] = {{"SlideLeft", 1.0f}, {"SlideRight", -1.0f}};
  for (const auto& [state, side] : slides) {
    SCOPED_TRACE(state);
    animator->play(state);
    frames(9);
    EXPECT_GT(side * worldOf(*f, "Body/Head/Skull").z, 2.0f);
  }
}

}  // namespace
