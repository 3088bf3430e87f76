#pragma once
// The console's user-interface command:
//
//   click OBJECT-PATH   tap the button on that object as a finger would: a
//                       press at the centre of its place on the screen in
//                       the next frame and the release in the one after (the
//                       command runs those frames), through the input, so a
//                       recording holds the tap; refused (with the reason)
//                       when there is no such object, it has no button, or
//                       the button is inactive, disabled, off every active
//                       canvas, not interactable or covered by something
namespace engine {

class Console;
class InputSystem;
class UiSystem;

void addUiCommands(Console& console, UiSystem& ui, InputSystem& input);

}  // namespace engine
