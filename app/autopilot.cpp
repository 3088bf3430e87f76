#include "autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/ads.h"
#include "engine/animation/animator.h"
#include "engine/core/game_time.h"
#include "engine/core/layers.h"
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
#include "game/player/TutorialManager.h"
#include "game/progress/Data.h"
#include "game/track/CheckPointsMain.h"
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
// Where roadside enemies are looked for: casts across the track and both
// roadsides, every 20 units from 40 to 180 ahead.
constexpr float kEnemySightFrom = 40.0f;
constexpr float kEnemySight = 180.0f;
constexpr float kEnemySightStep = 20.0f;
constexpr float kEnemySightSide = 50.0f;
// Nearer than this to the lane's line, an enemy's body meets the character's.
constexpr float kEnemyReach = 16.0f;
// Frames a person takes to notice a screen and press its button.
constexpr int kButtonDelay = 30;
// Frames a person takes to read a tutorial prompt and answer it.
constexpr int kPromptDelay = 20;
// A death this soon after a deliberate slip is put down to the slip.
constexpr double kSlipBlame = 3.0;
// An obstacle farther than this from the character at a crash did not cause it.
constexpr float kKillerReach = 40.0f;
constexpr float kFallenBelow = -40.0f;
// The lateral move eases in within a few steps: a lane beside is reached in
// about 40 units at full speed, so steering round needs this much room.
constexpr float kSteerRoom = 70.0f;
constexpr float kSteerWindow = 160.0f;
// The tutorial's prompt pieces: 3 is the jump's, 6 the duck's.
constexpr size_t kJumpPrompt = 3, kDuckPrompt = 6;

const MapScripts* currentPiece() {
  const PatchesRandomizer* sequencer = PatchesRandomizer::instance;
  const SceneObject* patch = sequencer ? sequencer->goCurrentPatch : nullptr;
  return patch ? patch->getComponent<MapScripts>() : nullptr;
}

// The first button on a live interface whose click calls `binding`.
engine::Button* findButton(const SceneObject& o, const std::string& binding) {
  if (!o.activeSelf()) return nullptr;
  if (engine::Button* b = o.getComponent<engine::Button>())
    if (b->enabled() && b->interactable && std::find(b->onClick.begin(), b->onClick.end(), binding) != b->onClick.end())
      return b;
  for (const SceneObject* child : o.children())
    if (engine::Button* b = findButton(*child, binding)) return b;
  return nullptr;
}

// The box round some points of the track ahead, a unit wider on each side,
// between two heights: where a batch of casts among those points looks.
struct ReachBox {
  Vec3 lo, hi;
  ReachBox(float bottom, float top) : lo(1e30f, bottom, 1e30f), hi(-1e30f, top, -1e30f) {}
  void add(Vec3 p) {
    lo = Vec3(std::min(lo.x, p.x - 1.0f), lo.y, std::min(lo.z, p.z - 1.0f));
    hi = Vec3(std::max(hi.x, p.x + 1.0f), hi.y, std::max(hi.z, p.z + 1.0f));
  }
};

}  // namespace

Autopilot::Autopilot(engine::Engine& engine, uint64_t seed)
    : engine_(engine), input_(*engine.service<engine::InputSystem>()), ui_(*engine.service<engine::UiSystem>()) {
  random_.initState(static_cast<int64_t>(seed));
}

void Autopilot::setEnabled(bool on) {
  enabled_ = on;
  if (!on) input_.script().tilt(Vec3(0.0f, 0.0f, -1.0f));
}

bool Autopilot::chance(float p) { return random_.value() < p; }

bool Autopilot::mistake(float p) {
  if (!chance(p) || !slips_) return false;
  lastMistake_ = engine::Time::time();
  return true;
}

bool Autopilot::swipe(int motion) {
  if (!input_.script().idle()) return false;
  input_.script().swipe(static_cast<SwipeMotion>(motion));
  return true;
}

void Autopilot::tiltToward(const PlayerControler& player, float offset) {
  // The character's lateral offset is minus the tilt times its gain.
  const float gain = player._SpeedFoward != 0.0f ? player._SpeedFoward : 1.0f;
  const float x = std::clamp(-offset / gain, -0.95f, 0.95f);
  input_.script().tilt(Vec3(x, 0.0f, -std::sqrt(1.0f - x * x)));
}

