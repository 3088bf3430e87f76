// Recording a run's input, writing it, reading it back and replaying it.
#include "engine/input/input_recording.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "input_rig.h"

using engine::InputRecording;
using engine::InputRecordingError;
using engine::RawEvent;
using engine::SwipeMotion;

namespace {

// A recording filled with values that are hard to carry through text, for the round trips below.
// Its frames have to keep to the reader's rules: they never go back, and the frame count must
// cover them.
InputRecording everyKind() {
  InputRecording rec;
  // Needs all 64 bits: a reader going through a signed integer or a double would change it.
  rec.seed = std::numeric_limits<uint64_t>::max();
  // Has no exact short decimal form, so it comes back equal only if enough digits are written.
  rec.frameDt = 1.0 / 60.0;
  rec.screenWidth = 720;
  rec.screenHeight = 1280;
  rec.add(0, RawEvent::pointerDown({0.1f, 1279.5f}, 2));
  rec.add(0, RawEvent::pointerMove({1e-7f, -3.25f}));
  rec.add(3, RawEvent::pointerUp({359.999f, 640}, 1));
  rec.add(3, RawEvent::touchDown(7, {1, 2}, 2));
  rec.add(4, RawEvent::touchMove(7, {1.5f, 2.5f}));
  rec.add(5, RawEvent::touchUp(7, {3, 4}));
  rec.add(5, RawEvent::touchCancel(8, {5, 6}));
  rec.add(9, RawEvent::accelerometer({0.70710677f, -0.1f, -0.70710677f}));
  rec.madeBy = "runner 1.2.3";
  rec.content = 0xfedcba9876543210ull;
  rec.scene = "CharacterSelection";
  rec.autoplay = true;
  rec.window = true;
  rec.freshStore = false;
  // The length of 31 is passed because the text holds a zero byte, where a plain C string would
  // end. Quotes, a tab, a newline and a backslash are in here too, since the file keeps one value
  // to a line, between quotes.
  rec.store = {{"Money.txt", false, 0, "100*5*1"},
               {"Vehicle1", true, -7, ""},
               {"odd \"key\"", false, 0, std::string("tab\there, a line\nend \\ and \x01\x7f\0!", 31)},
               {"empty", false, 0, ""}};
  using K = InputRecording::ActionKind;
  // A command comes before its frame, so the last one may stand at 12 in a recording of 12 frames.
  // An input event at 12 would need a count of 13.
  rec.actions = {{0, K::Autoplay, "slips off"},
                 {0, K::Call, "GameController.StartGame"},
                 {3, K::Set, "Data._CoinAll  (1, 2, 3)"},
                 {3, K::StoreSet, "Money.txt 1*2*3"},
                 {5, K::StoreSetInt, "Env 1"},
                 {6, K::Load, "Scene1"},
                 {6, K::AppPause, "on"},
                 {6, K::AppPause, "off"},
                 {12, K::Call, "UIManager.TogglePanelPause"}};
  // The part's name has spaces, a slash and a #, which starts a comment elsewhere in the format.
  // The second check has no parts, and its small hash must be padded to the 16 digits the reader
  // asks for.
  rec.checks = {{5, 0x0123456789abcdefull, {{"Player", 1}, {"Main Camera/Lens # 2", 0xffffffffffffffffull}}},
                {11, 42, {}}};
  // The check at frame 11 is the last thing inside a frame, so 12 is the smallest count that
  // covers it.
  rec.frameCount = 12;
  rec.endHash = 0xabcdef;
  return rec;
}

TEST(InputRecordingFile, WritesAndReadsBackExactly) {
  const InputRecording rec = everyKind();
  // One stream is both written and read, so nothing but the text itself carries the recording
  // across.
  std::stringstream text;
  rec.write(text);
  EXPECT_EQ(InputRecording::read(text, "test"), rec);
}

TEST(InputRecordingFile, SavesAndLoadsThroughAFile) {
  const auto dir = input_test::freshDir("files");
  const InputRecording rec = everyKind();
  rec.save(dir / "run.input");
  EXPECT_EQ(InputRecording::load(dir / "run.input"), rec);
  try {
    InputRecording::load(dir / "missing.input");
    ADD_FAILURE() << "a missing file loaded";
  } catch (const InputRecordingError& e) {
    EXPECT_EQ(e.line(), 0);
    EXPECT_NE(std::string(e.what()).find("missing.input"), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

constexpr const char* kHeader =
    "runner-input 2\nmade-by runner\nseed 42\nframe-dt 0.02\nscreen 720 1280\ncontent 0123456789abcdef\n"
    "scene Scene1\nautoplay off\ndisplay headless\nstore fresh\n";
// Covers one frame, enough for items at frame 0.
constexpr const char* kEnd = "end 1 0000000000000000\n";

// Each case is a text broken in one place, the line the error must name, and a piece of the
// message it must carry.
TEST(InputRecordingFile, ABadFileSaysWhereAndWhatWasExpected) {
  struct Case {
    const char* what;
    std::string text;
    int line;
    const char* says;
  };
  const std::string h = kHeader, end = kEnd;
  const std::string v = "runner-input 2\nmade-by runner\n";
  const std::string upToScreen = v + "seed 1\nframe-dt 0.02\nscreen 720 1280\n";
  const Case cases[] = {
      {"empty file", "", 1, "expected \"runner-input 2\" (a recorded session), got the end of the file"},
      {"not a recording", "hello\n", 1, "expected \"runner-input 2\" (a recorded session), got \"hello\""},
      {"a later version", "runner-input 3\n", 1, "version 3 of the format; this build reads version 2"},
      {"the raw input only", "runner-input 1\nseed 1\n", 1, "version 1 of the format, which kept only the raw input"},
      {"no program", "runner-input 2\nseed 1\n", 2, "expected \"made-by PROGRAM\""},
      {"no seed", v + "frame-dt 0.02\n", 3, "expected \"seed N\""},
      {"negative seed", v + "seed -1\n", 3, "expected \"seed N\" with a whole number N of at least 0"},
      {"zero frame time", v + "seed 1\nframe-dt 0\n", 4, "number of seconds above 0"},
      {"screen of one number", v + "seed 1\nframe-dt 0.02\nscreen 720\n", 5, "expected \"screen WIDTH HEIGHT\""},
      {"no content", upToScreen + "scene Scene1\n", 6, "expected \"content HEX\""},
      {"short content", upToScreen + "content 12ab\n", 6, "the content's identity in 16 hex digits"},
      {"no autoplay line", upToScreen + "content 0123456789abcdef\nscene Scene1\nstore fresh\n", 8,
       "expected \"autoplay on\" or \"autoplay off\""},
      {"no display line", upToScreen + "content 0123456789abcdef\nscene Scene1\nautoplay on\nstore fresh\n", 9,
       "expected \"display window\" or \"display headless\""},
      {"store of no count",
       upToScreen + "content 0123456789abcdef\nscene Scene1\nautoplay on\ndisplay window\nstore many\n", 10,
       "expected \"store fresh\" or \"store N\""},
      {"store cut short",
       upToScreen + "content 0123456789abcdef\nscene Scene1\nautoplay on\ndisplay window\nstore 2\ntext \"a\" \"b\"\n",
       12, "a stored value (text \"KEY\" \"TEXT\" or int \"KEY\" N), got the end of the file"},
      {"store text unquoted",
       upToScreen + "content 0123456789abcdef\nscene Scene1\nautoplay on\ndisplay window\nstore 1\ntext \"a\" b\n", 11,
       "a stored value"},
      {"store escape unknown",
       upToScreen +
           "content 0123456789abcdef\nscene Scene1\nautoplay on\ndisplay window\nstore 1\ntext \"a\\q\" \"b\"\n",
       11, "a stored value"},
      {"store int not a number",
       upToScreen + "content 0123456789abcdef\nscene Scene1\nautoplay on\ndisplay window\nstore 1\nint \"a\" 1.5\n", 11,
       "a stored value"},
      {"cut short", h + "0 pointer-move 1 2\n", 12, "(the recording was cut short), got the end of the file"},
      {"unknown item", h + "0 jump\n" + end, 11, "expected an item (pointer-down"},
      {"missing argument", h + "0 pointer-down 0 1\n" + end, 11,
       "expected \"FRAME pointer-down BUTTON X Y\", got \"0 pointer-down 0 1\""},
      {"extra argument", h + "0 tilt 0 0 -1 5\n" + end, 11, "expected \"FRAME tilt X Y Z\""},
      {"not a number", h + "0 touch-move 1 x 2\n" + end, 11, "with X a finite number, got \"0 touch-move 1 x 2\""},
      {"not finite", h + "0 tilt nan 0 -1\n" + end, 11, "with X a finite number"},
      {"beyond a float", h + "0 tilt 0 0 1e100\n" + end, 11, "with Z a finite number"},
      {"no such button", h + "0 pointer-up 3 1 2\n" + end, 11, "with BUTTON 0, 1 or 2"},
      {"negative finger", h + "0 touch-up -1 1 2\n" + end, 11, "with FINGER a whole number of at least 0"},
      {"no taps", h + "0 touch-down 1 1 2 0\n" + end, 11, "with TAPS a whole number of at least 1"},
      {"no frame", h + "pointer-move 1 2\n" + end, 11, "expected an item (pointer-down"},
      {"call of nothing", h + "0 call\n" + end, 11, "expected \"FRAME call PATH [ARG]\""},
      {"set without a value", h + "0 set Data._CoinAll\n" + end, 11, "expected \"FRAME set PATH VALUE\""},
      {"setint of a text", h + "0 store-setint Env one\n" + end, 11, "expected \"FRAME store-setint KEY N\""},
      {"autoplay sideways", h + "0 autoplay maybe\n" + end, 11, "\"FRAME autoplay on|off|slips on|slips off\""},
      {"pause of a number", h + "0 app-pause 1\n" + end, 11, "\"FRAME app-pause on|off\""},
      {"hash too short", h + "0 hash 12\n" + end, 11, "\"FRAME hash HEX\" with 16 hex digits"},
      {"part without its hash", h + "0 part 0123456789abcdef Player\n" + end, 11, "without its \"hash\" line"},
      {"part without a name", h + "0 hash 0123456789abcdef\n0 part 0123456789abcdef\n" + end, 12,
       "\"FRAME part HEX NAME\""},
      {"two hashes a frame", h + "0 hash 0123456789abcdef\n0 hash 0123456789abcdef\n" + end, 12,
       "a second hash for frame 0"},
      {"frames go back", h + "3 pointer-move 1 2\n2 pointer-move 1 2\nend 4 0000000000000000\n", 12,
       "frame 2 comes after frame 3; the frames of a recording never go back"},
      {"end before the last event", h + "# comment\n\n3 pointer-move 1 2\nend 3 0000000000000000\n", 14,
       "the items reach frame 3, so the recording covers at least 4 frames, not 3"},
      {"end before a command", h + "5 call GameController.StartGame\nend 3 0000000000000000\n", 12,
       "a command comes before frame 5, so the recording covers at least 5 frames, not 3"},
      {"end without its hash", h + "end 1\n", 11, "expected \"end FRAMES HEX\""},
      {"bad end", h + "end many 0000000000000000\n", 11, "expected \"end FRAMES HEX\" with a whole number of frames"},
      // The command line's limits hold for a recording too: a frame time
      // above a second would play hours of physics steps for a few frames.
      {"huge frame time", v + "seed 1\nframe-dt 1e300\n", 4, "above 0 and at most 1"},
      {"frame time of ten seconds", v + "seed 1\nframe-dt 10\n", 4, "above 0 and at most 1"},
      {"end beyond the bound", h + "end 100000000 0000000000000000\n", 11, "of at most 10000000"},
      {"last frame of all", h + "9223372036854775807 pointer-move 1 2\n" + end, 11, "frames count from 0 to 9999999"},
      {"input at the frame count", h + "10000000 pointer-move 1 2\n" + end, 11, "frames count from 0 to 9999999"},
      {"raw bytes escaped", h + "0 jump" + '\0' + "\x1b[2J\xff\n" + end, 11, "got \"0 jump\\x00\\x1b[2J\\xff\""},
      {"text after end", h + end + "0 pointer-move 1 2\n", 12, "expected nothing after \"end\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.text);
    try {
      InputRecording::read(in, "run.input");
      // Reached only when read accepts a broken text. It records the failure without throwing, so
      // the remaining cases still run.
      ADD_FAILURE() << "read without an error";
    } catch (const InputRecordingError& e) {
      const std::string message = e.what();
      EXPECT_EQ(e.line(), c.line) << message;
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // message opens with the file's name and line.
      EXPECT_EQ(message.rfind("run.input:" + std::to_string(c.line) + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

// A session that touches every kind of input: the script's gestures, the
// window's clicks and fingers, a click and a tap that fit in one frame.
void playSession(input_test::Rig& rig, int frames, std::vector<uint64_t>& hashes) {
  auto& script = rig.input.script();
  for (int f = 0; f < frames; ++f) {
    // Input is given before the frame runs. Frames with no case still matter, as gestures begun
    // earlier play on through them.
    switch (f) {
      case 0:
        script.tilt({0.4f, 0.1f, -0.9f});
        script.swipe(SwipeMotion::Up);
        break;
      case 2: script.doubleTap({100, 200}); break;
      case 8:
        // The swipe goes by touch while button 1 is clicked and let go within the same frame, so
        // both sources are busy at once.
        script.swipe(SwipeMotion::Left, engine::ScriptedInput::Path::Touch);
        rig.input.submit(RawEvent::pointerDown({10, 10}, 1));
        rig.input.submit(RawEvent::pointerUp({12, 10}, 1));
        break;
      case 15:
        // The whole press, move and release is handed over before a single frame has run.
        script.press({300, 300});
        script.move({300, 420});
        script.release();
        rig.input.submit(RawEvent::touchDown(4, {600, 900}));
        break;
      case 17:
        // The finger moves and lifts between two frames.
        rig.input.submit(RawEvent::touchMove(4, {610, 905}));
        rig.input.submit(RawEvent::touchUp(4, {611, 906}));
        break;
      case 20: script.tilt({0, 0, -1}); break;
    }
    // Taken once a frame, so two runs can be compared frame by frame and not just at their end.
    hashes.push_back(rig.frame().hash());
  }
}

TEST(InputReplay, ARecordedSessionReplaysToTheSameStateEveryFrame) {
  const int kFrames = 30;
  const auto dir = input_test::freshDir("replay");
  std::vector<uint64_t> recorded;
  {
    // The scope ends this screen and rig before the replay makes its own, so only the saved file
    // links the two runs.
    input_test::ScreenSize phone(1080, 1920);
    input_test::Rig rig;
    // Has to come before the first frame, or the recording would miss the start of the session.
    rig.input.startRecording(42, input_test::kDt);
    playSession(rig, kFrames, recorded);
    // Frames without any input count as well.
    ASSERT_EQ(rig.input.recording().frameCount, kFrames);
    rig.input.stopRecording().save(dir / "session.input");
  }
  // Replayed on a screen of another size, with the window and the script
  // trying to join in: the recording alone plays.
  std::vector<uint64_t> replayed;
  {
    input_test::ScreenSize other(720, 1280);
    input_test::Rig rig;
    const InputRecording rec = InputRecording::load(dir / "session.input");
    EXPECT_EQ(rec.seed, 42u);
    EXPECT_EQ(rec.frameDt, input_test::kDt);
    rig.input.replay(rec);
    // Replay brings back the recorded screen: the width is 1080 although this run was set up with
    // 720.
    EXPECT_EQ(engine::Screen::width(), 1080);
    for (int f = 0; f < kFrames; ++f) {
      // Both live sources try to break in midway. Had either got through, the hashes from here on
      // would no longer match.
      if (f == 5) {
        rig.input.submit(RawEvent::pointerDown({1, 1}));
        rig.input.script().swipe(SwipeMotion::Down);
      }
      // Asked before each frame, so it must hold up to the thirtieth and turn false only once that
      // one has run.
      EXPECT_TRUE(rig.input.replaying());
      replayed.push_back(rig.frame().hash());
    }
    EXPECT_FALSE(rig.input.replaying());
    // After the recording the live input is back.
    rig.input.submit(RawEvent::pointerDown({1, 1}, 2));
    // Button 2 is new to this run, so seeing it go down can only come from the press just
    // submitted.
    EXPECT_TRUE(rig.frame().buttonDown(2));
  }
  EXPECT_EQ(replayed, recorded);
  // Each frame of the session differs from the one before at some point: the
  // hashes follow the state.
  EXPECT_GT(std::set<uint64_t>(recorded.begin(), recorded.end()).size(), 15u);
  // Reached only if no ASSERT above has ended the test early.
  std::filesystem::remove_all(dir);
}

TEST(InputReplay, AnEventThatWaitedIsRecordedInTheFrameItTookEffect) {
  input_test::Rig rig;
  rig.input.startRecording(1, input_test::kDt);
  // Both arrive before a frame has run. The release waits for the second frame, so that the game
  // gets one frame with the button down.
  rig.input.submit(RawEvent::pointerDown({1, 1}));
  rig.input.submit(RawEvent::pointerUp({1, 1}));
  rig.frame();
  rig.frame();
  const InputRecording rec = rig.input.stopRecording();
  // Recorded by arrival, both would stand at frame 0. The release is noted at 1, the frame where
  // it took effect.
  EXPECT_EQ(rec.entries,
            (std::vector<InputRecording::Entry>{{0, RawEvent::pointerDown({1, 1})}, {1, RawEvent::pointerUp({1, 1})}}));
  // The last entry is at frame 1, so two frames are covered.
  EXPECT_EQ(rec.frameCount, 2);
  EXPECT_FALSE(rig.input.isRecording());
}

}  // namespace
