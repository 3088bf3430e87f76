#include "autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/ads.h"
#include "engine/animation/animator.h"
#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics.h"
#include "engine/platform/ad_overlay_presenter.h"
#include "engine/platform/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/core/GameController.h"
#include "game/pickups/PowerupScript.h"
#include "game/pickups/PowerupsMainController.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "game/track/MapScripts.h"
#include "game/track/ObstacleScript.h"
#include "game/track/PatchesRandomizer.h"
#include "game/ui/PanelSaveMeController.h"

using engine::Physics;
using engine::RaycastHit;
using engine::SceneObject;
using engine::SwipeMotion;
using engine::Vec3;

namespace {

constexpr float kLanes[] = {-15.0f, 0.0f, 15.0f};
constexpr float kLookAhead = 260.0f;
// Frames a person takes to notice a screen and press its button.
constexpr int kButtonDelay = 30;

const MapScripts* currentPiece() {
  const PatchesRandomizer* sequencer = PatchesRandomizer::instance;
  const SceneObject* patch = sequencer ? sequencer->goCurrentPatch : nullptr;
  return patch ? patch->getComponent<MapScripts>() : nullptr;
}

// The first button on a live interface whose click calls `binding`.
engine::Button* findButton(const SceneObject& o, const std::string& binding) {
  if (!o.activeSelf()) return nullptr;
  if (engine::Button* b = o.getComponent<engine::Button>())
    if (b->enabled() && b->interactable &&
        std::find(b->onClick.begin(), b->onClick.end(), binding) != b->onClick.end())
      return b;
  for (const SceneObject* child : o.children())
    if (engine::Button* b = findButton(*child, binding)) return b;
  return nullptr;
}

}  // namespace

Autopilot::Autopilot(engine::Engine& engine, uint64_t seed)
    : engine_(engine),
      input_(*engine.service<engine::InputSystem>()),
      ui_(*engine.service<engine::UiSystem>()) {
  random_.initState(static_cast<int64_t>(seed));
}

void Autopilot::setEnabled(bool on) {
  enabled_ = on;
  if (!on) input_.script().tilt(Vec3(0.0f, 0.0f, -1.0f));
}

bool Autopilot::slip(float chance) { return random_.value() < chance; }

bool Autopilot::swipe(int motion) {
  if (!input_.script().idle()) return false;
  input_.script().swipe(static_cast<SwipeMotion>(motion));
  return true;
}

void Autopilot::tiltToward(const PlayerControler& player, float z) {
  // The character's lateral offset is minus the tilt times its gain.
  const float gain = player._SpeedFoward != 0.0f ? player._SpeedFoward : 1.0f;
  const float x = std::clamp(-z / gain, -0.95f, 0.95f);
  input_.script().tilt(Vec3(x, 0.0f, -std::sqrt(1.0f - x * x)));
}

bool Autopilot::pressButtonBoundTo(const std::string& binding) {
  for (engine::Canvas* canvas : ui_.canvases())
    if (engine::Button* b = findButton(canvas->object(), binding)) return ui_.click(&b->object(), nullptr);
  return false;
}

void Autopilot::endFrame(double) {
  if (!enabled_ || !GameController::instance || !PlayerControler::instance) return;
  if (closeAdvertisement()) return;
  const GameState& state = GameController::instance->_GameState;
  PlayerControler& player = *PlayerControler::instance;
  switch (phase_) {
    case Phase::BetweenRuns:
      if (state._GameActive && !state._IsDie) {
        phase_ = Phase::Running;
        ++runs_;
        revived_ = false;
        decided_ = nullptr;
      } else {
        betweenRuns();
      }
      break;
    case Phase::Running:
      if (state._IsDie) {
        noticeDeath(player);
      } else if (!state._GamePause) {
        running(player);
      }
      break;
    case Phase::Dying: {
      const PanelSaveMeController* saveMe = PanelSaveMeController::instance;
      if (state._GameActive && !state._IsDie) {  // revived
        phase_ = Phase::Running;
        decided_ = nullptr;
      } else if (saveMe && saveMe->_isShowSaveMe) {
        // Revive now and then, when the gems are there.
        if (!revived_ && --waitFrames_ <= 0) {
          revived_ = true;
          if (Data::_GemAll >= saveMe->_GemNumSaveMeCurrent && slip(0.5f))
            pressButtonBoundTo("GameController.SaveMe");
        }
      } else if (engine::Time::timeScale() == 0.0f) {  // the run is over
        finishRun(deathCause_);
        phase_ = Phase::BetweenRuns;
        waitFrames_ = kButtonDelay;
      }
      break;
    }
  }
}

