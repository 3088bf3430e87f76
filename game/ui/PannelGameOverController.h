#pragma once
// The game-over summary: the run's score, distance, coins, gems and
// multiplier, two bars against the best run, and the new-item badges.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Label;
class SceneObject;
class ScrollBar;
}  // namespace engine

class GameController;

class PannelGameOverController : public engine::Component {
public:
  static inline PannelGameOverController* instance = nullptr;

  std::array<engine::ScrollBar*, 2> _ScrollBar{};  // score, distance against the bests
  std::array<engine::Label*, 5> _lbText{};         // score, distance, coins, gems, multiplier
  std::array<engine::SceneObject*, 2> _imgNew{};   // challenge badge, store badge
  GameController* _GameController = nullptr;
  int32_t count = 0;                               // the panel's loads, 0 to 4, wrapping
  engine::Label* _lbBest = nullptr;                // "BEST " and the best score, beside the run's
  engine::Label* _lbChallengeNew = nullptr;        // the challenge badge's count of rewards waiting
  engine::SceneObject* _objLeaderboard = nullptr;  // where the run went on the leaderboard, if it did
  engine::Label* _lbLeaderboard = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void Load();
  void HideStoreNew();
  void HideChallengeNew();

private:
  // _Multiplier with the run's multiplier item or utility, as the run scored.
  int32_t runMultiplier() const;
  // Shows or hides the store badge, here and on the menu, by the store's counts.
  void loadStoreBadge();
  // "New best!" or the run's place on the leaderboard; hidden when it stayed out.
  void showLeaderboardPlace();
  // A panel that lacks one of its widgets leaves that one out.
  void setBar(size_t i, float size);
  void setText(size_t i, const std::string& text);
  void showBadge(size_t i, bool on);
};
