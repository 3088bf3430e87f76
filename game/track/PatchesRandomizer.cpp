#include "game/track/PatchesRandomizer.h"

#include "engine/core/debug.h"
#include "engine/core/random_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/render_settings.h"
#include "engine/storage/store.h"
#include "engine/storage/store_transaction.h"
#include "engine/ui/label.h"
#include "game/core/GameController.h"
#include "game/player/CheckTurnControler.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/ElementsGenerator.h"
#include "game/track/InitStructControler.h"
#include "game/track/MapScripts.h"
#include "game/track/ObjectPool.h"
#include "game/track/PathLineDrawer.h"

using engine::Debug;
using engine::Random;
using engine::SceneObject;
using engine::Vec3;

namespace {

int32_t mapIndex(const SceneObject* patch) {
  const MapScripts* map = patch->getComponent<MapScripts>();
  return map ? map->Index : -1;
}

void placeAt(SceneObject* patch, Vec3 position) {
  patch->setActive(true);
  patch->transform().setPosition(position);
  patch->transform().setEulerAngles(Vec3());
}

const PathLineDrawer* firstPath(const SceneObject* o) {
  if (const PathLineDrawer* path = o->getComponent<PathLineDrawer>()) return path;
  for (const SceneObject* child : o->children())
    if (const PathLineDrawer* path = firstPath(child)) return path;
  return nullptr;
}

// The desert's purchase, and which of the two the runs use (0 the trail, 1
// the desert).
constexpr const char* kEnvUnlockKey = "EnvUnlock";
constexpr const char* kEnvInUseKey = "EnvInUse";

}  // namespace

void PatchesRandomizer::awake() {
  instance = this;
  retiring_.reserve(512);  // more than a piece has children
}

void PatchesRandomizer::onDestroy() {
  if (instance == this) instance = nullptr;
}

float PatchesRandomizer::firstPathLength(SceneObject* patch) {
  const PathLineDrawer* path = patch ? firstPath(patch) : nullptr;
  return path ? path->fPathLength : 0.0f;
}

void PatchesRandomizer::start() {
  Data::LoadMoney();
  engine::Store::setInt("Env", 1);
  // "Env" is written at every start and tells nothing: the purchase keeps
  // its own keys, so a restart finds the desert still bought and in use.
  ispatchtrue = !envBUnlocked() || engine::Store::getInt(kEnvInUseKey, 1) == 0;
  showEnvControls();
  activeNumber() = 0;
  fPreviousTotalDistance = 0.0f;
  elementsGen = ElementsGenerator::instance;
  _GameController = GameController::instance;
  hCheckPointsMain = CheckPointsMain::instance;
  makeCopies(patchesTemplates, _MapParent, _ListMapObj);
  makeCopies(patchesTemplates2, _MapParent2, _ListMapObj2);
  InitMapStartGame();
}

// The coins a piece holds at most while the character runs it: a row of
// up to 30 every 600 units along pieces of at most 1400 (the coins of a
// row that runs on into the next piece stay with this one).
constexpr size_t kCoinsOnAPiece = 96;

void PatchesRandomizer::makeCopies(const std::vector<const engine::Template*>& templates, SceneObject* parent,
                                   std::vector<SceneObject*>& list) {
  list.reserve(templates.size());
  for (const engine::Template* t : templates) {
    if (!t) continue;
    SceneObject* copy = scene().instantiate(*t);
    copy->reserveChildren(kCoinsOnAPiece);
    copy->setActive(false);
    list.push_back(copy);
    copy->setParent(parent);
  }
}

int32_t& PatchesRandomizer::activeNumber() { return ispatchtrue ? indexMap : indexMap2; }

std::vector<SceneObject*>& PatchesRandomizer::activeList() { return ispatchtrue ? _ListMapObj : _ListMapObj2; }

SceneObject* PatchesRandomizer::findFree(int32_t k) {
  for (SceneObject* patch : activeList())
    if (!patch->activeSelf() && mapIndex(patch) == k) return patch;
  return nullptr;
}

SceneObject* PatchesRandomizer::getNextPatch() {
  if (goNextPatch) goNextPatch->setActive(true);
  return goNextPatch;
}

