#pragma once
// Lays out what the character picks up: every _CoinDistanceInit units of
// progress one group a little ahead, either a row of coins along a lane or
// a single pickup on the centre line, each spot tested with line casts so
// that coins lie on the ground, skip obstacles and follow corners.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/template.h"
#include "engine/math/vec3.h"
#include "engine/physics/raycast_hit.h"

class CheckPointsMain;
class CurrencyTypeScript;
class GameController;
class ObjectPool;
class PatchesRandomizer;
class PlayerControler;
class PowerupScript;

class ElementsGenerator : public engine::Component {
public:
  static inline ElementsGenerator* instance = nullptr;

  // Prepared arrangements: [0] for 8 or more coins left in the row, [1] for
  // 4 to 7, [2] for 3 or fewer.
  std::vector<const engine::Template*> _ListCoinModel;
  engine::LayerMask layerMask;           // ground
  engine::LayerMask _ObstructLayerMask;  // obstacles
  engine::LayerMask _NodeDieLayerMask;   // corners' dead-end walls
  int32_t _NumPowerUp = 3;
  float _CoinDistanceInit = 600.0f;
  float _CoinDisBetween = 10.0f;
  float _DistanceInitCoinWithPlayer = 100.0f;
  float _PosInitCoin = 200.0f;
  float _PosPlayerCurrentPatch = 0.0f;
  bool isStart = true;
  CheckPointsMain* hCheckPointsMain = nullptr;
  PatchesRandomizer* _PatchsRandomizer = nullptr;
  ObjectPool* _ObjectPool = nullptr;
  PlayerControler* _PlayerController = nullptr;
  GameController* _GameController = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void StartGame();
  int getRandomElement();
  void generateElements(int elementNumber, float fLocation, bool& bStartPatch);
  engine::RaycastHit getHitInfo(engine::Vec3 pos) const;
  bool getHitNodeDie(engine::Vec3 pos, float reach) const;
  int getHitObstruct(engine::Vec3 pos, float reach) const;
  engine::SceneObject* instantiateElement(int elementNumber, engine::Vec3 position, engine::Vec3 normal);

private:
  engine::Routine generation();
  void placeNextGroup();
  const engine::Template* kindAt(int i) const;
  const PowerupScript* kindScript(int i);
  engine::Vec3 pointAt(float location, bool onCurrent);
  float currentPatchY() const;
  void placePickup(int elementNumber, float fLocation, bool bStartPatch);
  void placeCoinRow(int elementNumber, float fLocation, bool& bStartPatch, float laneOffset, float D);
  void dressCoin(engine::SceneObject& coin);
  static void setLook(CurrencyTypeScript& currency, size_t look);

  // One sample of each pickup kind, made on first use under a holder that
  // stays inactive (so a sample never wakes up on the track, in the physics
  // world or in a search by tag); the kind's weight and type are read from it.
  // Prepared coin arrangements, kept when the character has passed them (or
  // a run ends) and placed again: built afresh from their templates, each
  // cost the heap hundreds of allocations. Each coin's authored place and
  // size comes back with it, as it flew off to the counter when caught.
  struct CoinPlace {
    std::string name;
    engine::Vec3 position, scale;
  };
  struct Arrangement {
    const engine::Template* kind;
    engine::SceneObject* root;
    std::vector<CoinPlace> coins;
  };
  std::vector<Arrangement> arrangements_;
  void prepareStock();
  void placeArrangement(const engine::Template& kind, engine::Vec3 at);
  // A new arrangement at `at`, kept in the stock; null when its template
  // cannot tell the stock of its end.
  engine::SceneObject* buildArrangement(const engine::Template& kind, engine::Vec3 at);
  static void bringBack(engine::SceneObject& coin, const std::vector<CoinPlace>& places);

public:
  // An arrangement destroyed after all (its track cleared) is no longer kept.
  void forgetArrangement(const engine::SceneObject* root);

private:
  engine::SceneObject* kindSamples_ = nullptr;
  std::vector<const PowerupScript*> kindScripts_;
  std::vector<bool> kindSampled_;
  bool reportedEmpty_ = false;  // an empty stock is logged once
};
