// The character selection screen and the game scene's characters, from the
// game's own content: the bars' climb and drop, the camera's glide, the
// arrows and highlights, every figure moved by every clip of the runner's
// animator, and which stored choices show which figure.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "engine/ui/image.h"
#include "game/player/PlayerControler.h"
#include "game/store/Levels.h"
#include "game/store/VehicleSelection1.h"
#include "real_game_scene.h"

namespace {

// nextFill adds the step first and compares the sum with the threshold. Below it the sum is the
// new fill; from the threshold on the fill becomes the value, whether that is higher or lower.
// Both results are held within 0 and 1.
TEST(BarFill, ClimbsByTheStepUntilItsThresholdThenIsItsValueHeldWithinZeroAndOne) {
  struct Case {
    const char* name;
    float fill, step, threshold, value, expected;
  };
  // For example, 0.45 + 0.1 = 0.55 is past 0.5, so the fill becomes 1.3, held to 1. In the last
  // case 1.0 + 0.1 = 1.1 is still below 1.5, and the climb itself is held to 1.
  const Case cases[] = {
      {"below the threshold it climbs", 0.2f, 0.01f, 0.3f, 0.3f, 0.21f},
      {"reaching the threshold it is the value", 0.29f, 0.01f, 0.3f, 0.3f, 0.3f},
      {"a value above the threshold is jumped to", 0.09f, 0.01f, 0.1f, 0.3f, 0.3f},
      {"above the threshold it drops to a lower value at once", 1.0f, 0.01f, 0.6f, 0.6f, 0.6f},
      {"a value above 1 fills the bar", 0.45f, 0.1f, 0.5f, 1.3f, 1.0f},
      {"a full bar climbs no further", 1.0f, 0.1f, 1.5f, 2.0f, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(VehicleSelection1::nextFill(c.fill, c.step, c.threshold, c.value), c.expected) << c.name;
}

// With six figures only 0 to 5 choose one. The empty optional stands for stored text that is not a
// number, and INT64_MAX checks that a huge number is not cut down to a valid index.
TEST(StoredCharacter, OnlyAWholeNumberNamingAFigureChoosesIt) {
  struct Case {
    const char* name;
    std::optional<int64_t> stored;
    std::optional<size_t> figure;
  };
  const Case cases[] = {
      {"the first", 0, 0},
      {"the sixth of six", 5, 5},
      {"one past the last", 6, std::nullopt},
      {"negative", -1, std::nullopt},
      {"not a number", std::nullopt, std::nullopt},
      {"far too large", INT64_MAX, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Levels::figureFor(c.stored, 6), c.figure) << c.name;
}

class CharacterSelectionTest : public scene_test::RealGameScene {
protected:
  // Returns nothing because ASSERT_NE needs a void function. The screen is looked up again on each
  // call, since loading the scene makes a new one.
  void openSelection() {
    load();
    engine_->loadScene("CharacterSelection");
    frames(1);
    screen = VehicleSelection1::inst;
    ASSERT_NE(screen, nullptr);
  }
  // In the order of the bars on the screen, which the expected lists in the tests follow.
  std::vector<float> fills() const {
    std::vector<float> out;
    for (engine::Image* bar : {screen->Bar1, screen->bar2, screen->bar3, screen->bar4, screen->bar5})
      out.push_back(bar->fillAmount);
    return out;
  }
  // There are five highlights for six characters, so the sixth position has none of its own.
  std::vector<bool> highlights() const {
    std::vector<bool> out;
    for (engine::SceneObject* h : {screen->CoinSelection1, screen->CoinSelection2, screen->CoinSelection3,
                                   screen->CoinSelection4, screen->CoinSelection5})
      out.push_back(h->activeSelf());
    return out;
  }
  VehicleSelection1* screen = nullptr;
};

// Rounds to thousandths so that sums of many small steps can be compared with ==. Dividing the
// whole number by 1000 gives the same float as the literal: 610 / 1000 is 0.61f.
std::vector<float> near(const std::vector<float>& got) {
  std::vector<float> out;
  for (float f : got) out.push_back(std::round(f * 1000) / 1000);
  return out;
}

TEST_F(CharacterSelectionTest, BarsClimbToEachPositionsValuesAndDropAtOnceWhenAbove) {
  openSelection();
  // Enough to settle: even a climb from 0 to 0.6 at 0.01 a frame takes 60 frames.
  frames(100);
  EXPECT_EQ(near(fills()), (std::vector<float>{0.3f, 0.3f, 0.6f, 0.6f, 0.6f}));
  screen->RightButton();
  frames(1);  // every bar is past its threshold after one step of 0.1
  EXPECT_EQ(near(fills()), (std::vector<float>{1, 0.9f, 1, 1, 1}));
  screen->RightButton();
  frames(1);  // all above: each drops to its value
  EXPECT_EQ(near(fills()), (std::vector<float>{0.6f, 0.5f, 0.8f, 0.8f, 0.8f}));
  screen->RightButton();
  frames(1);  // all below: each climbs by 0.01
  EXPECT_EQ(near(fills()), (std::vector<float>{0.61f, 0.51f, 0.81f, 0.81f, 0.81f}));
  // The second bar has the longest way, from 0.51 to 0.8, which is at most 29 more steps of 0.01.
  frames(40);
  EXPECT_EQ(near(fills()), (std::vector<float>{0.7f, 0.8f, 0.9f, 0.9f, 0.9f}));
}

TEST_F(CharacterSelectionTest, ArrowsHideAtTheEndsAndTheHighlightFollowsThePosition) {
  openSelection();
  frames(1);
  EXPECT_FALSE(shown("UI/Left"));
  EXPECT_TRUE(shown("UI/Right"));
  EXPECT_EQ(highlights(), (std::vector<bool>{true, false, false, false, false}));
  // selectedVehicle counts from 0 and BikeCount from 1, so they stay one apart. The fifth press
  // reaches index 5, the last, where the right arrow goes.
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    screen->RightButton();
    frames(1);
    EXPECT_EQ(screen->selectedVehicle, k);
    EXPECT_EQ(screen->BikeCount, k + 1);
    EXPECT_TRUE(shown("UI/Left"));
    EXPECT_EQ(shown("UI/Right"), k < 5);
    // Only the selected character's display stands.
    for (int s = 0; s < 6; ++s) EXPECT_EQ(screen->Car_Specs[s]->activeSelf(), s == k) << s;
  }
  // The sixth position changes no highlight: the fifth stays lit.
  EXPECT_EQ(highlights(), (std::vector<bool>{false, false, false, false, true}));
  // A press past the end (the arrow is hidden) leaves the choice alone.
  screen->RightButton();
  EXPECT_EQ(screen->selectedVehicle, 5);
}

TEST_F(CharacterSelectionTest, TheCameraGlidesToThePositionsTargetAndYawAndStaysThereForTheSixth) {
  openSelection();
  screen->RightButton();
  // The camera closes in on its target over time, so the test gives it seconds and allows a
  // tolerance of 0.05.
  seconds(5);
  engine::Transform& camera = engine::Camera::main()->transform();
  EXPECT_NEAR(camera.position().x, 150, 0.05);
  EXPECT_NEAR(camera.position().y, -6, 0.05);
  EXPECT_NEAR(camera.position().z, 0, 0.05);
  EXPECT_NEAR(camera.eulerAngles().y, 25, 0.05);
  // No frame runs between these presses, so the camera gets no time at the positions passed over
  // and must still end up at x 600.
  for (int i = 0; i < 4; ++i) screen->RightButton();  // quickly through to the sixth
  seconds(6);
  EXPECT_NEAR(camera.position().x, 600, 0.05);
  EXPECT_NEAR(camera.position().z, -6, 0.05);
  // The sixth character stands where the camera looks.
  const engine::Vec3 toFigure = screen->List[5]->transform().position() - camera.position();
  // The dot product is how far the figure lies ahead along the view, with height left out. A
  // negative result would put it behind the camera.
  EXPECT_GT(camera.forward().x * toFigure.x + camera.forward().z * toFigure.z, 20.0f);
}

// Each figure, on the selection screen and in the game scene, has every part
// each state of the runner's animator moves.
void expectEveryClipMovesAPartOf(const engine::SceneObject& figure) {
  const auto* animator = figure.getComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // Every figure has to use the same controller, because the clips checked below are taken from
  // that one.
  EXPECT_EQ(animator->controller(), "Player");
  const engine::AnimatorController* controller = engine::AnimationLibrary::current()->findController("Player");
  ASSERT_NE(controller, nullptr);
  int clips = 0;
  for (const engine::AnimatorState& state : controller->states) {
    // A state without a clip moves nothing and is not counted.
    if (!state.clip) continue;
    ++clips;
    // A track's path is relative to the figure, and "." is the figure itself. Any other path has
    // to lead to a child.
    for (const engine::AnimationTrack& track : state.clip->tracks)
      EXPECT_TRUE(track.path == "." || figure.findChild(track.path)) << state.name << ": " << track.path;
  }
  // Keeps the test from passing on a controller that has lost its clips, when the loop would check
  // nothing.
  EXPECT_GE(clips, 14);
}

TEST_F(CharacterSelectionTest, EveryFigureHasEveryPartTheRunnersClipsMove) {
  openSelection();
  ASSERT_EQ(screen->List.size(), 6u);
  for (engine::SceneObject* figure : screen->List) {
    // On this screen the parent's name tells the figures apart in a failure message; in the game
    // scene their own names do.
    SCOPED_TRACE(figure->parent()->name());
    expectEveryClipMovesAPartOf(*figure);
  }
  // The selection screen is left behind here, so nothing below uses screen.
  engine_->loadScene("Scene1");
  frames(1);
  ASSERT_NE(Levels::instance, nullptr);
  ASSERT_EQ(Levels::instance->players.size(), 6u);
  for (engine::SceneObject* figure : Levels::instance->players) {
    SCOPED_TRACE(figure->name());
    expectEveryClipMovesAPartOf(*figure);
  }
}

// A stored text that names no figure falls back to the first one, just as when nothing is stored.
TEST_F(CharacterSelectionTest, TheGameSceneShowsTheStoredCharacterAndRunsWithItsAnimator) {
  struct Case {
    const char* name;
    std::optional<std::string> text;  // what is stored under "v"; none: nothing
    size_t shown;
  };
  const Case cases[] = {{"nothing stored", std::nullopt, 0}, {"the fourth", "3", 3}, {"the sixth", "5", 5},
                        {"past the last", "6", 0},           {"negative", "-2", 0},  {"not a number", "four", 0}};
  load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store outlives a scene load, so each case sets or deletes the key itself and does not
    // see the choice of the case before.
    if (c.text) engine::Store::setString(Levels::kChosenKey, *c.text);
    else engine::Store::deleteKey(Levels::kChosenKey);
    // The scene is loaded anew for each case so that the stored choice is read again.
    engine_->loadScene("Scene1");
    frames(2);
    const std::vector<engine::SceneObject*>& players = Levels::instance->players;
    // Exactly one figure may be active, the chosen one.
    for (size_t i = 0; i < players.size(); ++i) EXPECT_EQ(players[i]->activeSelf(), i == c.shown) << i;
    EXPECT_EQ(Levels::instance->player, players[c.shown]);
    // The runner must drive the animator of the figure on show, or the visible character would not
    // move with the run.
    EXPECT_EQ(object("Player")->getComponent<PlayerControler>()->aPlayer1,
              players[c.shown]->getComponent<engine::Animator>());
  }
}

}  // namespace