bool Autopilot::pressButtonBoundTo(const std::string& binding) {
  for (engine::Canvas* canvas : ui_.canvases())
    if (engine::Button* b = findButton(canvas->object(), binding)) return tap(&b->object());
  return false;
}

// A finger's tap on the button's place, through the input: the press, and
// the release (which clicks it) the frame after.
bool Autopilot::tap(SceneObject* button) {
  if (!input_.script().idle()) return false;
  const auto at = ui_.tapPoint(button, nullptr);
  if (!at) return false;
  input_.script().press(*at);
  input_.script().release();
  return true;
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
        cornerDecided_ = obstacleDecided_ = nullptr;
        lastMistake_ = -1e9;
        lane_ = 0.0f;
        corners_ = 0;
        turning_ = false;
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
        cornerDecided_ = obstacleDecided_ = nullptr;
      } else if (saveMe && saveMe->_isShowSaveMe) {
        // Revive now and then, when the gems are there.
        if (!revived_ && --waitFrames_ <= 0) {
          revived_ = true;
          if (Data::_GemAll >= saveMe->_GemNumSaveMeCurrent && chance(0.5f))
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
  // The overlay's flag first: it is down nearly always, and finding the
  // presenter among the services is a search.
  const engine::AdOverlayPresenter* presenter =
      engine::Ads::isOverlayUp() ? engine_.service<engine::AdOverlayPresenter>() : nullptr;
  SceneObject* overlay = presenter ? presenter->root() : nullptr;
  if (!overlay) {
    adWaitFrames_ = kButtonDelay;
    return false;
  }
  if (!engine::Ads::overlay().closable || --adWaitFrames_ > 0) return true;
  adWaitFrames_ = kButtonDelay;
  if (SceneObject* close = overlay->findChild("Shade/Close")) tap(close);
  return true;
}

void Autopilot::betweenRuns() {
  if (--waitFrames_ > 0) return;
  waitFrames_ = kButtonDelay;
  pressButtonBoundTo("GameController.StartGame");
}

void Autopilot::noticeDeath(PlayerControler& player) {
  phase_ = Phase::Dying;
  deathAfterSlip_ = engine::Time::time() - lastMistake_ < kSlipBlame;
  waitFrames_ = kButtonDelay;
  revived_ = false;
  const bool crashed = player.aPlayer1 && player.aPlayer1->getBool("Death");
  deathCause_ = crashed ? "crash" : "capture";
  const MapScripts* piece = currentPiece();
  if (crashed && piece && isCorner(piece->_MapType) && piece->_CenterObj &&
      std::abs(player.tPlayer->position().x - piece->_CenterObj->transform().position().x) < 80.0f)
    deathCause_ = "corner";
  killer_ = crashed ? killerNear(player.tPlayer->position()) : "FlyingEnemy";
  if (killer_.empty() && deathCause_ == "corner") killer_ = "DeadEnd";
  // Fallen off the ground, well below any gap's fall.
  if (killer_.empty() && player.tPlayer->position().y < kFallenBelow) killer_ = "Fall";
}

// The kind of the obstacle nearest the character as it dies: the name of the
// object without the builder's number ("Fall_03", "Roadside_Enemy_02",
// "Track_Door_01").
std::string Autopilot::killerNear(engine::Vec3 at) const {
  engine::Scene* scene = engine_.scene();
  if (!scene) return "";
  const engine::SceneObject* nearest = nullptr;
  float best = kKillerReach;
  for (const engine::SceneObject* o : scene->findObjectsWithTag("Obstruct")) {
    const float d = engine::distance(o->transform().position(), at);
    if (o->activeInHierarchy() && d < best) {
      best = d;
      nearest = o;
    }
  }
  if (!nearest) return "";
  // A part of something placed on the track (a door's leaf, a board) is
  // named by the thing it belongs to.
  for (const engine::SceneObject* o = nearest; o; o = o->parent())
    if (o->name().rfind("Track_", 0) == 0 || o->name().rfind("Roadside_", 0) == 0) nearest = o;
  std::string kind = nearest->name();
  const size_t cut = kind.find_last_not_of("0123456789");
  if (cut != std::string::npos && cut + 1 < kind.size() && kind[cut] == '_') kind.erase(cut);
  return kind;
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
  run.corners = corners_;
  run.slip = death != "none" && deathAfterSlip_;
  if (death != "none") run.killer = killer_;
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
  // A turn holds the character still; when it lets go, the corner is behind.
  if (turning_ && !player._IsStafe) ++corners_;
  turning_ = player._IsStafe;
  if (CheckPointsMain::instance) view_.update(player, *CheckPointsMain::instance);
  if (view_.empty()) return;
  looks_.forget();  // a new frame: the lanes are looked at afresh
  offsetNow_ = view_.offsetOf(player.tPlayer->position());
  takeCorner(player);
  reactToGaps(player);
  reactToObstacles(player);
  followPrompts(player);
  reachForPickup(player);
  fireGauge();
  chooseLane(player);
}

// A full power gauge is fired with a double tap once it has waited a moment.
void Autopilot::fireGauge() {
  const PowerupsMainController* powers = PowerupsMainController::instance;
  if (!powers || powers->_TotalPowerCoinCurrent < powers->_TotalPowerCoin || powers->isRoutineRunning("WaitUsePowerUp"))
    return;
  if (!input_.script().idle() || !chance(0.02f)) return;
  input_.script().doubleTap();
}

Autopilot::Ahead Autopilot::ahead(const PlayerControler& player, float offset) const {
  return aheadWithin(player, offset, kLookAhead);
}

// Casts along the lane, piece by piece of the path, low for what is jumped
// and high for what is ducked under. Nothing moves while the autopilot
// decides, so each lane is cast once a frame however often it is asked
// (again only when asked to look farther than it was).
Autopilot::Ahead Autopilot::aheadWithin(const PlayerControler& player, float offset, float reach) const {
  if (const Ahead* seen = looks_.find(offset, reach)) return *seen;
  const Ahead nearest = castAhead(player, offset, reach);
  looks_.remember(offset, reach, nearest);
  return nearest;
}

// A shorter reach stops both rows of casts sooner: a hit in a piece
// starting at or beyond it lies at least that far, and every piece before
// is cast as the whole look casts it, so what is nearer is found the same.
Autopilot::Ahead Autopilot::castAhead(const PlayerControler& player, float offset, float reach) const {
  Ahead nearest;
  const float ground = player.fContactPointY - 4.0f;
  constexpr float kPiece = 40.0f, kLow = 2.0f, kHigh = 13.0f;
  reach = std::min(reach, kLookAhead);
  // The lane's points, and the obstacles near them gathered once for all
  // its casts: only those of the pieces within reach.
  constexpr int kPoints = static_cast<int>((kLookAhead + kPiece - 1.0f) / kPiece) + 1;
  std::array<Vec3, kPoints> points;
  int pieces = 0;
  while (pieces + 1 < kPoints && static_cast<float>(pieces) * kPiece < reach) ++pieces;
  ReachBox box(ground + kLow - 1.0f, ground + kHigh + 1.0f);
  for (int i = 0; i <= pieces; ++i) {
    points[static_cast<size_t>(i)] = view_.at(static_cast<float>(i) * kPiece, offset);
    box.add(points[static_cast<size_t>(i)]);
  }
  laneColliders_.gather(box.lo, box.hi, player._LayerObstruct);
  for (float height : {kLow, kHigh}) {
    int i = 0;
    for (float d = 0.0f; d < reach && d < nearest.distance; d += kPiece, ++i) {
      Vec3 from = points[static_cast<size_t>(i)], to = points[static_cast<size_t>(i) + 1];
      from.y = to.y = ground + height;
      RaycastHit hit;
      if (laneColliders_.lineCast(from, to, player._LayerObstruct, &hit)) {
        if (d + hit.distance < nearest.distance) {
          nearest.distance = d + hit.distance;
          nearest.obstacle = hit.object() ? hit.object()->getComponent<ObstacleScript>() : nullptr;
        }
        break;
      }
    }
  }
  return nearest;
}

// The distance a jump carries the character: 36 steps at the jump's speed.
float Autopilot::jumpLength(const PlayerControler& player) const {
  const float speed = std::max(player.fCurrentWalkSpeed, 150.0f);
  return (speed + 50.0f) * 0.72f;
}

float Autopilot::landingDistance(const PlayerControler& player) const {
  if (!player.bInAir) return 0.0f;
  float v = player.fCurrentUpwardVelocity, h = player.fCurrentHeight;
  const float ground = player.bGroundhit ? player.fContactPointY : player.fCurrentHeight - 100.0f;
  constexpr float kStep = 0.02f;
  int steps = 0;
  while (h >= ground && steps < 200) {
    v = std::clamp(v - 50.0f * kStep, -player.fJumpPush, player.fJumpPush);
    h += v * (kStep / 0.1f);
    ++steps;
  }
  return static_cast<float>(steps) * player.fCurrentForwardSpeed;
}

float Autopilot::nearestCornerPivot(const PlayerControler& player) const {
  const MapScripts* piece = currentPiece();
  if (!piece || !isCorner(piece->_MapType) || !piece->_CenterObj || player._TurnDirection != StrafeDirection::straight)
    return 1e9f;
  const float d = piece->_CenterObj->transform().position().x - player.tPlayer->position().x;
  return d > -20.0f ? d : 1e9f;
}

bool Autopilot::jumpIsClear(const PlayerControler& player) const {
  const float span = jumpLength(player) + 60.0f;
  if (ahead(player, offsetNow()).distance < span || nearestCornerPivot(player) < span) return false;
  const Vec3 landing = view_.at(jumpLength(player), offsetNow());
  const float ground = player.fContactPointY - 4.0f;
  return Physics::lineCast(Vec3(landing.x, ground + 20.0f, landing.z), Vec3(landing.x, ground - 40.0f, landing.z),
                           player._LayerMask);
}

void Autopilot::takeCorner(PlayerControler& player) {
  if (!player._CheckTurn || player._TurnDirection != StrafeDirection::straight) return;
  const MapScripts* piece = currentPiece();
  if (!piece || (cornerDecided_ == piece && cornerX_ == piece->transform().position().x) || !input_.script().idle())
    return;
  cornerDecided_ = piece;
  cornerX_ = piece->transform().position().x;
  if (mistake(0.03f)) return;  // missed it
  const bool left = piece->_MapType == MapType::Ro_TL || (piece->_MapType == MapType::Ro_TT && chance(0.5f));
  swipe(static_cast<int>(left ? SwipeMotion::Left : SwipeMotion::Right));
}

void Autopilot::reactToGaps(PlayerControler& player) {
  // A gap is only ever answered with a swipe, which waits for the hand to
  // be free: until then there is nothing to look for.
  if (player.isInAir() || !input_.script().idle()) return;
  const float ground = player.fContactPointY - 4.0f;
  // Beyond a corner's junction there is no ground until the piece turns.
  float reach = 70.0f;
  const MapScripts* piece = currentPiece();
  if (piece && isCorner(piece->_MapType) && piece->_CenterObj &&
      (player._TurnDirection != StrafeDirection::straight || player._CheckTurn))
    reach = std::min(reach, piece->_CenterObj->transform().position().x - player.tPlayer->position().x);
  const float offset = offsetNow();
  constexpr float kFirst = 30.0f, kEvery = 10.0f;
  if (reach < kFirst) return;
  // The ground under all the probes, gathered once.
  constexpr int kProbes = static_cast<int>((70.0f - kFirst) / kEvery) + 1;
  std::array<Vec3, kProbes> probes;
  int count = 0;
  ReachBox box(ground - 41.0f, ground + 21.0f);
  for (float d = kFirst; d <= reach && count < kProbes; d += kEvery) {
    probes[static_cast<size_t>(count)] = view_.at(d, offset);
    box.add(probes[static_cast<size_t>(count++)]);
  }
  probeColliders_.gather(box.lo, box.hi, player._LayerMask);
  for (int i = 0; i < count; ++i) {
    Vec3 at = probes[static_cast<size_t>(i)];
    at.y = ground + 20.0f;
    if (!probeColliders_.lineCast(at, at - Vec3(0.0f, 60.0f, 0.0f), player._LayerMask)) {
      swipe(static_cast<int>(SwipeMotion::Up));
      return;
    }
  }
}

// A single-lane obstacle is steered round while there is room and a lane
// beside stays clear past it.
bool Autopilot::steerRound(const PlayerControler& player, const ObstacleScript& obstacle, float distance) {
  if (obstacle.obstacleAreaType != ElementType::SingleLaneObstacle || distance < kSteerRoom) return false;
  const float here = offsetNow();
  float best = 0.0f, bestClear = 0.0f;
  bool found = false;
  for (float lane : kLanes) {
    if (std::abs(lane - here) < 5.0f) continue;
    const float clear = ahead(player, lane).distance;
    if (clear > distance + 60.0f && (!found || std::abs(lane - here) < std::abs(best - here) ||
                                     (std::abs(lane - here) == std::abs(best - here) && clear > bestClear))) {
      best = lane;
      bestClear = clear;
      found = true;
    }
  }
  if (found) lane_ = best;
  return found;
}

// How far reactToObstacles must look along the character's lane to act as
// it would on the whole look: anything at or beyond this is neither steered
// round nor jumped or ducked yet. That is past where steering round is
// decided and, with a move free to make, past the widest window for it (in
// the air, where the move waits for the landing, that far past the
// landing). Written so that a figure that is not a number looks all the way.
float Autopilot::obstacleSight(const PlayerControler& player) const {
  if (!input_.script().idle()) return kSteerWindow + 1.0f;
  const float speed = std::max(player.fCurrentWalkSpeed, 150.0f);
  float widest = 55.0f + speed * 0.05f;
  if (player.isInAir()) widest += landingDistance(player);
  return widest < kLookAhead ? std::max(kSteerWindow, widest) + 1.0f : kLookAhead;
}

void Autopilot::reactToObstacles(PlayerControler& player) {
  const float offset = offsetNow();
  const Ahead here = aheadWithin(player, offset, obstacleSight(player));
  if (!here.obstacle) return;
  const float x = here.obstacle->transform().position().x;
  // Pooled obstacles come back: the same one further on is a new one.
  const bool known = here.obstacle == obstacleDecided_ && x == obstacleX_;
  const float speed = std::max(player.fCurrentWalkSpeed, 150.0f);
  // Steering round is decided early; it is checked again until the lane is left.
  if (here.distance <= kSteerWindow && steerRound(player, *here.obstacle, here.distance)) return;
  // What must be steered round is never jumped: it stands higher than a jump.
  if (known || here.obstacle->_Action == Action::Turn) return;
  const float window = (here.obstacle->_Action == Action::Down ? 45.0f : 55.0f) + speed * 0.05f;
  if (!input_.script().idle()) return;
  if (player.isInAir()) {
    // Something in one lane, still farther than steering round is
    // decided, waits: a long jump (over a gap) would otherwise queue a jump
    // over it, and coming down from that second jump the character meets
    // whatever stands a jump's length behind it still in the air.
    if (here.obstacle->obstacleAreaType == ElementType::SingleLaneObstacle && here.distance > kSteerWindow) return;
    // The move is queued and played on landing: swiped only when the
    // landing comes within its window.
    const float landing = landingDistance(player);
    if (here.distance < landing || here.distance - landing > window) return;
  } else if (here.distance > window) {
    return;
  }
  obstacleDecided_ = here.obstacle;
  obstacleX_ = x;
  if (mistake(0.02f)) return;  // too late
  swipe(static_cast<int>(here.obstacle->_Action == Action::Down ? SwipeMotion::Down : SwipeMotion::Up));
}

// The tutorial's jump and duck prompts are answered as a newcomer answers
// them, once read, when the way allows the move.
void Autopilot::followPrompts(PlayerControler& player) {
  const TutorialManager* tutorial = TutorialManager::instance;
  auto showing = [tutorial](size_t piece) {
    const SceneObject* o = tutorial ? tutorial->_ListObj[piece] : nullptr;
    return o && o->activeInHierarchy();
  };
  const bool jump = showing(kJumpPrompt), duck = showing(kDuckPrompt);
  if (!jump && !duck) {
    promptFrames_ = 0;
    return;
  }
  if (++promptFrames_ < kPromptDelay || player.isInAir() || !input_.script().idle()) return;
  if (jump && jumpIsClear(player)) swipe(static_cast<int>(SwipeMotion::Up));
  else if (duck && ahead(player, offsetNow()).distance > 120.0f) swipe(static_cast<int>(SwipeMotion::Down));
}

// Gems and bonus pickups float 16 units over the character's root, out of
// reach on foot: a jump timed to pass through them on the way up, when it
// lands clear.
void Autopilot::reachForPickup(PlayerControler& player) {
  const PatchesRandomizer* sequencer = PatchesRandomizer::instance;
  const SceneObject* patch = sequencer ? sequencer->goCurrentPatch : nullptr;
  if (!patch || player.isInAir() || player.bInDuck || !input_.script().idle()) return;
  const float speed = std::max(player.fCurrentWalkSpeed, 150.0f);
  const float offset = offsetNow();
  for (const SceneObject* child : patch->children()) {
    if (!child->activeSelf() || !child->compareTag("Coin")) continue;
    const PowerupScript* pickup = child->getComponent<PowerupScript>();
    if (!pickup || pickup->powerupType == PowerUps::Currency || pickup->PUState != 0) continue;
    const Vec3 p = child->transform().position();
    const int sample = view_.nearest(p);
    const float d = view_.alongOf(p, sample);
    if (std::abs(view_.offsetOf(p, sample) - offset) > 4.0f || d < 5.0f || d > 15.0f + speed * 0.2f) continue;
    if (jumpIsClear(player)) swipe(static_cast<int>(SwipeMotion::Up));
    return;
  }
}

float Autopilot::coinLaneAhead() const {
  const PatchesRandomizer* sequencer = PatchesRandomizer::instance;
  const SceneObject* patch = sequencer ? sequencer->goCurrentPatch : nullptr;
  if (!patch) return lane_;
  float best = 1e9f, lane = lane_;
  for (const SceneObject* child : patch->children()) {
    if (!child->activeSelf() || !child->compareTag("Coin")) continue;
    const Vec3 p = child->transform().position();
    const int sample = view_.nearest(p);
    const float d = view_.alongOf(p, sample);
    if (d < 10.0f || d > 200.0f || d >= best) continue;
    const float offset = view_.offsetOf(p, sample);
    if (std::abs(offset) > 20.0f) continue;
    best = d;
    lane = *std::min_element(std::begin(kLanes), std::end(kLanes),
                             [&](float a, float b) { return std::abs(a - offset) < std::abs(b - offset); });
  }
  return lane;
}

// A roadside enemy coming at the track, seen by casts across the track and
// its roadsides a little ahead: the offset from the path where it is, or
// nothing.
std::optional<float> Autopilot::enemyAhead(const PlayerControler& player) const {
  const float ground = player.fContactPointY - 4.0f;
  const engine::LayerMask enemyLayer = engine::Layers::mask({"Enemy"});
  // The enemies over the whole stretch looked at, gathered once.
  constexpr int kSights = static_cast<int>((kEnemySight - kEnemySightFrom) / kEnemySightStep) + 1;
  std::array<Vec3, kSights> lefts, rights;
  int count = 0;
  ReachBox box(ground + 5.0f, ground + 7.0f);
  for (float d = kEnemySightFrom; d <= kEnemySight && count < kSights; d += kEnemySightStep, ++count) {
    lefts[static_cast<size_t>(count)] = view_.at(d, kEnemySightSide);
    rights[static_cast<size_t>(count)] = view_.at(d, -kEnemySightSide);
    box.add(lefts[static_cast<size_t>(count)]);
    box.add(rights[static_cast<size_t>(count)]);
  }
  probeColliders_.gather(box.lo, box.hi, enemyLayer);
  // Every cast lies inside the box and tries only what was gathered there.
  if (probeColliders_.size() == 0) return std::nullopt;
  for (int i = 0; i < count; ++i) {
    Vec3 left = lefts[static_cast<size_t>(i)], right = rights[static_cast<size_t>(i)];
    left.y = right.y = ground + 6.0f;
    RaycastHit hit;
    if (probeColliders_.lineCast(left, right, enemyLayer, &hit)) return view_.offsetOf(hit.point);
  }
  return std::nullopt;
}

void Autopilot::chooseLane(PlayerControler& player) {
  // Each lane here is asked only whether it is clear for some distance or
  // blocked within one, so it is looked along just past that.
  constexpr float kClearFor = 150.0f, kBlockedWithin = 120.0f, kClearSight = 160.0f;
  const float wanted = coinLaneAhead();
  // Move over for coins only into a lane clear for a good while.
  if (wanted != lane_ && aheadWithin(player, wanted, kClearSight).distance > kClearFor) lane_ = wanted;
  // A lane with something ahead that cannot be jumped or ducked is left for a clear one.
  const Ahead there = aheadWithin(player, lane_, kBlockedWithin);
  if (there.distance < kBlockedWithin && there.obstacle && there.obstacle->_Action == Action::Turn)
    for (float lane : kLanes)
      if (aheadWithin(player, lane, kClearSight).distance > kClearFor) lane_ = lane;
  // An enemy that has run into the lane ahead is given the lane farthest from it.
  if (const std::optional<float> enemy = enemyAhead(player); enemy && std::abs(lane_ - *enemy) < kEnemyReach) {
    const float away = *enemy > 0.0f ? kLanes[0] : kLanes[2];
    if (aheadWithin(player, away, kClearSight).distance > kBlockedWithin) lane_ = away;
  }
  tiltToward(player, lane_);
}
