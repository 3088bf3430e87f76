#pragma once
// The console's window commands.
//
//   screenshot FILE   draw the current state and save it as a PNG; a
//                     headless run opens a hidden off-screen window for it
//                     the first time
namespace engine {

class Console;
class WindowHost;

void addWindowCommands(Console& console, WindowHost& host);

}  // namespace engine
