#include "engine/platform/console.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/engine.h"

namespace {

// The engine outlives a script's console, and its components still log while
// they go: an echo left behind would write through a console that is gone.
TEST(ConsoleLog, TheEchoEndsWithTheConsole) {
  engine::EngineOptions options;
  options.memoryStore = true;
  engine::Engine engine(options);
  std::ostringstream out, err;
  {
    engine::Console console(engine, out, err, 1.0 / 60);
    ASSERT_EQ(console.execute("log on"), engine::Console::Result::Ok);
    engine.log().write("while it runs");
  }
  engine.log().write("after it is gone");
  EXPECT_EQ(out.str(), "log: while it runs\n");
}

}  // namespace
