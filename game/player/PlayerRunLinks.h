#pragma once
// The calls the character, its probes and the turn triggers make into the
// game controller's death and into the tutorial's prompts, gathered in one
// place: a death always goes through here, and the prompts are hidden from
// here once the tutorial's operations exist.
class GameController;
class TutorialManager;

class PlayerRunLinks {
public:
  // The character has died: 1 a crash, 2 caught by the flying enemy.
  static void collidedWithObstacle(GameController* game, int typeOver);
  // The jump prompt, if it shows, goes (a jump was swiped).
  static void hideJumpPrompt(TutorialManager* tuto);
  // The duck prompt, if it shows, goes (the character ducked).
  static void hideDuckPrompt(TutorialManager* tuto);
  // The turn prompt, if any turn prompt shows, goes (a corner was turned).
  static void hideTurnPrompt(TutorialManager* tuto);
  // Every prompt goes (the character died).
  static void tutorialGameOver(TutorialManager* tuto);
};
