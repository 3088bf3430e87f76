/*
 * Lays coins and pickups ahead of the character while a run goes on. StartGame resets the
 * counters, fills the stock of arrangements and starts a routine that calls placeNextGroup when
 * the character's x passes _PosInitCoin. That turns the progress into a fraction of the current or
 * next piece, draws a kind and has generateElements place a pickup or a coin row, with line casts
 * judging each spot. Single elements are borrowed from ObjectPool, while prepared arrangements are
 * kept here and reused once inactive. The CheckPointsMain path lengths must match the pieces in
 * play, as they turn distances into fractions.
 */
#include "game/track/ElementsGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_time.h"
#include "engine/core/random_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/GameController.h"
#include "game/pickups/PowerupScript.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/CurrencyTypeScript.h"
#include "game/track/DestroyModelCoin.h"
#include "game/track/MapScripts.h"
#include "game/track/ObjectPool.h"
#include "game/track/ObstacleScript.h"
#include "game/track/PatchesRandomizer.h"

using engine::Physics;
using engine::Random;
using engine::RaycastHit;
using engine::SceneObject;
using engine::Vec3;

namespace {

MapType mapTypeOf(const SceneObject* patch) {
  const MapScripts* map = patch ? patch->getComponent<MapScripts>() : nullptr;
  return map ? map->_MapType : MapType::None;
}

const SceneObject* centerOf(const SceneObject* patch) {
  const MapScripts* map = patch ? patch->getComponent<MapScripts>() : nullptr;
  return map ? map->_CenterObj : nullptr;
}

// An obstacle that counts against coins: anything but one to duck under.
bool blocks(const RaycastHit& hit) {
  const SceneObject* o = hit.object();
  const ObstacleScript* obstacle = o ? o->getComponent<ObstacleScript>() : nullptr;
  return obstacle && obstacle->_Action != Action::Down;
}

}  // namespace

void ElementsGenerator::awake() { instance = this; }

// Only the registered generator clears the pointer, so one that has taken over since stays
// reachable.
void ElementsGenerator::onDestroy() {
  if (instance == this) instance = nullptr;
}

void ElementsGenerator::start() {
  _PosPlayerCurrentPatch = _PosInitCoin;
  const engine::Time::TimeOfDay now = engine::Time::localTimeOfDay();
  Random::initState(static_cast<int64_t>(now.hour) * now.minute * now.second);
  hCheckPointsMain = CheckPointsMain::instance;
  _PatchsRandomizer = PatchesRandomizer::instance;
  _ObjectPool = ObjectPool::instance;
  _PlayerController = PlayerControler::instance;
  _GameController = GameController::instance;
}

void ElementsGenerator::StartGame() {
  // Both counters mark the same spot, the one that triggers the next group: _PosInitCoin in world
  // x, which keeps growing, and _PosPlayerCurrentPatch as a distance along the current piece,
  // which is wrapped at its end.
  _PosInitCoin = 200.0f;
  _PosPlayerCurrentPatch = 200.0f;
  prepareStock();
  // Arrangements still lying out from an earlier run are hidden, since placeArrangement reuses
  // inactive roots only.
  for (SceneObject* arrangement : scene().findObjectsWithTag("ModelCoin")) arrangement->setActive(false);
  isStart = true;
  // One placement routine a run: the last run's goes with it.
  stopRoutine("generation");
  startRoutine("generation", generation());
}

// Looks once a frame and places at most one group, so a character several steps ahead of the
// counter is caught up with over several frames. A pause or a missing piece merely delays the
// group, as the counters move only when one is placed.
engine::Routine ElementsGenerator::generation() {
  for (;;) {
    const bool paused = _GameController && _GameController->_GameState._GamePause;
    const bool trackReady = hCheckPointsMain && _ObjectPool && _PatchsRandomizer && _PatchsRandomizer->goCurrentPatch;
    if (!paused && trackReady && _PlayerController && _PlayerController->tPlayer &&
        _PlayerController->tPlayer->position().x > _PosInitCoin)
      placeNextGroup();
    co_await engine::NextFrame{};
  }
}

