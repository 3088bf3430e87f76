#pragma once
// A small run for the pickups: the game controller with a run under way, the
// character's root (its controller switched off, so only the test moves it),
// the power-up controller with its gauge and label, the HUD's coin label and
// the counter marker coins fly to. Pickups are made on demand at a distance
// from the character. Frames are whole physics steps of 0.02 s.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_time.h"
#include "engine/core/random_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/GameTypes.h"
#include "game/core/GameController.h"
#include "game/pickups/PowerupScript.h"
#include "game/pickups/PowerupsMainController.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "game/track/CurrencyTypeScript.h"
#include "game/ui/PanelMainController.h"
#include "support/test_engine.h"

namespace pickups_test {

using engine::Vec3;

class PickupsScene : public ::testing::Test {
protected:
  static constexpr double kFrame = engine::GameTime::kFixedStep;
  const Vec3 kRoot{500.0f, 4.0f, 0.0f};
  const Vec3 kCounter{470.0f, 40.0f, -3.0f};

  void SetUp() override {
    registerGameTypes();
    Data::RestoreDefaults();
    engine_ = test_support::startTestEngine({.content = RUNNER_CONTENT_DIR, .seed = 7});
    build(engine_->newScene("Pickups"));
    engine_->frame(0);                         // every component starts
    game_->_GameState = {true, false, false};  // a run under way
  }

  void TearDown() override {
    engine_.reset();
    Data::RestoreDefaults();
  }

  void build(engine::Scene& s) {
    engine::SceneObject* root = s.createObject("Player");
    root->setTag("Player");
    root->transform().setPosition(kRoot);
    player_ = root->addComponent<PlayerControler>();
    player_->setEnabled(false);
    game_ = s.createObject("GameController")->addComponent<GameController>();
    engine::SceneObject* hud = s.createObject("HUD");
    hud_ = hud->addComponent<PanelMainController>();
    hud_->_lbCoin = s.createObject("Coins", hud)->addComponent<engine::Label>();
    label_ = s.createObject("lbItem", hud)->addComponent<engine::Label>();
    s.createObject("FinishCoin", hud)->transform().setPosition(kCounter);
    powers_ = s.createObject("PowerupsMainController")->addComponent<PowerupsMainController>();
    powers_->_ImgShowPower = gauge_ = s.createObject("Gauge", hud)->addComponent<engine::Image>();
  }

  // A pickup of `kind` at `offset` from the character's root.
  PowerupScript* pickup(PowerUps kind, Vec3 offset, CurrencyType coin = CurrencyType::Ordinary) {
    engine::SceneObject* o = engine_->scene()->createObject("Pickup");
    o->transform().setPosition(kRoot + offset);
    o->transform().setLocalScale(Vec3(PowerupScript::kCoinScale, PowerupScript::kCoinScale, PowerupScript::kCoinScale));
    auto* p = o->addComponent<PowerupScript>();
    p->powerupType = kind;
    if (kind == PowerUps::Currency) o->addComponent<CurrencyTypeScript>()->_CurrencyType = coin;
    engine_->frame(0);  // it starts: finds the character and the controllers
    return p;
  }

  void frames(int n) { test_support::runFrames(*engine_, n, kFrame); }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  // Draws from the shared random source until its next draw of a bonus
  // pickup's effect is `effect`.
  static void nextBonusDraws(int effect) {
    for (;;) {
      engine::RandomSource peek = engine::Random::current();
      if (peek.range(0, 4) == effect) return;
      engine::Random::range(0, 4);
    }
  }

  void fillGauge() {
    powers_->_TotalPowerCoinCurrent = powers_->_TotalPowerCoin;
    gauge_->fillAmount = 1.0f;
  }
  void doubleTap() {
    engine_->service<engine::InputSystem>()->script().doubleTap();
    frames(1);
  }

  std::unique_ptr<engine::Engine> engine_;
  PlayerControler* player_ = nullptr;
  GameController* game_ = nullptr;
  PanelMainController* hud_ = nullptr;
  PowerupsMainController* powers_ = nullptr;
  engine::Label* label_ = nullptr;
  engine::Image* gauge_ = nullptr;
};

}  // namespace pickups_test
