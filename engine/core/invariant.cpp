/*
 * Prints the place and text of a broken condition to standard error, then aborts.
 */
#include "engine/core/invariant.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void invariantBroken(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: broken invariant: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