void PatchesRandomizer::InitMapStartGame() {
  activeNumber() = 0;
  repeatPatch = true;
  ObjectPool* pool = ObjectPool::instance;
  if (pool) {
    for (SceneObject* coin : scene().findObjectsWithTag("Coin")) pool->PoolObject(coin);
    for (SceneObject* obstacle : scene().findObjectsWithTag("Obstruct")) pool->PoolObject(obstacle);
  }
  for (SceneObject* patch : {goPreviousPatch, goCurrentPatch, goNextPatch})
    if (patch) patch->setActive(false);
  for (SceneObject* patch : _ListMapObj) clearPiece(patch);
  for (SceneObject* patch : _ListMapObj2) clearPiece(patch);
  fPreviousTotalDistance = 0.0f;
  fPatchDistanceRandomNext = 0.0f;
  fPatchDistanceStartCurrent = 0.0f;
  instantiateStartPatch();
  // The game controller may start a run before this component's first frame.
  if (!hCheckPointsMain) hCheckPointsMain = CheckPointsMain::instance;
  if (!hCheckPointsMain) return;
  hCheckPointsMain->setChildGroups();
  hCheckPointsMain->SetCurrentPatchCPs();
  hCheckPointsMain->SetNextPatchCPs();
}

// A piece laid again in a new run is as it was the first time: the coins a
// hidden piece (the one after a corner) still holds go back to the pool, its
// spawn points are armed and its turn trigger is not half-way through a turn.
void PatchesRandomizer::clearPiece(SceneObject* patch) {
  retiring_.assign(patch->children().begin(), patch->children().end());
  for (SceneObject* child : retiring_)
    if (child->compareTag("Coin") && ObjectPool::instance) ObjectPool::instance->PoolObject(child);
  for (InitStructControler* point : patch->getComponentsInChildren<InitStructControler>(true))
    point->_IsInstance = false;
  for (CheckTurnControler* turn : patch->getComponentsInChildren<CheckTurnControler>(true)) {
    turn->_IsRotation = false;
    turn->_angleCount = 0.0f;
  }
}

void PatchesRandomizer::instantiateStartPatch() {
  activeNumber() = 0;
  if (SceneObject* start = findFree(0)) {
    placeAt(start, Vec3());
    goCurrentPatch = start;
    logPlaced(*start, "at index number");
  }
  fPatchDistanceRandomNext = firstPathLength(goCurrentPatch);
  goPreviousPatch = nullptr;

  if (ispatchtrue) {
    const int count = static_cast<int>(patchesTemplates.size());
    indexMap = Random::range(1, count - 1) + 1;
  } else {
    indexMap2 = indexMap2 + 1;
  }
  const int32_t k = activeNumber();
  Debug::log("index == " + std::to_string(k));
  if (SceneObject* next = findFree(k)) {
    placeAt(next, Vec3(fPatchDistanceRandomNext, 0.0f, 0.0f));
    goNextPatch = next;
    MapScripts* map = next->getComponent<MapScripts>();
    if (map && isCorner(map->_MapType) && map->_CheckTurnCollider) map->_CheckTurnCollider->setEnabled(true);
  }
}

void PatchesRandomizer::createNewPatch() {
  goPreviousPatch = goCurrentPatch;
  goCurrentPatch = goNextPatch;
  int32_t& k = activeNumber();
  Debug::log("index = " + std::to_string(k));
  if (k % 7 == 0) {
    if (repeatPatch) {
      Debug::log("true");
      repeatPatch = false;
      k -= 7;
    } else {
      Debug::log("False");
      if (!materialname.empty()) {
        const int sky = Random::range(0, static_cast<int>(materialname.size()));
        if (engine::RenderSettings* settings = engine::RenderSettings::current())
          settings->setSkybox(materialname[static_cast<size_t>(sky)]);
      }
      k = 7 * Random::range(0, 6);
      repeatPatch = true;
    }
  }
  instantiateNextPatch(k);
  if (!hCheckPointsMain) hCheckPointsMain = CheckPointsMain::instance;
  if (hCheckPointsMain) hCheckPointsMain->setChildGroups();
  fPreviousTotalDistance += CheckPointsMain::fPathLength;
}

