/*
 * Gives each UI test a private content folder and a scene holding just the game canvas, with or
 * without a game controller. SetUp copies the templates, sprites and animation data, then build()
 * writes the scene file, starts an engine on it and runs one frame. A test may call build() again
 * to swap the scene; progress data then returns to its defaults. The remaining helpers step frames
 * and read panels and labels.
 */
#include "ui_fixture.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/scene.h"
#include "engine/platform/standard_services.h"
#include "engine/ui/label.h"
#include "game/GameTypes.h"
#include "game/progress/Data.h"
#include "support/test_engine.h"

namespace fs = std::filesystem;

void UiTest::SetUp() {
  registerGameTypes();
  Data::RestoreDefaults();
  // Process id and test name keep tests running in parallel out of each other's folders.
  dir_ = fs::temp_directory_path() /
         ("ui-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir_);
  fs::create_directories(dir_ / "scenes");
  fs::create_directories(dir_ / "templates");
  fs::create_directories(dir_ / "animation");
  const fs::path content = RUNNER_CONTENT_DIR;
  fs::copy(content / "templates" / "ui", dir_ / "templates" / "ui", fs::copy_options::recursive);
  fs::copy(content / "sprites", dir_ / "sprites", fs::copy_options::recursive);
  fs::copy_file(content / "animation" / "ui.json", dir_ / "animation" / "ui.json");
  fs::copy_file(content / "layers.json", dir_ / "layers.json");
  build(true);
}

void UiTest::TearDown() {
  // The engine goes before the content folder it was started on.
  engine_.reset();
  Data::RestoreDefaults();
  fs::remove_all(dir_);
}

void UiTest::build(bool withController) {
  engine_.reset();
  Data::RestoreDefaults();
  const std::string controller =
      withController
          ? R"({"name": "Game", "components": [{"type": "GameController", "enabled": false}, {"type": "RevivalVideo"}, {"type": "PatchesRandomizer", "enabled": false}]},)"
          : "";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // loadScene reads it.
  std::ofstream(dir_ / "scenes" / "Ui.json") << R"({"objects": [)" << controller << R"({"template": "GameCanvas"}]})";
  engine_ = test_support::startTestEngine({.content = dir_, .log = test_support::TestEngineSetup::Log::FromStart});
  engine_->loadScene("Ui");
  canvas_ = engine_->scene()->findPath("GameCanvas");
  ASSERT_NE(canvas_, nullptr);
  ASSERT_NE(UIManager::instance, nullptr);
  frames(1);
}

void UiTest::frames(int n, double dt) { test_support::runFrames(*engine_, n, dt); }

// Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
// one.
void UiTest::seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

void UiTest::showAll() {
  for (size_t i = 0; i < kPanelCount; ++i) panel(i)->setActive(true);
}

unsigned UiTest::shownMask() const {
  unsigned mask = 0;
  for (size_t i = 0; i < kPanelCount; ++i)
    if (shown(i)) mask |= bit(i);
  return mask;
}

engine::SceneObject* UiTest::at(std::string_view path) const {
  engine::SceneObject* o = canvas_->findChild(path);
  EXPECT_NE(o, nullptr) << path;
  return o;
}

std::string UiTest::text(std::string_view path) const {
  engine::SceneObject* o = at(path);
  auto* label = o ? o->getComponent<engine::Label>() : nullptr;
  EXPECT_NE(label, nullptr) << path;
  // The placeholder lets the test carry on after the failure above.
  return label ? label->text : std::string("<no label>");
}
