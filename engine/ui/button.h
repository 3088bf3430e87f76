#pragma once
// A button: a press on it that is released over it clicks it (see
// ui_system.h for how the pointer reaches it). A click calls, in order, the
// operations its bindings name through the reflection registry
// ("GameController.StartGame", "PowerUpController.btnBuy(2)"; the scene binds
// them), then the listeners code added. A binding that names nothing is
// reported once in the debug log and skipped.
//
// The button tints the Image (or Panel) on its object: normalColor,
// pressedColor while a finger holds it, disabledColor while it is not
// interactable; a tint multiplies the image's own colour.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/color.h"

namespace engine {

class Button : public Component {
public:
  bool interactable = true;
  std::vector<std::string> onClick;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void addListener(std::function<void()> listener);
  void removeAllListeners() { listeners_.clear(); }

  // Calls the bindings, then the listeners, whatever the button's state (the
  // user-interface service checks that first).
  void invokeClick();

  bool isPressed() const { return pressed_; }
  void setPressed(bool on) { pressed_ = on; }
  Color tint() const;

  void onDisable() override;
  void onDestroy() override;

private:
  void callBinding(const std::string& text);
  void reportOnce(const std::string& text, const std::string& why);

  std::vector<std::function<void()>> listeners_;
  std::vector<std::string> reported_;  // bindings already reported as naming nothing
  bool pressed_ = false;
};

}  // namespace engine
