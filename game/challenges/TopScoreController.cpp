/*
 * Pairs this tab with the top-distance one; other() gives null while no such tab is registered.
 */
#include "game/challenges/TopScoreController.h"

#include "game/challenges/TopDistanceController.h"

void TopScoreController::awake() { instance = this; }

void TopScoreController::onDestroy() {
  if (instance == this) instance = nullptr;
}

LeaderboardTab* TopScoreController::other() const { return TopDistanceController::instance; }
