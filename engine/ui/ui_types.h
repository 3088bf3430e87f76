#pragma once
// Registers the user-interface components under the names content and the
// console use (Label.text, Image.fillAmount, Button.onClick...).
namespace engine {

class TypeRegistry;

void registerUiTypes(TypeRegistry& registry);

}  // namespace engine
