#pragma once
// The game's canvas (content/templates/ui) in a scene of its own, with the
// standard services, a fresh progress record and, unless a case asks for
// none, a game controller that only wakes (it never starts, so no run
// begins): the panels reach it through GameController.instance.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/platform/engine.h"
#include "game/ui/UIManager.h"

class UiTest : public ::testing::Test {
protected:
  enum Panel : size_t {
    kMenu,
    kStore,
    kStoreHeader,
    kHud,
    kStatistics,
    kLeaderboard,
    kChallenges,
    kGameOver,
    kSaveMe,
    kStart,
    kBuyCoin,
    kPause,
    kQuitGame,
    kPanelCount
  };

  void SetUp() override;
  void TearDown() override;

  // A fresh engine and scene; the first frame starts the manager.
  void build(bool withController);

  void frames(int n, double dt = 1.0 / 60);
  // Frames of 1/60 s until `seconds` of unscaled time have passed.
  void seconds(double s);

  engine::SceneObject* panel(size_t i) const { return UIManager::instance->_Popup[i]; }
  bool shown(size_t i) const { return panel(i)->activeSelf(); }
  void showAll();
  // The panels shown, one bit each by index.
  unsigned shownMask() const;
  // The object at a path below the canvas root ("Menu/Banks/Coin/Value").
  engine::SceneObject* at(std::string_view path) const;
  std::string text(std::string_view path) const;

  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::SceneObject* canvas_ = nullptr;
};

constexpr unsigned bit(size_t i) { return 1u << i; }
