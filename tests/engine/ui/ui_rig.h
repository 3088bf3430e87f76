#pragma once
// A real engine with the input and user-interface services and an empty
// scene, plus a shop component whose operations buttons can name. The
// screen is the phone's portrait size unless a test sets it (ScreenSize puts
// it back).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/input_system.h"
#include "engine/math/vec2.h"
#include "engine/platform/engine.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace ui_test {

inline constexpr double kDt = 1.0 / 60.0;

// Writes down the operations its buttons call; registered as "UiTestShop".
class Shop : public engine::Component {
public:
  static inline Shop* instance = nullptr;
  std::vector<std::string> calls;

  void awake() override { instance = this; }
  void onDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void btnBuy(int item) { calls.push_back("btnBuy " + std::to_string(item)); }
  void StartGame() { calls.push_back("StartGame"); }
};

class ScreenSize {
public:
  ScreenSize(int w, int h);
  ~ScreenSize();
};

// A RectTransform's settings, in canvas units.
struct RectPlacement {
  engine::Vec2 anchorMin{0.5f, 0.5f};
  engine::Vec2 anchorMax{0.5f, 0.5f};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 position{0.0f, 0.0f};
  engine::Vec2 size{100.0f, 100.0f};
};

struct Rig {
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  engine::InputSystem* input = nullptr;
  engine::UiSystem* ui = nullptr;
  engine::Scene* scene = nullptr;

  // `files` are written into the content folder first (path inside it, text).
  explicit Rig(std::vector<std::pair<std::string, std::string>> files = {});
  ~Rig();

  engine::SceneObject* canvas(const std::string& name = "Canvas");
  engine::SceneObject* element(const std::string& name, engine::SceneObject* parent, const RectPlacement& placement);
  // A button with an image, 200 x 100 canvas units, centred on `position`
  // (from the canvas's centre), calling `bindings`.
  engine::SceneObject* button(const std::string& name, engine::SceneObject* parent, engine::Vec2 position,
                              std::vector<std::string> bindings);
  engine::SceneObject* shop();

  void frames(int n);
  // Presses at `down`, moves to `up` and releases there, then lets the frames pass.
  void tap(engine::Vec2 down, engine::Vec2 up);
  void tap(engine::Vec2 at) { tap(at, at); }
  std::vector<std::string> logLines() const;
};

// The centre of an element on the screen, where a finger presses it.
engine::Vec2 centerOf(engine::SceneObject* o);

}  // namespace ui_test
