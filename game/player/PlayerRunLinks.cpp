/*
 * Passes each call on to the game controller or the tutorial, doing nothing when that pointer is
 * null.
 */
#include "game/player/PlayerRunLinks.h"

#include "game/core/GameController.h"
#include "game/player/TutorialManager.h"

void PlayerRunLinks::collidedWithObstacle(GameController* game, int typeOver) {
  if (game) game->collidedWithObstacle(typeOver);
}

void PlayerRunLinks::hideJumpPrompt(TutorialManager* tuto) {
  if (tuto && tuto->_isUpActive) tuto->TutoUp(false);
}

void PlayerRunLinks::hideDuckPrompt(TutorialManager* tuto) {
  if (tuto && tuto->_isDownActive) tuto->TutoDown(false);
}

// One flag of the three is enough: with only _isTurnLeftActive set, TutoTurn(false) is still the
// call made, not TutoLeft.
void PlayerRunLinks::hideTurnPrompt(TutorialManager* tuto) {
  if (tuto && (tuto->_isTurnActive || tuto->_isTurnLeftActive || tuto->_isTurnRightActive)) tuto->TutoTurn(false);
}

void PlayerRunLinks::tutorialGameOver(TutorialManager* tuto) {
  if (tuto) tuto->GameOver();
}
