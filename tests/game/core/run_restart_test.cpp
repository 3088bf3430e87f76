// A run starts from the same state whatever came before it. The game scene
// itself is played: a first run from a fresh scene is watched at a few
// moments after its start; another run is then played and ended in one of
// the ways a run ends, a new run is started, and the same moments of it are
// compared, field by registered field, with the first run's: the character,
// its probes, the camera, the enemies, the power-ups, the placement and every
// spawn point. The track is drawn at random and the progress is carried on
// purpose, so neither is compared.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "game/GameTypes.h"
#include "game/core/GameController.h"
#include "game/pickups/PowerupsMainController.h"
#include "game/player/CheckTurnControler.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "game/track/InitStructControler.h"
#include "game/track/MapScripts.h"
#include "game/track/PatchesRandomizer.h"
#include "scene_runs.h"
#include "game/track/ObjectPool.h"

namespace {

using engine::SceneObject;
using game_test::kFrame;

// What the comparison leaves out: what the track's random draw decides, and
// what only the scene's set-up fixes (references the controllers fetch).
const std::set<std::string> kNotCompared = {
    // When the clock read at a moment: game time goes on from run to run.
    "EnemyLeftController._timeStart",
    "EnemyController.startTime",
    "ChaseController.startTime",
    "ChaseController.approachTime",
    // The opening flyers greet the player once, when the scene opens.
    "EnemyLeftController._isFlapping",
    // What a finished jolt of the camera leaves: nothing reads it until the
    // next jolt sets it again.
    "CameraShake.OriginalPos",
    "CameraShake.OriginalRot",
    "CameraShake.ShakeDecay",
    "CameraShake.ShakeIntensity",
    // The coins in a gauge that was not fired are kept for the next run.
    "PowerupsMainController._TotalPowerCoinCurrent",
};

using Snapshot = std::map<std::string, std::string>;

void addFields(Snapshot& out, const std::string& where, const engine::TypeInfo* info, void* owner) {
  for (const engine::TypeInfo* t = info; t; t = t->base) {
    for (const engine::FieldInfo& f : t->fields) {
      const std::string key = t->name + "." + f.name;
      if (f.isStatic || kNotCompared.count(key)) continue;
      // References are compared by what they name, and the track's pieces
      // are the same copies in every run.
      out[where + ":" + key] = f.toText(owner);
    }
    if (t->base) owner = t->toBase(owner);
  }
}

// The pool is compared by how many copies of each kind are free.
void addPool(Snapshot& out, const ObjectPool& pool) {
  std::ostringstream free;
  for (const auto& kind : pool.pooledObjects) free << kind.size() << ' ';
  out["ObjectPool.free"] = free.str();
}

// Poses are compared down to the figures' own parts (`depth` levels below a
// watched object); below that the clips move the limbs, and the clips are
// compared by their animators' states.
void addObject(Snapshot& out, const SceneObject& o, int depth) {
  const std::string where = o.path();
  out[where + ":active"] = o.activeSelf() ? "1" : "0";
  if (depth > 0) {
    std::ostringstream pose;
    const auto p = o.transform().localPosition();
    const auto r = o.transform().localEulerAngles();
    const auto s = o.transform().localScale();
    pose << p.x << ' ' << p.y << ' ' << p.z << " / " << r.x << ' ' << r.y << ' ' << r.z << " / " << s.x << ' ' << s.y
         << ' ' << s.z;
    out[where + ":pose"] = pose.str();
  }
  for (const auto& c : o.components()) {
    const engine::TypeInfo* info = c->typeInfo();
    if (!info || !info->fromComponent) continue;
    out[where + ":" + info->name + ".enabled"] = c->enabled() ? "1" : "0";
    if (const ObjectPool* pool = o.getComponent<ObjectPool>(); pool && c.get() == pool) {
      addPool(out, *pool);
      continue;
    }
    addFields(out, where, info, info->fromComponent(c.get()));
  }
  for (const SceneObject* child : o.children()) addObject(out, *child, depth - 1);
}

// Spawn points and turn triggers live on the track's pieces: which pieces
// are laid is random, but every point's own state must start the same.
void addTrackState(Snapshot& out, const SceneObject& o) {
  if (const InitStructControler* point = o.getComponent<InitStructControler>()) {
    out[o.path() + ":InitStructControler._IsInstance"] = point->_IsInstance ? "True" : "False";
    out[o.path() + ":InitStructControler._InitEnable"] = point->_InitEnable ? "True" : "False";
  }
  if (const CheckTurnControler* turn = o.getComponent<CheckTurnControler>()) {
    out[o.path() + ":CheckTurnControler._IsRotation"] = turn->_IsRotation ? "True" : "False";
    out[o.path() + ":CheckTurnControler._angleCount"] = std::to_string(turn->_angleCount);
  }
  for (const SceneObject* child : o.children()) addTrackState(out, *child);
}

// How a run is ended before the next one starts.
struct Ending {
  const char* name;
  double seconds;  // played before it ends
  std::function<void(engine::Engine&)> end;
};

// Each ending in both environments: B's first pieces bend, A's run straight.
class RunRestartTest : public game_test::SceneRuns, public ::testing::WithParamInterface<std::tuple<Ending, bool>> {
protected:
  void SetUp() override {
    SceneRuns::SetUp();
    if (!std::get<1>(GetParam())) PatchesRandomizer::instance->ispatchtrue = false;
  }
  Snapshot snapshot() const {
    Snapshot out;
    const engine::Scene& scene = *engine_->scene();
    for (const char* name :
         {"Player", "PlayerFrontCollider", "PlayerSidesCollider", "MainCamera", "FlyingEnemy", "EnemyStart", "Chaser",
          "PowerupsMainController", "ElementsGenerator", "GameController", "ObjectPool Stock"})
      if (const SceneObject* o = scene.find(name)) addObject(out, *o, 2);
    for (const SceneObject* root : scene.roots())
      if (root->name() == "MapA" || root->name() == "MapB") addTrackState(out, *root);
    return out;
  }

