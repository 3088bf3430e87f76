#pragma once
// Fills the leaderboard panel's two tabs from the local leaderboard each
// time the panel is shown: the ten best runs by score and by distance, the
// last run's entry marked where it went in.
#include <array>

#include "engine/core/component.h"
#include "game/progress/Leaderboard.h"

namespace engine {
class SceneObject;
}

class LeaderboardController : public engine::Component {
public:
  static inline LeaderboardController* instance = nullptr;

  // Each row holds the labels Rank, Score, Distance, Coins and Date and a
  // marker New for the last run's entry.
  std::array<engine::SceneObject*, Leaderboard::kSize> _RowsScore{};
  std::array<engine::SceneObject*, Leaderboard::kSize> _RowsDistance{};
  // Shown on a tab while its board is empty.
  std::array<engine::SceneObject*, 2> _objEmpty{};

  void awake() override;
  void onDestroy() override;

  void Load();

private:
  void fill(const std::array<engine::SceneObject*, Leaderboard::kSize>& rows,
            const std::vector<Leaderboard::Entry>& board, int newPlace, engine::SceneObject* empty);
};
