#include "engine/ui/button.h"

#include <algorithm>
#include <optional>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/core/value_path.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Button::addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

void Button::invokeClick() {
  // By index, over the lists as they are now: an operation may add a
  // listener, or a binding may be changed by what it calls.
  const std::vector<std::string> bindings = onClick;
  for (const std::string& text : bindings) callBinding(text);
  const size_t n = listeners_.size();
  for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
    std::function<void()> listener = listeners_[i];
    listener();
  }
}

void Button::callBinding(const std::string& text) {
  std::string why;
  const auto binding = ValuePath::parseBinding(text, why);
  if (!binding) return reportOnce(text, why);
  const auto method = ValuePath::resolveMethod(binding->path, &scene(), why);
  if (!method) return reportOnce(text, why);
  std::optional<std::string> result;
  if (!method->call(binding->arg, result, why)) reportOnce(text, why);
}

void Button::reportOnce(const std::string& text, const std::string& why) {
  if (std::find(reported_.begin(), reported_.end(), text) != reported_.end()) return;
  reported_.push_back(text);
  Debug::log("button " + object().path() + ": the binding \"" + text + "\" names nothing that can be called: " + why);
}

Color Button::tint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::onDisable() {
  // A press on a panel that closes is lost, as a finger's would be.
  pressed_ = false;
  if (UiSystem* ui = UiSystem::current()) ui->forgetButton(this);
}

void Button::onDestroy() {
  if (UiSystem* ui = UiSystem::current()) ui->forgetButton(this);
}

}  // namespace engine
