/*
 * A LeaderboardTab whose awake and onDestroy maintain instance, and whose other() yields the
 * opposite tab.
 */
#pragma once
// The leaderboard's top-score tab.
#include "game/challenges/LeaderboardTab.h"

class TopScoreController : public LeaderboardTab {
public:
  static inline TopScoreController* instance = nullptr;

  void awake() override;
  void onDestroy() override;

protected:
  LeaderboardTab* other() const override;
};