// An advertisement on screen (a window's, which waits for its close
// control) is closed as a person would: once its close control is there,
// after a moment to find it. Nothing else is done meanwhile.
bool Autopilot::closeAdvertisement() {
  const engine::AdOverlayPresenter* presenter = engine_.service<engine::AdOverlayPresenter>();
  SceneObject* overlay = presenter ? presenter->root() : nullptr;
  if (!overlay || !engine::Ads::isOverlayUp()) {
    adWaitFrames_ = kButtonDelay;
    return false;
  }
  if (!engine::Ads::overlay().closable || --adWaitFrames_ > 0) return true;
  adWaitFrames_ = kButtonDelay;
  if (SceneObject* close = overlay->findChild("Shade/Close")) ui_.click(close, nullptr);
  return true;
}

void Autopilot::betweenRuns() {
  if (--waitFrames_ > 0) return;
  waitFrames_ = kButtonDelay;
  pressButtonBoundTo("GameController.StartGame");
}

void Autopilot::noticeDeath(PlayerControler& player) {
  phase_ = Phase::Dying;
  waitFrames_ = kButtonDelay;
  revived_ = false;
  const bool crashed = player.aPlayer1 && player.aPlayer1->getBool("Death");
  deathCause_ = crashed ? "crash" : "capture";
  const MapScripts* piece = currentPiece();
  if (crashed && piece && isCorner(piece->_MapType) && piece->_CenterObj &&
      std::abs(player.tPlayer->position().x - piece->_CenterObj->transform().position().x) < 80.0f)
    deathCause_ = "corner";
}

Autopilot::Run Autopilot::currentRun(const std::string& death) const {
  Run run;
  run.number = runs_;
  run.distance = Data::_Distance1RunCurrent;
  run.score = Data::_Score1RunCurrent;
  run.coins = Data::_CoinCurrent;
  run.gems = Data::_GemCurrent;
  run.bonuses = Data::_ItemBonusCurrent + Data::_ItemBonusScoreCurrent;
  run.death = death;
  return run;
}

bool Autopilot::runInProgress(Run* out) const {
  if (phase_ == Phase::BetweenRuns || runs_ == 0) return false;
  if (out) *out = currentRun("none");
  return true;
}

void Autopilot::finishRun(const std::string& death) {
  if (listener_) listener_(currentRun(death));
}

void Autopilot::running(PlayerControler& player) {
  const Vec3 root = player.tPlayer->position();
  takeCorner(player);
  reactToGaps(player, root);
  reactToObstacles(player, root);
  reachForPickup(player, root);
  fireGauge();
  chooseLane(player, root);
}

// A full power gauge is fired with a double tap once it has waited a moment.
void Autopilot::fireGauge() {
  const PowerupsMainController* powers = PowerupsMainController::instance;
  if (!powers || powers->_TotalPowerCoinCurrent < powers->_TotalPowerCoin || powers->isRoutineRunning("WaitUsePowerUp"))
    return;
  if (!input_.script().idle() || !slip(0.02f)) return;
  input_.script().doubleTap();
}

Autopilot::Ahead Autopilot::ahead(const PlayerControler& player, Vec3 root, float z) const {
  Ahead nearest;
  const float ground = player.fContactPointY - 4.0f;
  // Low for what is jumped, high for what is ducked under.
  for (float height : {2.0f, 13.0f}) {
    RaycastHit hit;
    const Vec3 from(root.x, ground + height, z);
    if (Physics::lineCast(from, from + Vec3(kLookAhead, 0.0f, 0.0f), player._LayerObstruct, &hit) &&
        hit.distance < nearest.distance) {
      nearest.distance = hit.distance;
      nearest.obstacle = hit.object() ? hit.object()->getComponent<ObstacleScript>() : nullptr;
    }
  }
  return nearest;
}

void Autopilot::takeCorner(PlayerControler& player) {
  if (!player._CheckTurn || player._TurnDirection != StrafeDirection::straight) return;
  const MapScripts* piece = currentPiece();
  if (!piece || (decided_ == piece && decidedX_ == piece->transform().position().x) || !input_.script().idle()) return;
  decided_ = piece;
  decidedX_ = piece->transform().position().x;
  if (slip(0.03f)) return;  // missed it
  const bool left = piece->_MapType == MapType::Ro_TL || (piece->_MapType == MapType::Ro_TT && slip(0.5f));
  swipe(static_cast<int>(left ? SwipeMotion::Left : SwipeMotion::Right));
}

