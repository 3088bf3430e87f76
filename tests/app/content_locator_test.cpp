// Where the runner looks for its content: beside an installed runner first,
// then the source tree it was built from, then the configured prefix.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "content_locator.h"

namespace {

namespace fs = std::filesystem;

class ContentLocatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("content-locator-" + std::to_string(::getpid()));
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path folder(const std::string& relative) {
    fs::create_directories(root_ / relative);
    return root_ / relative;
  }
  fs::path root_;
};

TEST_F(ContentLocatorTest, TakesTheFirstPlaceThatHasTheFolder) {
  struct Case {
    const char* name;
    bool moved, source, prefix;
    const char* expected;  // below root_, or "" for none
  };
  const Case cases[] = {
      {"an installed runner, moved with its prefix", true, true, true, "moved/share/runner/content"},
      {"a runner in its build folder", false, true, true, "src/content"},
      {"the source tree gone: the configured prefix", false, false, true, "usr/share/runner/content"},
      {"nowhere", false, false, false, ""},
  };
  for (const Case& c : cases) {
    fs::remove_all(root_);
    if (c.moved) folder("moved/share/runner/content");
    if (c.source) folder("src/content");
    if (c.prefix) folder("usr/share/runner/content");
    const ContentLocator locator(root_ / "src/content", root_ / "usr");
    std::string why;
    const auto found = locator.find(root_ / "moved/bin/runner", &why);
    if (*c.expected) {
      ASSERT_TRUE(found) << c.name << ": " << why;
      EXPECT_EQ(*found, root_ / c.expected) << c.name;
    } else {
      EXPECT_FALSE(found) << c.name;
      EXPECT_NE(why.find("--content"), std::string::npos) << why;
      EXPECT_NE(why.find((root_ / "src/content").string()), std::string::npos) << why;
    }
  }
}

TEST_F(ContentLocatorTest, AFileOfThatNameIsNoContentFolder) {
  folder("moved/share/runner");
  std::ofstream(root_ / "moved/share/runner/content") << "not a folder";
  const ContentLocator locator(folder("src/content"), "");
  EXPECT_EQ(locator.find(root_ / "moved/bin/runner", nullptr), root_ / "src/content");
}

// A rebuilt runner is another build: a new size or a new time of change
// gives another stamp, and a file that is not there gives none.
TEST_F(ContentLocatorTest, TheBuildStampChangesWithTheExecutable) {
  const fs::path exe = folder("bin") / "runner";
  std::ofstream(exe) << "first build";
  const std::string first = ContentLocator::buildStamp(exe);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(ContentLocator::buildStamp(exe), first);
  std::ofstream(exe) << "second, longer build";
  EXPECT_NE(ContentLocator::buildStamp(exe), first);
  const std::string second = ContentLocator::buildStamp(exe);
  std::ofstream(exe) << "second, later build!";  // as long as the second
  fs::last_write_time(exe, fs::last_write_time(exe) + std::chrono::seconds(5));
  EXPECT_NE(ContentLocator::buildStamp(exe), second);
  EXPECT_EQ(ContentLocator::buildStamp(root_ / "bin/gone"), "");
  EXPECT_EQ(ContentLocator::buildStamp(""), "");
}

TEST(ContentLocator, KnowsItsOwnExecutable) {
  EXPECT_EQ(ContentLocator::currentExecutable().filename(), "content_locator_tests");
}

}  // namespace
