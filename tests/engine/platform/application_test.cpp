/*
 * Checks how the game opens web addresses and asks to quit. A test writes links.json, starts an
 * engine on that folder and calls the static Application functions, which reach the
 * ApplicationService of the running engine. The service looks the key up among the links and
 * either logs the address or passes it to the desktop platform, which starts an opener program; a
 * small shell script stands in for that program and writes down what it was given. Links must be
 * written before the engine starts, and an engine must be gone before the next one is started.
 */
#include "engine/platform/application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "engine/platform/internal/application_service.h"
#include "engine/platform/engine.h"
#include "engine/platform/linux_desktop_platform.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::ApplicationService;

// Reads a whole file as bytes. A file that cannot be opened gives an empty string, not an error.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ApplicationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and test name give each test a folder of its own, even when several run at
    // once.
    dir_ = fs::temp_directory_path() / ("application-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "settings");
  }
  void TearDown() override {
    // The engine goes before its content folder, and before platform_, which its service points
    // to.
    engine_.reset();
    fs::remove_all(dir_);
  }

  // Replaces the file's whole content. It has no effect on an engine that has already started,
  // since the links are read at start.
  void writeLinks(const std::string& json) { std::ofstream(dir_ / "settings" / "links.json") << json; }

  // In a window, addresses go to `opener` through the desktop platform.
  void startEngine(ApplicationService::Display display = ApplicationService::Display::Headless,
                   std::string opener = "xdg-open") {
    // This destroys the platform of an earlier call, which that engine's service still points to,
    // so engine_ must be reset before calling startEngine again.
    platform_ = std::make_unique<engine::LinuxDesktopPlatform>(std::move(opener));
    // The service gets a plain pointer and does not own the platform. platform_ is declared ahead
    // of engine_, so it also outlives the engine when the fixture is destroyed.
    ApplicationService::Options options{display, platform_.get()};
    engine::EngineOptions o;
    o.contentDir = dir_;
    o.memoryStore = true;
    engine_ = std::make_unique<engine::Engine>(o);
    service_ = &engine_->addService(std::make_unique<ApplicationService>(std::move(options)));
    engine_->start();
    // Capture starts after the engine has, so tests that compare the log see only what their own
    // calls wrote.
    engine_->log().setCapture(true);
  }

  // An opener that writes how many arguments it got and the first one, the
  // way xdg-open would be handed them.
  fs::path writeOpener() {
    const fs::path script = dir_ / "opener";
    // The script writes to a .part file and renames it when done. The rename makes opener.out
    // appear complete, which waitFor relies on, as it looks only for the file's existence. No
    // newline follows the address, so the expected text ends with it.
    std::ofstream(script) << "#!/bin/sh\n"
                             "printf '%s\\n%s' \"$#\" \"$1\" > \"$0.part\" && mv \"$0.part\" \"$0.out\"\n";
    // Without the execute permission the script could not be started as a program.
    fs::permissions(script, fs::perms::owner_all);
    return script;
  }

  // The opener runs on its own; wait for what it writes (it is quick, the
  // bound only keeps a broken test from hanging).
  static std::string waitFor(const fs::path& file) {
    // At most 1000 waits of 10 ms, about ten seconds. If the file never comes, slurp returns an
    // empty string and the caller's comparison fails.
    for (int i = 0; i < 1000 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return slurp(file);
  }

  fs::path dir_;
  std::unique_ptr<engine::LinuxDesktopPlatform> platform_;
  std::unique_ptr<engine::Engine> engine_;
  // Owned by engine_ and dangling once that is reset.
  ApplicationService* service_ = nullptr;
};

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
  struct Case {
    const char* address;
    bool ok;
  };
  // The scheme may be in capitals, but a host must follow it directly. A space or a line break
  // refuses the address wherever it stands, in the host or in the path.
  const Case cases[] = {
      {"https://runner-studio.example/privacy", true},
      {"http://runner-studio.example", true},
      {"HTTPS://RUNNER-STUDIO.EXAMPLE/A?b=1&c=2#d", true},
      {"ftp://runner-studio.example", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"runner-studio.example", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.example", false},
      {"https://example.example/\nrm -rf", false},
      {"-https://example.example", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplicationService::isWebAddress(c.address), c.ok) << c.address;
}

TEST_F(ApplicationTest, UnknownKeysAndAddressesThatAreNotWebPagesAreRefusedWithALogLine) {
  // Local and Script are well-formed strings, so the engine starts with them; they are refused
  // only when the game asks to open them.
  writeLinks(R"j({"MoreApp": "https://runner-studio.example/games", "Local": "file:///etc/passwd",
                  "Script": "javascript:alert(1)"})j");
  struct Case {
    const char* key;
    const char* logged;
  };
  // The second row passes an address that is in the file, but as a value. openURL looks up keys
  // only, so a full address is as unknown as a missing key.
  const Case cases[] = {
      {"PrivacyLink", "no web address \"PrivacyLink\" in the settings"},
      {"https://runner-studio.example/games", "no web address \"https://runner-studio.example/games\""},
      {"Local", "\"Local\" is not an http or https address; not opened"},
      {"Script", "\"Script\" is not an http or https address; not opened"},
  };
  // A working opener is in place, so a missing opener.out means that it was not started, not that
  // it could not be found.
  writeOpener();
  startEngine(ApplicationService::Display::Window, (dir_ / "opener").string());
  for (const Case& c : cases) {
    EXPECT_FALSE(Application::openURL(c.key)) << c.key;
    EXPECT_TRUE(engine_->log().contains(c.logged)) << c.logged;
  }
  EXPECT_FALSE(fs::exists(dir_ / "opener.out")) << "nothing was started";
}