void Autopilot::reactToGaps(PlayerControler& player, Vec3 root) {
  if (player.isInAir()) return;
  const float ground = player.fContactPointY - 4.0f;
  // Beyond a corner's junction there is no ground until the piece turns.
  float reach = 70.0f;
  const MapScripts* piece = currentPiece();
  if (piece && isCorner(piece->_MapType) && piece->_CenterObj && player._TurnDirection != StrafeDirection::straight)
    reach = std::min(reach, piece->_CenterObj->transform().position().x - root.x);
  if (piece && isCorner(piece->_MapType) && piece->_CenterObj && player._CheckTurn)
    reach = std::min(reach, piece->_CenterObj->transform().position().x - root.x);
  for (float d = 30.0f; d <= reach; d += 10.0f) {
    const Vec3 at(root.x + d, ground + 20.0f, root.z);
    if (!Physics::lineCast(at, at - Vec3(0.0f, 60.0f, 0.0f), player._LayerMask)) {
      swipe(static_cast<int>(SwipeMotion::Up));
      return;
    }
  }
}

void Autopilot::reactToObstacles(PlayerControler& player, Vec3 root) {
  const Ahead here = ahead(player, root, root.z);
  // Pooled obstacles come back: the same one further on is a new one.
  if (!here.obstacle || (here.obstacle == decided_ && here.obstacle->transform().position().x == decidedX_)) return;
  const float speed = std::max(player.fCurrentWalkSpeed, 150.0f);
  const bool multiLane = here.obstacle->obstacleAreaType == ElementType::MultiLaneObstacle;
  const float window = (here.obstacle->_Action == Action::Down ? 45.0f : 55.0f) + speed * 0.05f;
  if (here.distance > window) return;
  // A single-lane obstacle is steered round when a lane beside is free.
  if (!multiLane && here.obstacle->_Action != Action::Down) {
    for (float z : kLanes)
      if (std::abs(z - lane_) > 1.0f && ahead(player, root, z).distance > here.distance + 40.0f) {
        lane_ = z;
        return;
      }
  }
  if (player.isInAir() || !input_.script().idle()) return;
  decided_ = here.obstacle;
  decidedX_ = here.obstacle->transform().position().x;
  if (slip(0.02f)) return;  // too late
  swipe(static_cast<int>(here.obstacle->_Action == Action::Down ? SwipeMotion::Down : SwipeMotion::Up));
}

// Gems and bonus pickups float 16 units over the character's root, out of
// reach on foot: a jump timed to pass through them on the way up.
void Autopilot::reachForPickup(PlayerControler& player, Vec3 root) {
  const PatchesRandomizer* sequencer = PatchesRandomizer::instance;
  const SceneObject* patch = sequencer ? sequencer->goCurrentPatch : nullptr;
  if (!patch || player.isInAir() || !input_.script().idle()) return;
  const float speed = std::max(player.fCurrentWalkSpeed, 150.0f);
  for (const SceneObject* child : patch->children()) {
    if (!child->activeSelf() || !child->compareTag("Coin")) continue;
    const PowerupScript* pickup = child->getComponent<PowerupScript>();
    if (!pickup || pickup->powerupType == PowerUps::Currency || pickup->PUState != 0) continue;
    const Vec3 p = child->transform().position();
    const float d = p.x - root.x;
    if (std::abs(p.z - root.z) > 4.0f || d < 5.0f || d > 15.0f + speed * 0.2f) continue;
    swipe(static_cast<int>(SwipeMotion::Up));
    return;
  }
}

float Autopilot::coinLaneAhead(Vec3 root) const {
  const PatchesRandomizer* sequencer = PatchesRandomizer::instance;
  const SceneObject* patch = sequencer ? sequencer->goCurrentPatch : nullptr;
  if (!patch) return lane_;
  float best = 1e9f, lane = lane_;
  for (const SceneObject* child : patch->children()) {
    if (!child->activeSelf() || !child->compareTag("Coin")) continue;
    const Vec3 p = child->transform().position();
    const float d = p.x - root.x;
    if (d < 10.0f || d > 200.0f || d >= best || std::abs(p.z) > 20.0f) continue;
    best = d;
    lane = *std::min_element(std::begin(kLanes), std::end(kLanes),
                             [&](float a, float b) { return std::abs(a - p.z) < std::abs(b - p.z); });
  }
  return lane;
}

void Autopilot::chooseLane(PlayerControler& player, Vec3 root) {
  const float wanted = coinLaneAhead(root);
  // Move over for coins only into a lane clear for a good while.
  if (wanted != lane_ && ahead(player, root, wanted).distance > 150.0f) lane_ = wanted;
  if (ahead(player, root, lane_).distance < 60.0f) {
    const Ahead here = ahead(player, root, lane_);
    const bool avoidable = here.obstacle && here.obstacle->obstacleAreaType == ElementType::SingleLaneObstacle &&
                           here.obstacle->_Action != Action::Down;
    if (avoidable)
      for (float z : kLanes)
        if (ahead(player, root, z).distance > 120.0f) lane_ = z;
  }
  tiltToward(player, lane_);
}
