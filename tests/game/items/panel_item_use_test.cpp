// Using the boosts: what each one costs, when it is refused, and the head
// starts' flight through a run.
#include <array>

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "item_panel_fixture.h"

namespace items_test {
namespace {

// One row describes one boost, so a single test body can run over them all: the call that uses it,
// the run flag it sets and the stock it draws on.
struct Item {
  const char* name;
  void (*use)(PanelItemScipts&);
  bool UseItem::*flag;
  int utility;  // the utility it uses up, -1 for an ability item
};

// The order matters: rows 0 to 3 are abilities and rows 4 to 8 are utilities, and the tests below
// pick rows by index. A row inserted in the middle would silently change which boosts they use.
constexpr std::array<Item, 9> kItems{{
    {"Multiplier", [](PanelItemScipts& p) { p.UseItemMultiplier(); }, &UseItem::_Multiplier, -1},
    {"CoinMeter", [](PanelItemScipts& p) { p.UseItemCoinMeter(); }, &UseItem::_CoinMeter, -1},
    {"DoubleCoin", [](PanelItemScipts& p) { p.UseDoubleCoin(); }, &UseItem::_DoubleCoin, -1},
    {"PowerUp", [](PanelItemScipts& p) { p.UsePowerUp(); }, &UseItem::_PowerUp, -1},
    {"MegaHeadStart", [](PanelItemScipts& p) { p.UseMegaHeadStart(); }, &UseItem::_MegaHeadStart, 0},
    {"HeadStart", [](PanelItemScipts& p) { p.UseHeadStart(); }, &UseItem::_HeadStart, 1},
    {"StubleProof", [](PanelItemScipts& p) { p.UseStubleProof(); }, &UseItem::_StubleProof, 2},
    {"ShowPickups", [](PanelItemScipts& p) { p.UseShowPickups(); }, &UseItem::_ShowPickups, 3},
    {"RunMultiplier", [](PanelItemScipts& p) { p.UseRunMultiplier(); }, &UseItem::_RunMultiplier, 4},
}};

// Two of each, so that a use taking one leaves 1 and can be told from a use that empties the
// stock.
constexpr std::array<int32_t, 5> kTwoOfEach{2, 2, 2, 2, 2};
// Entry 0 belongs to no ability button; the four buttons read entries 1 to 4.
constexpr std::array<int32_t, 5> kAllAbilities{0, 1, 1, 1, 1};

class ItemUseTest : public ItemPanelTest {
protected:
  void use(const Item& item) { item.use(*panel_); }
  bool anyFlag() const {
    for (const Item& item : kItems)
      if (game_->_UseItem.*item.flag) return true;
    return false;
  }
};

TEST_F(ItemUseTest, EveryItemCostsOneGemSavedAtOnceAndOnlyOnce) {
  for (const Item& item : kItems) {
    SCOPED_TRACE(item.name);
    // Gems and stock are set afresh for each item, so the same expected numbers hold on every
    // pass.
    own(5, kTwoOfEach, kAllAbilities);
    startRun();
    use(item);
    EXPECT_TRUE(game_->_UseItem.*item.flag);
    EXPECT_EQ(Data::_GemAll, 4);
    EXPECT_EQ(panel_->_lbNumGem->text, "4");
    EXPECT_EQ(panel_->_2bNumGem->text, "4");
    std::array<int32_t, 5> left = kTwoOfEach;
    // For the head start this gives {2, 1, 2, 2, 2}; an ability item leaves all five counts at 2.
    if (item.utility >= 0) left[static_cast<size_t>(item.utility)] = 1;
    EXPECT_EQ(Data::_NumUtilities, left);
    if (item.utility >= 0) {
      EXPECT_EQ(panel_->_ListLbNumItem[static_cast<size_t>(item.utility)]->text, "1");
    }

    use(item);  // once a run
    EXPECT_EQ(Data::_GemAll, 4);
    EXPECT_EQ(Data::_NumUtilities, left);
    // The saved values are read last because these helpers overwrite the fields in Data with what
    // they load, which would spoil the field checks above.
    EXPECT_EQ(savedGems(), 4);
    EXPECT_EQ(savedUtilities(), left);
  }
}

TEST_F(ItemUseTest, WithNoGemsNothingCanBeUsedEvenWithUtilitiesOwned) {
  own(0, kTwoOfEach, kAllAbilities);
  startRun();
  for (const Item& item : kItems) use(item);
  EXPECT_FALSE(anyFlag());
  // Both head starts are among the refused items, and a refusal must not lift the character
  // either.
  EXPECT_FALSE(player_->_IsFly);
  EXPECT_EQ(Data::_GemAll, 0);
  EXPECT_EQ(savedUtilities(), kTwoOfEach);
  // The buttons stay up: a refusal for want of gems does not take an offer away.
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(ability(i)->activeSelf()) << i;
  for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(utility(i)->activeSelf()) << i;
}

TEST_F(ItemUseTest, NothingIsUsedOutsideALiveRunOrWithoutTheUtility) {
  own(5, {}, kAllAbilities);
  // Before any run, the character dead, and utilities not owned.
  for (const Item& item : kItems) use(item);
  EXPECT_FALSE(anyFlag());
  startRun();
  // Only the utility rows are tried here, since the run is live and the abilities are unlocked, so
  // those would be accepted.
  for (size_t i = 4; i < kItems.size(); ++i) use(kItems[i]);
  EXPECT_FALSE(anyFlag());
  // Now the abilities are tried as well: they are owned and there are gems, so only the death can
  // refuse them.
  game_->_GameState._IsDie = true;
  for (const Item& item : kItems) use(item);
  EXPECT_FALSE(anyFlag());
  EXPECT_EQ(savedGems(), 5);
}

TEST_F(ItemUseTest, TheTwoMultipliersExcludeEachOtherAndARefusalCostsNothing) {
  const Item& multiplier = kItems[0];
  const Item& runMultiplier = kItems[8];
  // Both orders are tried, since either multiplier has to block the other.
  for (auto [first, second] : {std::pair{multiplier, runMultiplier}, std::pair{runMultiplier, multiplier}}) {
    SCOPED_TRACE(first.name);
    own(5, {0, 0, 0, 0, 3}, kAllAbilities);
    startRun();
    use(first);
    use(second);
    EXPECT_TRUE(game_->_UseItem.*first.flag);
    EXPECT_FALSE(game_->_UseItem.*second.flag);
    EXPECT_EQ(savedGems(), 4);
    // Starting from 3, the run multiplier leaves 2 when it goes first and 3 when it is the one
    // refused.
    EXPECT_EQ(savedUtilities()[4], first.utility == 4 ? 2 : 3);
  }
}

TEST_F(ItemUseTest, AHeadStartTakesOffAtOnceAndTakesBothHeadStartButtonsAway) {
  own(3, {2, 1, 1, 0, 0});
  startRun();
  player_->_IsEvict = true;  // a chase under way
  panel_->UseHeadStart();
  EXPECT_TRUE(player_->_IsFly);
  EXPECT_FALSE(player_->_IsEvict);
  EXPECT_EQ(savedUtilities(), (std::array<int32_t, 5>{2, 0, 1, 0, 0}));
  // The mega head start's button goes too, although two are still owned, while the unrelated
  // utility 2 keeps its button.
  EXPECT_FALSE(utility(0)->activeSelf());
  EXPECT_FALSE(utility(1)->activeSelf());
  EXPECT_TRUE(utility(2)->activeSelf());
  // The pictures are numbered like the rows of kItems: 5 for the head start, 4 for the mega head
  // start.
  EXPECT_EQ(panel_->_ImgUseItem->sprite, panel_->_ImgItem[5]);  // the pop-up ends on the one used
  EXPECT_EQ(panel_->_ShowUseItem->getComponent<engine::Animator>()->nextStateName(), "UseItem");
  // The mega head start is still owned and still usable this run.
  panel_->UseMegaHeadStart();
  EXPECT_TRUE(game_->_UseItem._MegaHeadStart);
  EXPECT_EQ(panel_->_ImgUseItem->sprite, panel_->_ImgItem[4]);
  // Two boosts were used, so 3 gems become 1.
  EXPECT_EQ(savedGems(), 1);
}

TEST_F(ItemUseTest, HeadStartsFlyUntilTheirDistanceThenTheGameControllerLandsThem) {
  struct Case {
    // This refers to an element of kItems, which outlives the cases.
    const Item& item;
    int32_t landsAt;
  };
  for (const Case& c : {Case{kItems[5], 1000}, Case{kItems[4], 2500}}) {
    SCOPED_TRACE(c.item.name);
    // The stock is renewed on each pass because the single gem is spent by the use.
    own(1, {1, 1, 0, 0, 0});
    startRun();
    use(c.item);
    // One unit of distance is 4 world units, so for the head start this is x = 3996, and the
    // landing below is at x = 4000. The steps that follow let the game controller see the new
    // place, and the flight must survive them.
    runTo(c.landsAt - 1);
    steps(2);
    EXPECT_TRUE(player_->_IsFly);
    EXPECT_TRUE(game_->_UseItem.*c.item.flag);
    runTo(c.landsAt);
    steps(1);
    EXPECT_FALSE(player_->_IsFly);
    EXPECT_FALSE(game_->_UseItem.*c.item.flag);
    EXPECT_TRUE(player_->_IsUndie);  // a landing gives a moment of invulnerability
  }
}

}  // namespace
}  // namespace items_test
