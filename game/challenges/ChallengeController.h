#pragma once
// The nineteen lifetime challenges. Each is evaluated against the lifetime
// totals and best runs when a run ends (the ability ones after an ability
// purchase), goes open -> achieved -> collected, one way and saved, and pays
// a permanent +1 on the score multiplier when the player collects it. The
// panel shows each one's progress bar, its medal and its collect button.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Image;
class Label;
class SceneObject;
class ScrollBar;
}  // namespace engine

class ChallengeController : public engine::Component {
public:
  static constexpr size_t kCount = 19;
  static inline ChallengeController* instance = nullptr;

  std::vector<std::string> _Sprite;                // medal looks; 1, 3, 5, 7 are the collected ones
  std::array<engine::Image*, kCount> _Icon{};      // each challenge's medal
  engine::SceneObject* _imgSumCollect = nullptr;   // badge: rewards wait to be collected
  engine::Label* _lbSumCollect = nullptr;          // how many
  engine::SceneObject* _PopupCongation = nullptr;  // shown after collecting
  std::array<engine::SceneObject*, kCount> _btnCollect{};
  std::array<engine::Image*, kCount> _Collect{};        // highlight until collected
  std::array<engine::ScrollBar*, kCount> _ScrollBar{};  // progress, 0 to 1
  // Not among the challenges' own fields: the pages the nineteen rows are
  // laid out on, one shown at a time.
  std::vector<engine::SceneObject*> _Pages;

  void awake() override;
  void onDestroy() override;

  // The checks, by index 0 to 18 (1, 3, 12 and 15 are never met). Each sets
  // its bar, then answers whether its goal is met.
  bool MarathonMan();
  bool Oztraveler();
  bool BigTime();
  bool AroundTheWorld();
  bool RocketChange();
  bool SteadyBankroll();
  bool WellRound();
  bool MillionMan();
  bool BreakingAMill();
  bool AreYouSerious();
  bool Millionaire();
  bool MillionMMarch();
  bool OzMastery();
  bool ReallyImpressive();
  bool Miles_1001000();
  bool AGreatMan();
  bool Billionaire();
  bool TrulyPowerful();
  bool Impossible();

  // The end of a run: the lifetime challenges not yet achieved, then saved.
  void OverGame();
  // The two ability challenges; the purchase that calls it saves the record.
  void Upgrade();
  // The panel is shown: badge, collect buttons, bars and collected medals.
  void Load();
  void ShowIconCollect(int index);
  void CollectLegendary(int index);
  void HidePopupCongation();
  void btnBack();
  void ShowPage(int page);

  // A bar's size: value / goal in single precision, clamped to 0..1.
  static float barSize(int64_t value, int64_t goal);
  // Whether the challenge can ever be achieved (1, 3, 12 and 15 cannot).
  static bool reachable(size_t index);

private:
  // Sets the bar of `index` to value / goal and answers value > goal.
  bool reach(size_t index, int64_t value, int64_t goal);
  // The abilities at `level` or more, as a share of all five, on the bar.
  bool abilitiesAt(size_t index, int32_t level);
  bool check(size_t index);
  void achieveOpen(std::span<const size_t> indices);
  void showSumCollect();
  void setBar(size_t index, float size);
};
