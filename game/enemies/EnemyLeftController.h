#pragma once
// The leading opening flyer: flies in and flaps when the scene starts,
// fidgets while the menu shows, restarts the opening camera flight and
// brings up the start panel; when a run starts it leads the three flyers'
// pursuit and lowers its anchor.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class ClipPlayer;
class SceneObject;
}  // namespace engine

class SoundEnemyController;
class UIManager;

class EnemyLeftController : public engine::Component {
public:
  static inline EnemyLeftController* instance = nullptr;

  bool _isFlyStart = true;
  bool _isPlayGame = false;
  float timeStart = 0.0f;
  float timeAc = 5.0f;
  engine::SceneObject* _EnemyStart = nullptr;  // the anchor lifted and lowered in the pursuit
  engine::SceneObject* _CameraPath = nullptr;  // the opening camera flight
  SoundEnemyController* _SoundEnemyController = nullptr;
  UIManager* ui = nullptr;
  bool _isFlapping = true;
  float _timeStart = 0.0f;
  bool _PlayFirst = true;
  engine::ClipPlayer* _ani = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void PlayGame();
  void Reset();
  // Waits `second` seconds of game time, then shows the start panel.
  engine::Routine waitPlayPanelStart(float second);
  void SaveMe() {}  // a revival leaves the flyers as they are

private:
  void playAtSpeedOne(const char* clip);
};