TEST_F(ApplicationTest, HeadlessTheAddressIsLoggedInsteadOfOpened) {
  writeLinks(
      R"({"MoreApp": "https://runner-studio.example/games", "PrivacyLink": "https://runner-studio.example/privacy"})");
  startEngine();
  // Headless, a known key still counts as opened: the result is true although no program runs.
  EXPECT_TRUE(Application::openURL("PrivacyLink"));
  EXPECT_TRUE(Application::openURL("MoreApp"));
  // The whole log is compared, so order matters and one extra line would fail the test.
  EXPECT_EQ(engine_->log().lines(),
            (std::vector<std::string>{"Application: open https://runner-studio.example/privacy (headless: not opened)",
                                      "Application: open https://runner-studio.example/games (headless: not opened)"}));
}

TEST_F(ApplicationTest, InAWindowTheAddressGoesToTheOpenerAsOneArgumentUntouched) {
  // Everything a shell would act on: if one ran, the file would appear.
  const std::string address =
      "https://runner-studio.example/a?b=1&c=$(touch${IFS}" + (dir_ / "ran").string() + ");d='e'`id`|x>y";
  // The written-out part of the address has no double quote or backslash, so it can go into the
  // JSON without escaping.
  writeLinks("{\"MoreApp\": \"" + address + "\"}");
  const fs::path opener = writeOpener();
  startEngine(ApplicationService::Display::Window, opener.string());
  ASSERT_TRUE(Application::openURL("MoreApp"));
  // The leading 1 is the number of arguments. A shell would have cut the address at the & and the
  // semicolon.
  EXPECT_EQ(waitFor(dir_ / "opener.out"), "1\n" + address);
  EXPECT_FALSE(fs::exists(dir_ / "ran"));
  EXPECT_TRUE(engine_->log().contains("Application: opening " + address));
}

TEST_F(ApplicationTest, AMissingOpenerIsReportedNotFatal) {
  writeLinks(R"({"MoreApp": "https://runner-studio.example/games"})");
  // The engine starts even though the opener does not exist; the lack is noticed when an address
  // is to be opened.
  startEngine(ApplicationService::Display::Window, "no-such-opener-for-runner");
  EXPECT_FALSE(Application::openURL("MoreApp"));
  EXPECT_TRUE(engine_->log().contains("cannot open web pages: no-such-opener-for-runner was not found"));
}

TEST_F(ApplicationTest, TheDesktopPlatformItselfStartsNothingForAnAddressThatIsNotAWebPage) {
  const fs::path opener = writeOpener();
  startEngine(ApplicationService::Display::Window, opener.string());
  // These calls go past the service and its links, so the refusal has to come from the platform's
  // own check. An address such as --help would otherwise reach the opener as an option.
  for (const char* address : {"file:///etc/passwd", "--help", "https://", "javascript:alert(1)"}) {
    EXPECT_FALSE(platform_->openWebPage(address)) << address;
    EXPECT_TRUE(engine_->log().contains(std::string("\"") + address + "\" is not an http or https address")) << address;
  }
  // A good address at the end shows that the opener works, so the refusals above were not due to a
  // broken script.
  ASSERT_TRUE(platform_->openWebPage("https://runner-studio.example/ok"));
  EXPECT_EQ(waitFor(dir_ / "opener.out"), "1\nhttps://runner-studio.example/ok") << "only the web page was opened";
}

TEST_F(ApplicationTest, WithoutALinksFileEveryKeyIsRefused) {
  startEngine();
  // A missing file means no links and is no error, unlike a file with wrong content, which stops
  // the start.
  EXPECT_TRUE(service_->links().empty());
  EXPECT_FALSE(Application::openURL("MoreApp"));
}

TEST_F(ApplicationTest, AWrongLinksFileStopsTheEngineAtStart) {
  struct Case {
    const char* json;
    const char* place;
  };
  // A wrong value is located by its path in the JSON, with an empty path for the document itself,
  // and a syntax error by line and column. In the last row the comma is character 44, and the
  // closing brace at 45 is where reading fails.
  const Case cases[] = {
      {R"(["https://runner-studio.example"])", ""},
      {R"({"MoreApp": 7})", "/MoreApp"},
      {R"({"MoreApp": {"url": "https://runner-studio.example"}})", "/MoreApp"},
      {R"({"MoreApp": "https://runner-studio.example",})", "line 1, column 45"},
  };
  for (const Case& c : cases) {
    writeLinks(c.json);
    try {
      startEngine();
      // Reached only if start accepted the file; the exception would have skipped it.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.place(), c.place) << c.json << "\n" << e.what();
      EXPECT_NE(e.file().find("links.json"), std::string::npos);
    }
    // When start throws, engine_ already holds the new engine. It has to go before the next round
    // replaces the platform its service points to.
    engine_.reset();
  }
}

TEST_F(ApplicationTest, QuitSetsTheFlagTheLoopReadsForThisEngineOnly) {
  startEngine();
  EXPECT_FALSE(Application::quitRequested());
  Application::quit();
  // The static functions and the service must agree, since both stand for the same request.
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_TRUE(service_->quitRequested());
  // The request belongs to the service, so it disappears with this engine.
  engine_.reset();
  startEngine();
  EXPECT_FALSE(Application::quitRequested()) << "a new engine has not been asked to quit";
}

TEST(ApplicationWithoutService, QuitStillReachesTheLoopAndNoAddressOpens) {
  // With an engine left over from another test, the calls below would reach its service and prove
  // nothing.
  ASSERT_EQ(Application::current(), nullptr);
  EXPECT_FALSE(Application::openURL("MoreApp"));
  // With no service to hold the request it must still be remembered, or a loop running without one
  // would never stop.
  Application::quit();
  EXPECT_TRUE(Application::quitRequested());
}

TEST(ApplicationPlatform, ThisBuildRunsOnLinux) {
  EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Linux);
  EXPECT_EQ(Application::platformName(Application::platform()), "Linux");
  EXPECT_FALSE(Application::isMobilePlatform());
  // Names can be asked for any platform value, not just the one the program runs on.
  EXPECT_EQ(Application::platformName(engine::RuntimePlatform::IPhone), "IPhone");
}

}  // namespace
