// The game's canvas as content: it loads, lists its thirteen panels in the
// manager's order, every button names an operation that exists, and the
// animators hold the states the code plays.
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/core/value_path.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/ui/PanelSaveMeController.h"
#include "ui_fixture.h"

namespace {

struct Bound {
  std::string button;  // its object's path
  std::string binding;
};

class CanvasContentTest : public UiTest {
protected:
  std::vector<Bound> bindings() const {
    std::vector<Bound> out;
    std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
      if (auto* b = o.getComponent<engine::Button>())
        for (const std::string& text : b->onClick) out.push_back({o.path(), text});
      for (engine::SceneObject* child : o.children()) walk(*child);
    };
    walk(*canvas_);
    return out;
  }
  // The game controller and the track's environment purchase live in the
  // game scene, beside the canvas.
  static bool boundOutsideTheCanvas(const std::string& path) {
    return path.rfind("GameController.", 0) == 0 || path.rfind("PatchesRandomizer.", 0) == 0;
  }
  // Resolves every binding whose class is (or is not) in the game scene beside the canvas.
  void expectBindingsResolve(bool controller) {
    int checked = 0;
    for (const Bound& b : bindings()) {
      std::string why;
      const auto binding = engine::ValuePath::parseBinding(b.binding, why);
      ASSERT_TRUE(binding) << b.button << ": " << b.binding << ": " << why;
      if (boundOutsideTheCanvas(binding->path) != controller) continue;
      ++checked;
      EXPECT_TRUE(engine::ValuePath::resolveMethod(binding->path, engine_->scene(), why))
          << b.button << ": " << b.binding << ": " << why;
    }
    EXPECT_GT(checked, 0);
  }
};

TEST_F(CanvasContentTest, HoldsTheThirteenPanelsInTheManagersOrderAllHidden) {
  const char* names[] = {"Menu",     "Store",  "PanelStoreState", "HUD",     "Statistics", "Leaderboard", "Challenges",
                         "GameOver", "SaveMe", "StartPanel",      "BuyCoin", "Pause",      "QuitGame"};
  EXPECT_NE(canvas_->getComponent<engine::Canvas>(), nullptr);
  // Then, drawn over them: the settings, the resume countdown, the notice
  // line and, over everything, the loading screen (hidden too).
  ASSERT_EQ(canvas_->children().size(), std::size(names) + 4);
  EXPECT_EQ(canvas_->children()[13]->name(), "Settings");
  EXPECT_EQ(canvas_->children()[14]->name(), "ResumeCountdown");
  EXPECT_EQ(canvas_->children()[15]->name(), "Notice");
  EXPECT_EQ(canvas_->children()[16]->name(), "Loading");
  EXPECT_FALSE(canvas_->children()[16]->activeSelf());
  for (size_t i = 0; i < std::size(names); ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_NE(panel(i), nullptr);
    EXPECT_EQ(panel(i)->name(), names[i]);
    EXPECT_EQ(panel(i), canvas_->children()[i]);
    EXPECT_FALSE(shown(i));
  }
  EXPECT_NE(canvas_->findChild("HUD/CoinCounter/Icon/FinishCoin"), nullptr);
}

TEST_F(CanvasContentTest, EveryButtonOfTheInterfaceNamesAnOperation) {
  expectBindingsResolve(false);
  EXPECT_TRUE(engine_->log().lines().empty());
}

TEST_F(CanvasContentTest, EveryButtonOfTheGameControllerNamesAnOperation) { expectBindingsResolve(true); }

TEST_F(CanvasContentTest, AnimatorsHoldTheStatesTheCodePlays) {
  const struct {
    const char* path;
    const char* state;
  } cases[] = {{"HUD/DistanceNoti", "ScoreNoti"}, {"StartPanel", "PanelStartIn"}};
  for (const auto& c : cases) {
    auto* animator = at(c.path)->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << c.path;
    EXPECT_TRUE(animator->hasController()) << c.path;
    animator->play(c.state);
    EXPECT_EQ(animator->currentStateName(), c.state) << c.path;
  }
  EXPECT_TRUE(engine_->log().lines().empty());
}

// Pressed as a finger would: the countdown stops and the panel goes at once.
TEST_F(CanvasContentTest, NoThanksEndsTheSaveMeAtOnce) {
  build(false);  // its game-controller step is skipped (and logged) without one
  UIManager::instance->ShowPanelSaveMe();
  PanelSaveMeController::instance->Reset();
  frames(1);
  auto* ui = engine_->service<engine::UiSystem>();
  ASSERT_NE(ui, nullptr);
  std::string why;
  ASSERT_TRUE(ui->click(at("SaveMe/Card/Face/NoThanks"), &why)) << why;
  EXPECT_FALSE(PanelSaveMeController::instance->_isShowSaveMe);
  EXPECT_FALSE(shown(kSaveMe));
}

}  // namespace
