#pragma once
// The console's user-interface command:
//
//   click OBJECT-PATH   press and release the button on that object at once,
//                       as a finger would; refused (with the reason) when
//                       there is no such object, it has no button, or the
//                       button is inactive, disabled, off every active
//                       canvas or not interactable
namespace engine {

class Console;
class UiSystem;

void addUiCommands(Console& console, UiSystem& ui);

}  // namespace engine
