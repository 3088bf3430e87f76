#include "ui_rig.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_builder.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"

namespace ui_test {

namespace {

std::filesystem::path freshDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  auto dir = std::filesystem::temp_directory_path() / ("runner-ui-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void registerOnce() {
  static const bool done = [] {
    engine::registerUiTypes(engine::TypeRegistry::global());
    engine::TypeRegistry::global()
        .add<Shop>("UiTestShop")
        .instance(&Shop::instance)
        .method("btnBuy", &Shop::btnBuy)
        .method("StartGame", &Shop::StartGame);
    return true;
  }();
  (void)done;
}

}  // namespace

ScreenSize::ScreenSize(int w, int h) { engine::Screen::setSize(w, h); }
ScreenSize::~ScreenSize() { engine::Screen::setSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }

Rig::Rig(std::vector<std::pair<std::string, std::string>> files) : dir(freshDir()) {
  registerOnce();
  for (const auto& [name, text] : files) {
    std::filesystem::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << text;
  }
  engine = std::make_unique<engine::Engine>(
      engine::EngineOptions{.contentDir = dir, .dataDir = {}, .memoryStore = true, .seed = 3});
  input = &engine->addService(std::make_unique<engine::InputSystem>());
  ui = &engine->addService(std::make_unique<engine::UiSystem>());
  engine->start();
  engine->log().setCapture(true);
  scene = &engine->newScene();
}

Rig::~Rig() {
  engine.reset();
  std::filesystem::remove_all(dir);
}

engine::SceneObject* Rig::canvas(const std::string& name) {
  engine::SceneObject* o = scene->createObject(name);
  o->addComponent<engine::Canvas>();
  return o;
}

engine::SceneObject* Rig::element(const std::string& name, engine::SceneObject* parent,
                                  const RectPlacement& placement) {
  engine::SceneObject* o = scene->createObject(name, parent);
  auto* rt = o->addComponent<engine::RectTransform>();
  rt->setAnchorMin(placement.anchorMin);
  rt->setAnchorMax(placement.anchorMax);
  rt->setPivot(placement.pivot);
  rt->setAnchoredPosition(placement.position);
  rt->setSizeDelta(placement.size);
  return o;
}

engine::SceneObject* Rig::button(const std::string& name, engine::SceneObject* parent, engine::Vec2 position,
                                 std::vector<std::string> bindings) {
  engine::SceneObject* o = element(name, parent, RectPlacement{.position = position, .size = {200, 100}});
  o->addComponent<engine::Image>();
  o->addComponent<engine::Button>()->onClick = std::move(bindings);
  return o;
}

engine::SceneObject* Rig::shop() {
  engine::SceneObject* o = scene->createObject("Shop");
  o->addComponent<Shop>();
  return o;
}

void Rig::frames(int n) {
  for (int i = 0; i < n; ++i) engine->frame(kDt);
}

void Rig::tap(engine::Vec2 down, engine::Vec2 up) {
  input->script().press(down);
  if (!(up == down)) input->script().move(up);
  input->script().release();
  frames(5);
}

std::vector<std::string> Rig::logLines() const { return engine->log().lines(); }

engine::Vec2 centerOf(engine::SceneObject* o) { return o->getComponent<engine::RectTransform>()->rect().center(); }

}  // namespace ui_test
