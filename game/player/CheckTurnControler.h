#pragma once
// The turn trigger of a corner piece (its box collider is the piece's
// MapScripts._CheckTurnCollider): leaving it turns the piece about its pivot
// by _angleChange degrees a frame, or crashes the character when no turn
// (or the wrong one) was chosen.
#include "engine/core/component.h"

class GameController;
class MapScripts;
class PatchesRandomizer;
class PlayerControler;
class TutorialManager;

class CheckTurnControler : public engine::Component {
public:
  static inline CheckTurnControler* instance = nullptr;

  PatchesRandomizer* _PatchRandom = nullptr;
  PlayerControler* player = nullptr;
  bool _IsRotation = false;
  float _angleChange = 20.0f;  // degrees a frame; one that divides 90 ends square
  float _angleCount = 0.0f;
  GameController* _GameController = nullptr;
  TutorialManager* _Tuto = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

private:
  // The descriptor of the piece the character is on.
  MapScripts* currentMap() const;
};
