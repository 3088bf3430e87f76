#pragma once
// The flying enemy of a run: waits far behind, closes in to a fixed distance
// behind the character while its chase flag is up, for the chase time, and
// always keeps to the character's lane and, on the ground, its height.
#include "engine/core/component.h"

namespace engine {
class Animator;
class ClipPlayer;
class SceneObject;
class Transform;
}  // namespace engine

class GameController;
class PlayerControler;

class EnemyController : public engine::Component {
public:
  static inline EnemyController* instance = nullptr;

  engine::SceneObject* _EnemyObj = nullptr;  // the body, with the clip "Fly"
  engine::Transform* tEnemy = nullptr;
  engine::Transform* tPlayer = nullptr;
  GameController* _GameController = nullptr;
  PlayerControler* _PlayerController = nullptr;
  float fEnemyPositionY = 0.0f;
  float startTime = 0.0f;
  float fChaseTime = 5.0f;
  float _MoveSpeed = 20.0f;
  float _FowarSpeed = 20.0f;
  float _DistanceVissible = 10.0f;
  engine::ClipPlayer* _ani = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void PlayGame();
  void PullPlayer();
  void setChaseTimeStart();

private:
  void playFly();
  // The state machine in the enemy's children ("Empty", "EPullPlayer").
  engine::Animator* childAnimator() const;
};