// "NAME<what>NAME (SceneObject)", written into a line kept from piece to
// piece: the names are too long for a string without the heap, and a piece
// is placed every few seconds of play.
void PatchesRandomizer::logPlaced(const SceneObject& patch, std::string_view what) {
  logLine_.clear();
  logLine_.append(patch.name()).append(what).append(patch.name()).append(" (SceneObject)");
  Debug::log(logLine_);
}

void PatchesRandomizer::instantiateNextPatch(int32_t& k) {
  k += 1;
  Debug::log("index === " + std::to_string(k));
  for (SceneObject* patch : activeList()) {
    if (patch->activeSelf() || mapIndex(patch) != k) continue;
    const MapScripts* map = patch->getComponent<MapScripts>();
    const float y = map && map->_Finish ? map->_Finish->position().y : 0.0f;
    placeAt(patch, Vec3(fPatchDistanceRandomNext, y, 0.0f));
    goNextPatch = patch;
    logPlaced(*patch, "next at index number");
  }
}

// Retiring the piece behind the character, every frame.
void PatchesRandomizer::update() {
  if (_GameController && _GameController->_GameState._GamePause) return;
  const PlayerControler* player = PlayerControler::instance;
  if (!player || !player->tPlayer || !goPreviousPatch) return;
  if (player->tPlayer->position().x <= fPatchDistanceStartCurrent + 600.0f) return;
  if (goPreviousPatch->activeInHierarchy()) {
    // Its coins go back to the pool first. Only its own children can be
    // coins whose parent it is, so the search stays within the piece.
    retiring_.assign(goPreviousPatch->children().begin(), goPreviousPatch->children().end());
    for (SceneObject* child : retiring_)
      if (child->compareTag("Coin") && child->activeInHierarchy() && ObjectPool::instance)
        ObjectPool::instance->PoolObject(child);
  }
  goPreviousPatch->setActive(false);
}

void PatchesRandomizer::setPatchCurentWhenTurn(const std::string& CheckPointName) {
  if (hCheckPointsMain) hCheckPointsMain->setChildGroups(CheckPointName);
  fPatchDistanceStartCurrent += firstPathLength(goCurrentPatch);
}

bool PatchesRandomizer::envBUnlocked() { return engine::Store::getInt(kEnvUnlockKey, 0) == 1; }

// Once the desert is bought the player may go back to the trail and out
// again, as often as they like; the next run starts where they chose.
void PatchesRandomizer::chooseEnv(int env) {
  if (env != 0 && env != 1) return;
  if (env == 1 && !envBUnlocked()) return;
  engine::Store::setInt(kEnvInUseKey, env);
  ispatchtrue = env == 0;
  showEnvControls();
}

void PatchesRandomizer::showEnvControls() {
  const bool unlocked = envBUnlocked();
  if (envHide && unlocked) envHide->setActive(false);
  if (envChoose) envChoose->setActive(unlocked);
  if (lbEnvInUse) lbEnvInUse->text = ispatchtrue ? "Now running: Forest Trail" : "Now running: Desert Canyon";
}

// The worlds' panel's close, and the not-enough panel's OK back to it.
void PatchesRandomizer::envClose() {
  if (insufficientCoinPanel && insufficientCoinPanel->activeSelf()) insufficientCoinPanel->setActive(false);
  else if (envPanel) envPanel->setActive(false);
}

void PatchesRandomizer::EnvPanel() {
  if (envPanel) envPanel->setActive(true);
}

void PatchesRandomizer::changeEnv() {
  if (Data::_CoinAll >= 7000) {
    engine::StoreTransaction action;  // the bank and the environment's switch are saved together
    Data::SaveMoney();
    engine::Store::setInt("Env", 1);
    engine::Store::setInt(kEnvUnlockKey, 1);
    engine::Store::setInt(kEnvInUseKey, 1);
    action.commit();
    if (envPanel) envPanel->setActive(true);
    ispatchtrue = false;
    if (envHide) envHide->setActive(false);
    showEnvControls();
  } else if (insufficientCoinPanel) {
    insufficientCoinPanel->setActive(true);
  }
}
