/*
 * Declares a leaderboard tab that tells LeaderboardTab its counterpart through other() and is
 * itself found through instance.
 */
#pragma once
// The leaderboard's top-distance tab.
#include "game/challenges/LeaderboardTab.h"

class TopDistanceController : public LeaderboardTab {
public:
  static inline TopDistanceController* instance = nullptr;

  void awake() override;
  void onDestroy() override;

protected:
  LeaderboardTab* other() const override;
};
