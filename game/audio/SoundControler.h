#pragma once
// The master of the game's sounds: it strings the character's, the enemies'
// and the track's sounds and the music together at the moments of a run
// (the game opens, a run starts, the character dies, is revived, the game
// pauses). The pickups' sounds are not its business: they play through a
// pause and a death.
#include "engine/core/component.h"

class BackgoundSoundControler;
class SoundEnemyController;
class SoundObstructController;
class SoundPlayerControler;

class SoundControler : public engine::Component {
public:
  static inline SoundControler* instance = nullptr;

  SoundPlayerControler* _SoundPlayer = nullptr;
  BackgoundSoundControler* _SoundBackground = nullptr;
  SoundEnemyController* _SoundEnemy = nullptr;
  SoundObstructController* _SoundObstruct = nullptr;

  // Reads the player's music and sound switches before anything plays.
  void awake() override;
  void start() override;
  void onDestroy() override;

  void OpenGame();
  void StartGame();
  void OverGame();
  void Pause(bool _isShow);
  void SaveMe();
};
