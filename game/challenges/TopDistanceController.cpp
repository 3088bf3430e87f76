/*
 * Publishes the live tab in instance; a tab destroyed after a newer one awoke leaves that pointer
 * alone.
 */
#include "game/challenges/TopDistanceController.h"

#include "game/challenges/TopScoreController.h"

void TopDistanceController::awake() { instance = this; }

void TopDistanceController::onDestroy() {
  if (instance == this) instance = nullptr;
}

LeaderboardTab* TopDistanceController::other() const { return TopScoreController::instance; }
