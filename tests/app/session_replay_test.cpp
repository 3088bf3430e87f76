// A recorded session replays the whole game, whoever played it: the
// autopilot's runs to the same lines, a console session (its commands, its
// button taps, the store it wrote) to the same hash from an empty data
// folder; and a replay that goes another way, or a recording that cannot be
// trusted, says so in one line.
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace {

using namespace runner_test;

std::string hashIn(const std::string& out) {
  const size_t at = out.rfind("hash = ");
  return at == std::string::npos ? "" : out.substr(at + 7, 16);
}

class SessionReplayTest : public RunnerTest {
protected:
  std::string rec() const { return (dir_ / "session.rec").string(); }
  std::string emptyFolder(const std::string& name) const { return (dir_ / name).string(); }

  Outcome record(const std::string& text, uint64_t seed) {
    return script(text, {"--seed", std::to_string(seed), "--record", rec()});
  }
  Outcome replay(const std::string& text = "", const std::string& file = "") {
    std::vector<std::string> args = {"--headless", "--data-dir", emptyFolder("elsewhere"), "--replay",
                                     file.empty() ? rec() : file};
    if (!text.empty()) args.insert(args.end(), {"--script", "-"});
    return run(args, text);
  }
};

TEST_F(SessionReplayTest, AConsoleSessionReplaysToItsHashFromAnEmptyDataFolder) {
  struct Case {
    const char* what;
    std::string session;
    int seconds;
  };
  const Case cases[] = {
      {"a run started by a call", "call GameController.StartGame\nseconds 3\nswipe up\nseconds 8\nhash\n", 11},
      // The menu and the store reached by taps on their buttons, a bank the
      // console wrote, a field it set and the autopilot switched on midway.
      {"the store's buttons, the store and the autopilot",
       "store set Money.txt 5000*3*10\nstore setint Env 1\nframes 300\ncall UIManager.HidePanelStart\n"
       "call UIManager.ShowPopupMenu\nframes 2\nclick UI/Menu/Buttons/Store\nclick UI/Store/Card/Face/AbilitiesTab\n"
       "click UI/Store/Card/Face/AbilitiesPage/Row3/Button\nclick UI/Store/Card/Face/Back\nframes 30\n"
       "set PlayerControler._SpeedFoward 9\nautoplay on\nseconds 10\nautoplay off\nframes 30\nhash\n",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "data");
    fs::remove_all(dir_ / "elsewhere");
    const Outcome recorded = record(c.session, 3);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const Outcome played = replay();
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.out.find("\"hash\":\"" + hashIn(recorded.out) + "\""), std::string::npos) << played.out;
    if (c.seconds > 0) {
      const Outcome scripted = replay("seconds " + std::to_string(c.seconds) + "\nhash\n");
      ASSERT_EQ(scripted.status, 0) << scripted.err;
      EXPECT_EQ(hashIn(scripted.out), hashIn(recorded.out)) << scripted.out;
    }
    // The replay plays from the recorded store in memory: the folder it was
    // given is left as it was.
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "store.sqlite3"));
  }
}

TEST_F(SessionReplayTest, AnAutoplayRecordingPrintsTheSameRunsAndTotals) {
  const Outcome recorded = run({"--headless", "--data-dir", (dir_ / "data").string(), "--seed", "11", "--autoplay",
                                "--seconds", "20", "--record", rec()});
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  ASSERT_NE(recorded.out.find("{\"run\":1,"), std::string::npos) << recorded.out;
  const Outcome played = replay();
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.out, recorded.out);
}

TEST_F(SessionReplayTest, OneTiltChangedStopsTheReplayAtTheFirstCheckAfterIt) {
  ASSERT_EQ(record("call GameController.StartGame\nseconds 2\ntilt 0.5\nseconds 3\n", 5).status, 0);
  std::string text = slurp(rec());
  const std::smatch tilt = [&] {
    std::smatch m;
    std::regex_search(text, m, std::regex("\n([0-9]+) tilt 0\\.5 "));
    return m;
  }();
  ASSERT_FALSE(tilt.empty()) << text;
  const long frame = std::stol(tilt[1]);
  text.replace(static_cast<size_t>(tilt.position(0)), tilt.length(0), "\n" + tilt[1].str() + " tilt 0.55 ");
  std::ofstream(dir_ / "edited.rec", std::ios::trunc) << text;

  const Outcome played = replay("", (dir_ / "edited.rec").string());
  EXPECT_EQ(played.status, 3) << played.err;
  // The first check after the tilt: the end of its second.
  const long checked = (frame / 60 + 1) * 60 - 1;
  EXPECT_NE(played.err.find("runner: the replay differs from the recording at frame " + std::to_string(checked) + ": "),
            std::string::npos)
      << played.err;
  EXPECT_NE(played.err.find(" differs (state hash "), std::string::npos) << played.err;
  EXPECT_EQ(std::count(played.err.begin(), played.err.end(), '\n'), 1) << played.err;
  // It stopped there.
  EXPECT_NE(played.out.find("\"frames\":" + std::to_string(checked + 1) + ","), std::string::npos) << played.out;
}

TEST_F(SessionReplayTest, ARecordingThatCannotBeTrustedIsRefusedBeforeItPlays) {
  ASSERT_EQ(record("call GameController.StartGame\nseconds 2\n", 1).status, 0);
  const std::string text = slurp(rec());
  // Other content: the same folder with one file changed.
  const fs::path content = dir_ / "content";
  fs::copy(RUNNER_CONTENT, content, fs::copy_options::recursive);
  std::ofstream(content / "scenes" / "Scene1.json", std::ios::app) << "\n";

  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> extra;
    std::string says;
  };
  const size_t lastLine = text.rfind('\n', text.size() - 2);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  const Case cases[] = {
      {"other content", text, {"--content", content.string()}, "was recorded with other content (content "},
      {"an older version",
       "runner-input 1\nseed 1\nframe-dt 0.02\nscreen 720 1280\nend 1\n",
       {},
       "broken.rec:1: the recording is in version 1 of the format, which kept only the raw input"},
      {"cut short", text.substr(0, lastLine + 1), {}, "broken.rec:" + std::to_string(lines) + ": expected an item"},
      {"a bad line",
       std::regex_replace(text, std::regex("\n59 hash "), "\n59 hsah "),
       {},
       "expected an item (pointer-down"},
      {"an unknown entry",
       std::regex_replace(text, std::regex("\ncontent "), "\nflavour mint\ncontent "),
       {},
       "broken.rec:6: expected \"content HEX\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(dir_ / "broken.rec", std::ios::trunc) << c.text;
    std::vector<std::string> args = {"--headless", "--data-dir", emptyFolder("elsewhere"), "--replay",
                                     (dir_ / "broken.rec").string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");  // nothing played
  }
}

}  // namespace
