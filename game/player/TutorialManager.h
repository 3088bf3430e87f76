#pragma once
// The on-screen lessons of the controls: tilt, jump, duck and turning at
// corners. The scene shows a prompt; the player's own action hides it (the
// jump swipe, the duck, a completed corner turn) and every hide also retires
// the tilt prompt. A lesson is learnt after a few answered prompts, and once
// every lesson is learnt (`_isTuto`) the spawn points that were held back
// start placing obstacles.
#include <array>
#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/core/component.h"

namespace engine {
class SceneObject;
}  // namespace engine

class TutorialManager : public engine::Component {
public:
  static inline TutorialManager* instance = nullptr;

  static constexpr size_t kPieceCount = 9;

  engine::SceneObject* _TutoObj = nullptr;  // the prompt holder; its animator plays the prompts
  // The prompt pieces: 0 to 2 tilt, 3 jump, 4 and 5 turn, 6 duck, 7 turn
  // left, 8 turn right.
  std::array<engine::SceneObject*, kPieceCount> _ListObj{};

  bool _isTuto = false;  // every lesson learnt

  // Lessons learnt; the scene may preset them to skip a lesson.
  bool _isNghieng = false;  // tilt
  bool _isUp = false;       // jump
  bool _isTurn = false;
  bool _isDown = false;  // duck
  bool _isTurnLeft = false;
  bool _isTurnRight = false;

  // Prompts showing. A death leaves them set, so the lessons they block stay
  // blocked until the prompt is answered again.
  bool _isNghiengActive = false;
  bool _isUpActive = false;
  bool _isTurnActive = false;
  bool _isDownActive = false;
  bool _isTurnLeftActive = false;
  bool _isTurnRightActive = false;

  // Answered prompts so far; the three turn lessons share `_numTurn`.
  int32_t _numUp = 0;
  int32_t _numTurn = 0;
  int32_t _numDown = 0;

  engine::Animator* _ani = nullptr;  // the animator of _TutoObj, taken when the manager starts

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Each lesson: true shows its prompt, false hides it and counts one
  // answer (even when it was not showing), unless the lesson is learnt or
  // another prompt that blocks it is showing.
  void TutoNghieng(bool _show);
  void TutoUp(bool _show);
  void TutoDown(bool _show);
  void TutoTurn(bool _show);
  void TutoLeft(bool _show);
  void TutoRight(bool _show);

  // The character died: every prompt goes, nothing is counted and the
  // active flags stay as they are.
  void GameOver();
};
