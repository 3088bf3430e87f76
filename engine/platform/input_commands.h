#pragma once
// The console's input commands. They queue input and return; the frames that
// follow (`frames N`, `seconds S`) play it.
//
//   swipe up|down|left|right   a one-finger swipe from the centre of the screen
//   press X Y                  the primary pointer goes down at X Y (pixels, y up)
//   move X Y                   it moves to X Y
//   release                    it goes up where it is
//   tilt X [Y Z]               the accelerometer from now on, in g; with X
//                              alone Y is 0 and Z what gravity leaves
//   doubletap                  a touch that begins with tap count 2
//
// While a recording replays, what these commands play is dropped: the run
// gets the recorded input only.
namespace engine {

class Console;
class InputSystem;

void addInputCommands(Console& console, InputSystem& input);

}  // namespace engine
