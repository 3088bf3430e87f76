/*
 * Passes debug lines to the bound log, or to a static one made on first use.
 */
#include "engine/core/debug.h"

#include "engine/core/log.h"

namespace engine {

namespace {
Log* bound = nullptr;
Log& fallback() {
  static Log log;
  return log;
}
}  // namespace

void Debug::log(std::string_view line) { current().write(line); }
void Debug::bind(Log* log) { bound = log; }
Log& Debug::current() { return bound ? *bound : fallback(); }

}  // namespace engine