void ElementsGenerator::placeNextGroup() {
  isStart = true;
  // With the counter at 200 and a lead of 100, d is 300. On a piece 1000 long that is 0.3 of the
  // current piece; on one 250 long, with an active next piece of 500, it is (300 - 250) / 500 =
  // 0.1 of the next.
  const float L = PatchesRandomizer::firstPathLength(_PatchsRandomizer->goCurrentPatch);
  const float d = _PosPlayerCurrentPatch + _DistanceInitCoinWithPlayer;
  float location;
  SceneObject* next = _PatchsRandomizer->goNextPatch;
  if (next && next->activeSelf() && d > L) {
    isStart = false;
    location = (d - L) / PatchesRandomizer::firstPathLength(next);
  } else {
    location = d / L;
  }
  // isStart goes in by reference: a coin row that runs over the end of the current piece sets it
  // to false, which is why it is set to true again for each group.
  generateElements(getRandomElement(), location, isStart);

  const bool coinMeter = _GameController && _GameController->_UseItem._CoinMeter;
  // c is a percentage off the spacing: with the ability at 2 it is 10, and a step of 600 becomes
  // 540, so groups come closer together.
  const float c = coinMeter ? 5.0f * static_cast<float>(Data::_ValueAbilities[2]) : 0.0f;
  const float step = _CoinDistanceInit - c * _CoinDistanceInit / 100.0f;
  _PosInitCoin += step;
  _PosPlayerCurrentPatch += step;
  // One step may pass two ends. From 900, a step of 600 gives 1500; with lengths of 1000 and 400
  // this becomes 500, then 100 on the piece after the next.
  if (_PosPlayerCurrentPatch > CheckPointsMain::fPathLength) {
    _PosPlayerCurrentPatch -= CheckPointsMain::fPathLength;
    if (_PosPlayerCurrentPatch > CheckPointsMain::fNextPathLength)
      _PosPlayerCurrentPatch -= CheckPointsMain::fNextPathLength;
  }
}