  // The start of a run, watched at the moments that matter: the start
  // itself, the character set going, and its first second on the track.
  std::vector<Snapshot> startAndWatch() {
    std::vector<Snapshot> moments;
    GameController::instance->StartGame();
    frames(1);
    moments.push_back(snapshot());
    seconds(0.55);
    moments.push_back(snapshot());
    seconds(1.0);
    moments.push_back(snapshot());
    return moments;
  }
};

std::string differences(const Snapshot& first, const Snapshot& later) {
  std::ostringstream out;
  int n = 0;
  for (const auto& [key, value] : first) {
    auto it = later.find(key);
    const std::string now = it == later.end() ? "(missing)" : it->second;
    if (now != value && ++n <= 40)
      out << "  " << key << ": " << value.substr(0, 100) << " -> " << now.substr(0, 100) << "\n";
  }
  if (n > 40) out << "  ... and " << n - 40 << " more\n";
  return out.str();
}

TEST_P(RunRestartTest, TheNextRunStartsAsTheFirstDid) {
  const Ending& ending = std::get<0>(GetParam());
  const std::vector<Snapshot> first = startAndWatch();
  seconds(ending.seconds);
  ending.end(*engine_);
  const std::vector<Snapshot> next = startAndWatch();
  const char* moment[] = {"in the first frame", "when the character sets off", "a second later"};
  for (size_t i = 0; i < first.size(); ++i) {
    const std::string changed = differences(first[i], next[i]);
    EXPECT_TRUE(changed.empty()) << ending.name << ", " << moment[i] << ":\n" << changed;
  }
}

void dieAndWait(engine::Engine& engine, int typeOver) {
  GameController::instance->collidedWithObstacle(typeOver);
  for (int i = 0; i < 240; ++i) engine.frame(kFrame);
  if (engine::Time::timeScale() != 0.0f) GameController::instance->OverGame();
}

// Turns the next corner and dies half-way through the turn.
void dieInACorner(engine::Engine& engine) {
  ASSERT_TRUE(game_test::swipeTheNextCorner(engine)) << "no corner reached";
  PlayerControler& player = *PlayerControler::instance;
  for (int i = 0; i < 600 && !player._IsStafe; ++i) engine.frame(kFrame);
  ASSERT_TRUE(player._IsStafe) << "the corner never turned";
  dieAndWait(engine, 1);
}

// Flying, with a magnet, a shield and the gauge's power-up running.
void dieWithEveryPowerUp(engine::Engine& engine) {
  PowerupsMainController& powers = *PowerupsMainController::instance;
  PlayerControler::instance->ActiveFly(true);
  powers.UsePowerUp(PowerupsMainController::kMagnet);
  powers.UsePowerUp(PowerupsMainController::kShield);
  powers._TotalPowerCoinCurrent = powers._TotalPowerCoin;
  engine.service<engine::InputSystem>()->script().doubleTap();
  for (int i = 0; i < 30; ++i) engine.frame(kFrame);
  dieAndWait(engine, 1);
}

// Revived with a gem, then dead again.
void dieAfterARevival(engine::Engine& engine) {
  Data::_GemAll = 3;
  GameController::instance->collidedWithObstacle(1);
  for (int i = 0; i < 200; ++i) engine.frame(kFrame);
  GameController::instance->SaveMe();
  for (int i = 0; i < 60; ++i) engine.frame(kFrame);
  dieAndWait(engine, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RunRestartTest,
    ::testing::Combine(::testing::Values(
        Ending{"a crash", 6.0, [](engine::Engine& e) { dieAndWait(e, 1); }},
        Ending{"a capture", 3.0, [](engine::Engine& e) { dieAndWait(e, 2); }},
        Ending{"game over from the pause", 4.0,
               [](engine::Engine& e) {
                 GameController::instance->PauseGame();
                 e.frame(kFrame);
                 GameController::instance->OverGame();
               }},
        Ending{"the store from a run", 2.0, [](engine::Engine&) { GameController::instance->ShowStoreMenu(); }},
        Ending{"a crash in the air", 2.4,
               [](engine::Engine& e) {
                 e.service<engine::InputSystem>()->script().swipe(engine::SwipeMotion::Up);
                 for (int i = 0; i < 20; ++i) e.frame(kFrame);
                 dieAndWait(e, 1);
               }},
        Ending{"a crash half-way through a corner", 0.0, dieInACorner},
        Ending{"a crash with every power-up running", 1.0, dieWithEveryPowerUp},
        Ending{"a crash after a revival", 3.0, dieAfterARevival}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Ending, bool>>& info) {
      std::string name = std::get<1>(info.param) ? "A_" : "B_";
      for (const char* c = std::get<0>(info.param).name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

}  // namespace
