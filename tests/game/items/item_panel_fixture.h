#pragma once
// The game's item panel (content/templates/ui/item_panel.json, with its
// animations and sprites) on a canvas of its own, beside a game controller
// and a character whose own component is switched off: only the test moves
// its root. Frames run one physics step of 0.02 s each.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/engine.h"
#include "engine/platform/standard_services.h"
#include "engine/ui/rect_transform.h"
#include "game/GameTypes.h"
#include "game/core/GameController.h"
#include "game/pickups/PanelItemScipts.h"
#include "game/player/PlayerControler.h"
#include "game/progress/Data.h"
#include "support/test_engine.h"

namespace items_test {

namespace fs = std::filesystem;

class ItemPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    registerGameTypes();
    Data::RestoreDefaults();
    dir_ = fs::temp_directory_path() / ("items-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates" / "ui");
    fs::create_directories(dir_ / "animation");
    const fs::path content = RUNNER_CONTENT_DIR;
    fs::copy_file(content / "templates" / "ui" / "item_panel.json", dir_ / "templates" / "ui" / "item_panel.json");
    fs::copy_file(content / "animation" / "item_panel.json", dir_ / "animation" / "item_panel.json");
    fs::copy(content / "sprites", dir_ / "sprites", fs::copy_options::recursive);
    fs::copy_file(content / "layers.json", dir_ / "layers.json");
    std::ofstream(dir_ / "scenes" / "Items.json") << R"({"objects": [
      {"name": "Player", "components": [{"type": "PlayerControler", "enabled": false}]},
      {"name": "GameController", "components": [{"type": "GameController",
        "_PanelItem": "ItemPanelCanvas/ItemPanel", "_PanelItemScript": "ItemPanelCanvas/ItemPanel"}]},
      {"name": "ItemPanelCanvas", "components": [{"type": "Canvas"}],
       "children": [{"name": "ItemPanel", "template": "ItemPanel"}]}]})";
    engine_ = test_support::startTestEngine({.content = dir_});
    engine_->loadScene("Items");
    engine_->frame(engine::GameTime::kFixedStep);  // every component starts
    game_ = GameController::instance;
    panel_ = PanelItemScipts::instance;
    player_ = PlayerControler::instance;
    ASSERT_TRUE(game_ && panel_ && player_);
  }

  void TearDown() override {
    engine_.reset();
    fs::remove_all(dir_);
    Data::RestoreDefaults();
  }

  // Gems and utilities in the record, as the store leaves them before a run.
  void own(int gems, std::array<int32_t, 5> utilities = {}, std::array<int32_t, 5> abilities = {}) {
    Data::_GemAll = gems;
    Data::_NumUtilities = utilities;
    Data::_ValueAbilities = abilities;
    Data::SaveMoney();
    Data::SaveUtilities();
  }

  void startRun() {
    game_->StartGame();
    steps(1);
  }

  void steps(int n) {
    const int64_t until = engine_->time().fixedStepCount() + n;
    while (engine_->time().fixedStepCount() < until) engine_->frame(engine::GameTime::kFixedStep);
  }
  void seconds(double s) { steps(static_cast<int>(s / engine::GameTime::kFixedStep + 0.5)); }

  // The character's root at the place of that distance of the run.
  void runTo(int32_t distance) { player_->transform().setPosition({distance * 4.0f, 4, 0}); }

  // What the record holds now, whatever the fields say.
  static int32_t savedGems() {
    Data::_GemAll = -1;
    Data::LoadMoney();
    return Data::_GemAll;
  }
  static std::array<int32_t, 5> savedUtilities() {
    Data::_NumUtilities.fill(-1);
    Data::LoadUtilities();
    return Data::_NumUtilities;
  }

  engine::SceneObject* ability(size_t i) const { return panel_->_ListItemAbilities[i]; }
  engine::SceneObject* utility(size_t i) const { return panel_->_ListItemUtilities[i]; }
  static engine::Vec2 placeOf(engine::SceneObject* button) {
    return button->getComponent<engine::RectTransform>()->anchoredPosition();
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  GameController* game_ = nullptr;
  PanelItemScipts* panel_ = nullptr;
  PlayerControler* player_ = nullptr;
};

}  // namespace items_test
