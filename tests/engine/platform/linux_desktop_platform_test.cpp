// What the desktop Linux platform tells the engine: the data folder by the
// XDG rules, and the interface's fonts as fontconfig finds them.
#include "engine/platform/linux_desktop_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::LinuxDesktopPlatform;

TEST(LinuxDesktopPlatform, TheDataFolderFollowsTheUsersDataHome) {
  struct Case {
    const char* dataHome;  // null: unset
    const char* home;
    fs::path expected;
  };
  // An empty or relative XDG_DATA_HOME is treated as if unset, and the folder under HOME is used.
  // Without a usable HOME as well, the data goes beside the working directory.
  const Case cases[] = {
      {"/data/home", "/home/oi", "/data/home/runner"},
      {nullptr, "/home/oi", "/home/oi/.local/share/runner"},
      {"", "/home/oi", "/home/oi/.local/share/runner"},
      {"relative/data", "/home/oi", "/home/oi/.local/share/runner"},
      {nullptr, nullptr, "./runner-data"},
      {nullptr, "", "./runner-data"},
  };
  // Copies the value, because the pointer getenv returns may not survive the setenv calls that
  // follow.
  auto keep = [](const char* name) -> std::optional<std::string> {
    const char* value = getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  // Null removes the variable and "" sets it to nothing; the table tests these as separate cases.
  auto put = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
  const auto dataHome = keep("XDG_DATA_HOME");
  const auto home = keep("HOME");
  for (const auto& c : cases) {
    put("XDG_DATA_HOME", c.dataHome);
    put("HOME", c.home);
    // EXPECT lets the loop run on after a failure, so the variables are put back below in any
    // case.
    EXPECT_EQ(LinuxDesktopPlatform().dataFolder(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
  }
  // The environment belongs to the whole process, and later tests would otherwise see the last
  // row's values.
  put("XDG_DATA_HOME", dataHome ? dataHome->c_str() : nullptr);
  put("HOME", home ? home->c_str() : nullptr);
}

TEST(LinuxDesktopPlatform, TheInterfaceFontsAreDejaVuSansFilesFoundByFontconfig) {
  const LinuxDesktopPlatform platform;
  // Needs DejaVu Sans installed on the machine that runs the test.
  const fs::path regular = platform.uiFont(false);
  const fs::path bold = platform.uiFont(true);
  EXPECT_TRUE(fs::is_regular_file(regular)) << regular;
  EXPECT_TRUE(fs::is_regular_file(bold)) << bold;
  EXPECT_NE(regular, bold) << "the bold face is a file of its own";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(regular.filename().string().rfind("DejaVuSans", 0), 0u) << regular;
}

}  // namespace