// A largest-scaled-random draw among the first kinds of the pool: with
// weights 10 and 5 the first wins three times in four, not two in three.
int ElementsGenerator::getRandomElement() {
  // Kind 0 is also the answer when no score rises above zero, for instance when no kind has a
  // weight.
  int best = 0;
  float bestScore = 0.0f;
  const bool showPickups = _GameController && _GameController->_UseItem._ShowPickups;
  for (int i = 0; i < _NumPowerUp; ++i) {
    const PowerupScript* pickup = kindScript(i);
    float w = pickup ? static_cast<float>(pickup->frequency) : 0.0f;
    // Kind 1 alone gains from the item: a weight of 10 counts as 12.
    if (i == 1 && showPickups) w = w + w * 20.0f / 100.0f;
    const float score = w * Random::value();
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

const engine::Template* ElementsGenerator::kindAt(int i) const {
  if (!_ObjectPool || i < 0 || static_cast<size_t>(i) >= _ObjectPool->objectTemplates.size()) return nullptr;
  return _ObjectPool->objectTemplates[static_cast<size_t>(i)];
}

// The PowerupScript of pool kind i, read from a sample copy of the kind (a
// template is only a recipe: its fields can be read from a copy alone).
const PowerupScript* ElementsGenerator::kindScript(int i) {
  const engine::Template* kind = kindAt(i);
  if (!kind) return nullptr;
  const size_t k = static_cast<size_t>(i);
  // kindSampled_ is kept apart from the scripts because null is a valid result: a kind without a
  // PowerupScript is sampled once, not again at each draw.
  if (kindSampled_.size() <= k) {
    kindSampled_.resize(k + 1, false);
    kindScripts_.resize(k + 1, nullptr);
  }
  if (!kindSampled_[k]) {
    if (!kindSamples_) {
      kindSamples_ = scene().createObject("Pickup kinds", &object());
      kindSamples_->setActive(false);
    }
    SceneObject* sample = scene().instantiate(*kind, kindSamples_);
    sample->setName(kind->name() + " (kind)");
    kindScripts_[k] = sample->getComponent<PowerupScript>();
    kindSampled_[k] = true;
  }
  return kindScripts_[k];
}

// Either call also overwrites WaypointAngle in CheckPointsMain. The location is a fraction of the
// chosen piece, so it must be converted when a row moves from one piece to the other.
Vec3 ElementsGenerator::pointAt(float location, bool onCurrent) {
  return onCurrent ? hCheckPointsMain->getCurrentWSPointBasedOnPercent(location)
                   : hCheckPointsMain->getNextWSPointBasedOnPercent(location);
}

// Draw 0 is the +z lane, 1 the -z lane and 2 the centre; a pickup ignores it. A kind without a
// PowerupScript is laid as a coin row.
void ElementsGenerator::generateElements(int elementNumber, float fLocation, bool& bStartPatch) {
  const float D = std::abs(_PlayerController->_DistanceForwardMax);
  const int lane = Random::range(0, 3);
  const float laneOffset = lane == 0 ? D : lane == 1 ? -D : 0.0f;
  const PowerupScript* kind = kindScript(elementNumber);
  if (kind && kind->powerupType != PowerUps::Currency) placePickup(elementNumber, fLocation, bStartPatch);
  else placeCoinRow(elementNumber, fLocation, bStartPatch, laneOffset, D);
}

// The height casts start from, also for spots on the next piece; getHitInfo reaches from 100 above
// it to 500 below, which leaves room for pieces at other heights.
float ElementsGenerator::currentPatchY() const {
  const SceneObject* patch = _PatchsRandomizer->goCurrentPatch;
  return patch ? patch->transform().position().y : 0.0f;
}

void ElementsGenerator::placePickup(int elementNumber, float fLocation, bool bStartPatch) {
  const Vec3 p = pointAt(fLocation, bStartPatch);
  // Without ground under the point, or with a blocking obstacle up to 60 ahead or 90 behind, the
  // group is skipped and the next try comes a full step later.
  const RaycastHit ground = getHitInfo(Vec3(p.x, currentPatchY(), p.z));
  if (!ground.collider) return;
  if (getHitObstruct(Vec3(p.x, ground.point.y + 4.0f, p.z), 60.0f) != 0) return;
  instantiateElement(elementNumber, Vec3(p.x, ground.point.y + 20.0f, p.z), ground.normal);
}

// Walks the path one coin at a time, r being the coins left including this one. A blocked spot
// still uses up its coin and its distance, so the row keeps its spacing and leaves a gap. Once
// turnMode is set it holds for the rest of the row.
void ElementsGenerator::placeCoinRow(int elementNumber, float fLocation, bool& bStartPatch, float laneOffset, float D) {
  const int n = Random::range(15, 30);
  bool turnMode = false;
  bool arrangement = true;
  float cx = 0.0f;
  // Read once from the current piece and kept for the whole row, even after the row has moved on
  // to the next piece.
  const MapType type = mapTypeOf(_PatchsRandomizer->goCurrentPatch);
  for (int r = n; r >= 1; --r) {
    const Vec3 p = pointAt(fLocation, bStartPatch);
    const RaycastHit hitA = getHitInfo(p);
    // A dead-end wall within 80 ahead means that the path point is near a corner, where going
    // straight on would lead off the track.
    const bool deadEnd = getHitNodeDie(p, 80.0f);
    if (!turnMode && deadEnd && hitA.collider) {
      turnMode = true;
      if (const SceneObject* c = centerOf(_PatchsRandomizer->goCurrentPatch)) cx = c->transform().position().x;
      else if (const SceneObject* c2 = centerOf(_PatchsRandomizer->goNextPatch)) cx = c2->transform().position().x;
    }

    // In turn mode, progress along x becomes distance along z. With the centre at 500, path points
    // at 480 and 490 give z 10 and 20 for a left corner, and -10 and -20 for a right one.
    float x, z;
    if (turnMode) {
      // The row runs from the corner's centre out along its side branch.
      if (type == MapType::Ro_TL) z = p.x - cx + 30.0f;
      else if (type == MapType::Ro_TR || type == MapType::Ro_TT) z = cx - p.x - 30.0f;
      else z = p.z;
      // The same x for the whole branch, on the near side of the centre: 485 for a centre at 500
      // and an offset of 15. The offset's sign tells left from right, hence the absolute value.
      x = cx - std::abs(laneOffset);
    } else {
      // Before a corner the row keeps to the lane on the side it turns to.
      if (type == MapType::Ro_TL) laneOffset = D;
      else if (type == MapType::Ro_TR || type == MapType::Ro_TT) laneOffset = -D;
      x = p.x;
      z = p.z + laneOffset;
    }

    // hitA is the ground under the path's centre line, hitB the ground under the coin's own spot,
    // which sets its height and tilt.
    const RaycastHit hitB = getHitInfo(Vec3(x, currentPatchY(), z));
    const float y = hitB.point.y + 4.0f;
    const int obstruct = getHitObstruct(Vec3(x, y, z), 40.0f);
    if (obstruct == 0) {
      // In turn mode the centre line no longer shows where the coin lies, so its ground is not
      // asked for.
      if (turnMode || hitA.collider) instantiateElement(elementNumber, Vec3(x, y, z), hitB.normal);
    } else if (obstruct == 1 && arrangement) {
      const size_t which = r >= 8 ? 0 : r >= 4 ? 1 : 2;
      if (which < _ListCoinModel.size() && _ListCoinModel[which])
        placeArrangement(*_ListCoinModel[which], Vec3(x, y, z));
      // One try a row, whether or not an arrangement was laid; later blocked spots stay empty.
      arrangement = false;
    }

    fLocation += _CoinDisBetween / (bStartPatch ? CheckPointsMain::fPathLength : CheckPointsMain::fNextPathLength);
    if (fLocation >= 1.0f) {
      // The excess is a share of the old piece and must be rescaled: 1.02 on a piece of 1000 is 20
      // units over, which is 0.04 of a next piece of 500.
      fLocation = (fLocation - 1.0f) * CheckPointsMain::fPathLength / CheckPointsMain::fNextPathLength;
      bStartPatch = false;
    }
  }
}

// What a run places is made as it starts, not in the middle of it, where
// each first copy cost one frame hundreds of allocations: a sample of every
// pickup kind and two of each prepared arrangement, put by (a run seldom has
// two of one arrangement out at once, and not more; a third would be built
// when it does).
void ElementsGenerator::prepareStock() {
  constexpr long kEachArrangement = 2;
  for (int i = 0; i < _NumPowerUp; ++i) kindScript(i);
  for (const engine::Template* kind : _ListCoinModel) {
    if (!kind) continue;
    // Arrangements kept from earlier runs count, so a new run only tops up the stock.
    const long have = std::count_if(arrangements_.begin(), arrangements_.end(),
                                    [kind](const Arrangement& a) { return a.kind == kind; });
    for (long n = have; n < kEachArrangement; ++n)
      if (SceneObject* root = buildArrangement(*kind, Vec3())) root->setActive(false);
  }
}

// Takes the first inactive arrangement built from this very template, matched by address, and
// builds another when all are out. Coins are put back before the root is shown, so none appears
// where it was last caught.
void ElementsGenerator::placeArrangement(const engine::Template& kind, Vec3 at) {
  for (Arrangement& a : arrangements_) {
    if (a.kind != &kind || a.root->activeSelf()) continue;
    for (SceneObject* coin : a.root->children()) bringBack(*coin, a.coins);
    a.root->transform().setPosition(at);
    a.root->transform().setRotation(engine::Quat::identity());
    a.root->setActive(true);
    return;
  }
  buildArrangement(kind, at);
}

SceneObject* ElementsGenerator::buildArrangement(const engine::Template& kind, Vec3 at) {
  SceneObject* root = scene().instantiate(kind, at, engine::Quat::identity());
  // Kept only when it tells us of its end (its clean-up component).
  if (!root || !root->getComponent<DestroyModelCoin>()) return nullptr;
  Arrangement made{&kind, root, {}};
  // The places must be read now, straight after the copy is made, while the coins still lie as
  // authored. Only direct children are recorded.
  for (SceneObject* coin : root->children())
    made.coins.push_back({coin->name(), coin->transform().localPosition(), coin->transform().localScale()});
  arrangements_.push_back(std::move(made));
  return root;
}

// A coin back where its arrangement was authored, uncaught and shown.
void ElementsGenerator::bringBack(SceneObject& coin, const std::vector<CoinPlace>& places) {
  // Matched by name, so coin names must be unique within an arrangement; a coin with no record is
  // left as it is.
  for (const CoinPlace& place : places) {
    if (place.name != coin.name()) continue;
    coin.transform().setLocalPosition(place.position);
    coin.transform().setLocalScale(place.scale);
    if (auto* script = coin.getComponent<PowerupScript>()) script->initPowerupScript();
    coin.setActive(true);
    return;
  }
}

// DestroyModelCoin calls this as its object goes, so that placeArrangement never touches a root
// that no longer exists.
void ElementsGenerator::forgetArrangement(const SceneObject* root) {
  std::erase_if(arrangements_, [root](const Arrangement& a) { return a.root == root; });
}

// A miss shows as a null collider in the result.
RaycastHit ElementsGenerator::getHitInfo(Vec3 pos) const {
  RaycastHit hit;
  Physics::lineCast(pos + Vec3(0.0f, 100.0f, 0.0f), pos + Vec3(0.0f, -500.0f, 0.0f), layerMask, &hit);
  return hit;
}

bool ElementsGenerator::getHitNodeDie(Vec3 pos, float reach) const {
  return Physics::lineCast(pos + Vec3(0.0f, 5.0f, 0.0f), pos + Vec3(reach, 5.0f, 0.0f), _NodeDieLayerMask);
}

// Returns 1 for a blocking obstacle ahead, -1 for one behind, 0 for a free spot. Ahead is tested
// first and wins when both are there. The reach behind is 30 longer: 40 ahead means 70 behind.
int ElementsGenerator::getHitObstruct(Vec3 pos, float reach) const {
  const Vec3 s = pos + Vec3(0.0f, -2.0f, 0.0f);
  RaycastHit hit;
  if (Physics::lineCast(s, pos + Vec3(reach, -2.0f, 0.0f), _ObstructLayerMask, &hit) && blocks(hit)) return 1;
  if (Physics::lineCast(s, pos + Vec3(-30.0f - reach, -2.0f, 0.0f), _ObstructLayerMask, &hit) && blocks(hit)) return -1;
  return 0;
}

SceneObject* ElementsGenerator::instantiateElement(int elementNumber, Vec3 position, Vec3 normal) {
  const engine::Template* kind = kindAt(elementNumber);
  SceneObject* element = kind ? _ObjectPool->GetObjectForType(kind->name(), true) : nullptr;
  if (!element) {
    // The stock of this kind is all out on the track: nothing is placed.
    if (!reportedEmpty_) {
      engine::Debug::log("pool empty: no " + (kind ? kind->name() : std::string("kind")) + " placed");
      reportedEmpty_ = true;
    }
    return nullptr;
  }
  element->transform().setUp(normal);
  element->transform().setPosition(position);
  if (element->name().find("Currency") != std::string::npos) dressCoin(*element);
  if (PowerupScript* pickup = element->getComponent<PowerupScript>()) pickup->initPowerupScript();
  // The parent is the current piece even when the element lies on the next. Children follow their
  // piece, so coins on a current corner's side branch swing round with it.
  element->setParent(_PatchsRandomizer->goCurrentPatch);
  return element;
}

void ElementsGenerator::dressCoin(SceneObject& coin) {
  // A copy comes back from the pool with the look it had last time: every
  // coin starts ordinary.
  if (CurrencyTypeScript* currency = coin.getComponent<CurrencyTypeScript>()) {
    setLook(*currency, 0);
    currency->_CurrencyType = CurrencyType::Ordinary;
    const bool doubleCoinItem = _GameController && _GameController->_UseItem._DoubleCoin;
    // With the item and its ability at 3 the run must reach 2250 - 750 = 1500, without the item
    // 2500. From there on one coin in four is double.
    const int64_t threshold = doubleCoinItem ? 2250 - 250 * static_cast<int64_t>(Data::_ValueAbilities[3]) : 2500;
    if (Data::_Distance1RunCurrent >= threshold && Random::range(0, 4) == 0) {
      setLook(*currency, 1);
      currency->_CurrencyType = CurrencyType::Double;
    }
  }
  coin.transform().setLocalEulerAngles(Vec3(0.0f, static_cast<float>(Random::range(0, 360)), 0.0f));
}

// Without a renderer or a listed material the look stays as it is; the caller sets the coin's type
// regardless.
void ElementsGenerator::setLook(CurrencyTypeScript& currency, size_t look) {
  if (currency._MeshRenderer && look < currency._ListMaterial.size())
    currency._MeshRenderer->setMaterial(currency._ListMaterial[look]);
}
