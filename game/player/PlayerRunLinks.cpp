#include "game/player/PlayerRunLinks.h"

#include "game/core/GameController.h"
#include "game/player/TutorialManager.h"

void PlayerRunLinks::collidedWithObstacle(GameController* game, int typeOver) {
  if (game) game->collidedWithObstacle(typeOver);
}

// The tutorial's prompts (TutoUp, TutoDown, TutoTurn, GameOver and the flags
// that say which prompt shows) are wired here with the tutorial itself; until
// it has them no prompt ever shows, so there is nothing to hide.
void PlayerRunLinks::hideJumpPrompt(TutorialManager* /*tuto*/) {}

void PlayerRunLinks::hideDuckPrompt(TutorialManager* /*tuto*/) {}

void PlayerRunLinks::hideTurnPrompt(TutorialManager* /*tuto*/) {}

void PlayerRunLinks::tutorialGameOver(TutorialManager* /*tuto*/) {}
