#pragma once
// Static facade over the current engine's log, so game code reads
// Debug::log("Oi die") the way its rules are written.
#include <string_view>

namespace engine {

class Log;

class Debug {
public:
  static void log(std::string_view line);
  // The log lines go to; the engine binds its own. Without one, lines go to a
  // process-wide log that is never echoed.
  static void bind(Log* log);
  static Log& current();
};

}  // namespace engine
