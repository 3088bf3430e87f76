// The attract mode's autopilot in the game scene where advertisements stay
// up until closed, as in a window: it closes them as a person would.
#include "autopilot.h"
#include "engine/ads/ads.h"
#include "engine/platform/ad_overlay_presenter.h"
#include "game/core/GameController.h"
#include "real_game_scene.h"

namespace {

class AutopilotAds : public scene_test::RealGameScene {
protected:
  void addServices(engine::Engine& e) override { autopilot_ = &e.addService(std::make_unique<Autopilot>(e, 3)); }
  Autopilot* autopilot_ = nullptr;
};

TEST_F(AutopilotAds, TheDeathsAdvertisementIsClosedOnceItsCloseControlWorks) {
  load(/*adOverlays=*/true);
  autopilot_->setEnabled(true);
  for (int i = 0; i < 1200 && !GameController::instance->_GameState._GameActive; ++i) frames(1);
  ASSERT_TRUE(GameController::instance->_GameState._GameActive) << "the autopilot has started a run";
  GameController::instance->collidedWithObstacle(2);
  frames(1);
  ASSERT_TRUE(adUp());
  seconds(4.5);
  EXPECT_TRUE(adUp()) << "its close control is not there before 5 s";
  seconds(1.5);
  EXPECT_FALSE(adUp()) << "closed soon after it can be";
  seconds(10);
  EXPECT_TRUE(GameController::instance->_GameState._GameActive) << "and the next run goes on";
}

}  // namespace
