// The debug log's echo: a terminal hears the lines only when the player's
// switch wants them or the command line forces them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

struct EchoCase {
  const char* name;
  bool wanted, forced, heard;
};

TEST(LogEcho, TheSinkHearsALineWhenWantedOrForced) {
  const EchoCase cases[] = {
      {"by default (the console's echo)", true, false, true},
      {"switched off, not forced", false, false, false},
      {"switched off, --verbose", false, true, true},
      {"switched on", true, false, true},
  };
  for (const EchoCase& c : cases) {
    engine::Log log;
    std::vector<std::string> heard;
    log.setEcho([&](std::string_view line) { heard.emplace_back(line); });
    log.setEchoWanted(c.wanted);
    log.setEchoForced(c.forced);
    log.write("pause");
    EXPECT_EQ(!heard.empty(), c.heard) << c.name;
  }
}

TEST(LogEcho, WithoutASinkNothingEchoesButCaptureStillKeepsTheLine) {
  engine::Log log;
  log.setCapture(true);
  log.setEchoForced(true);
  EXPECT_FALSE(log.echoing());
  log.write("Oi die");
  EXPECT_TRUE(log.contains("Oi die"));
}

}  // namespace
