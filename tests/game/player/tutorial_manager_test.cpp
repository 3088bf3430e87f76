// The tutorial prompts: what each lesson shows and plays, what blocks it,
// when it is learnt and when the whole tutorial is complete.
#include "game/player/TutorialManager.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/value_path.h"
#include "engine/platform/engine.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;
using TM = TutorialManager;
// The lesson operations as plain functions: GCC's undefined-behaviour checks
// report a misaligned access when a table's member-function pointer is called
// on the fixture's manager, though nothing is misaligned.
using Op = void (*)(TM&, bool);
// With show true the lesson's prompt is asked for. With show false the lesson is answered, which
// hides the prompt and can count towards learning even if it was never shown.
void tilt(TM& m, bool show) { m.TutoNghieng(show); }
void jump(TM& m, bool show) { m.TutoUp(show); }
void duck(TM& m, bool show) { m.TutoDown(show); }
void turn(TM& m, bool show) { m.TutoTurn(show); }
void left(TM& m, bool show) { m.TutoLeft(show); }
void right(TM& m, bool show) { m.TutoRight(show); }
using Flag = bool TM::*;
using Counter = int32_t TM::*;

// Sets one bit per piece index, so pieces({4, 5}) is 0x30. An index must stay below 16, or its bit
// is lost in the cast back to 16 bits.
constexpr uint16_t pieces(std::initializer_list<int> indices) {
  uint16_t mask = 0;
  for (int i : indices) mask = static_cast<uint16_t>(mask | (1u << i));
  return mask;
}
constexpr uint16_t kTilt = pieces({0, 1, 2});
// Nine low bits, one for each of P0..P8. It has to grow with the loops that run to 9 if a piece is
// added.
constexpr uint16_t kAll = 0x1ff;

// Everything a lesson may change, so that "ignored" means "nothing moved".
struct Snapshot {
  // Holds the values in the order of kAllFlags, so two snapshots compare flag by flag.
  std::vector<bool> flags;
  std::vector<int32_t> counters;
  uint16_t shown;
  std::string state;
  bool operator==(const Snapshot&) const = default;
};

// snapshot() reads the flags through this list. A flag missing here could change during an ignored
// call without the blocking test noticing.
constexpr Flag kAllFlags[] = {&TM::_isTuto,           &TM::_isNghieng,    &TM::_isUp,         &TM::_isTurn,
                              &TM::_isDown,           &TM::_isTurnLeft,   &TM::_isTurnRight,  &TM::_isNghiengActive,
                              &TM::_isUpActive,       &TM::_isTurnActive, &TM::_isDownActive, &TM::_isTurnLeftActive,
                              &TM::_isTurnRightActive};

// A prompt holder "Tuto" with the game's prompt controller and nine hidden
// pieces P0..P8, and the manager on its own object.
class TutorialManagerTest : public ::testing::Test {
protected:
  // The process id and test name keep tests running at the same time out of each other's folders.
  // The types are registered before build() loads a scene that names TutorialManager as a
  // component.
  void SetUp() override {
    registerGameTypes();
    dir_ = fs::temp_directory_path() / ("tutorial-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "animation");
    // Only the prompts' animation is copied from the real content; the scene itself is written by
    // build().
    fs::copy_file(fs::path(RUNNER_CONTENT_DIR) / "animation" / "tutorial.json", dir_ / "animation" / "tutorial.json");
    build(true);
  }
  void TearDown() override {
    // The engine goes first, while the content folder it was given still exists.
    engine_.reset();
    fs::remove_all(dir_);
  }

  // A fresh engine and scene: every case starts from the defaults.
  void build(bool withAnimator) {
    // Assigning the new engine further down would destroy the old one only after the new one had
    // been constructed. Resetting here keeps two engines from being alive at once.
    engine_.reset();
    std::string children;
    for (int i = 0; i < 9; ++i)
      children += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) + R"(", "active": false})";
    std::string list;
    for (int i = 0; i < 9; ++i) list += std::string(i ? "," : "") + "\"Tuto/P" + std::to_string(i) + "\"";
    const std::string animator =
        withAnimator ? R"("components": [{"type": "Animator", "controller": "TutorialPrompt"}],)" : "";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before loadScene() needs it.
    std::ofstream(dir_ / "scenes" / "Tutorial.json") << R"({"objects": [{"name": "Tuto", )" << animator
                                                     << R"( "children": [)" << children << R"(]},
           {"name": "Tutorial", "components": [{"type": "TutorialManager", "_TutoObj": "Tuto",
             "_ListObj": [)" << list << "]}]}]}";
    engine::EngineOptions options;
    options.contentDir = dir_;
    options.memoryStore = true;
    engine_ = std::make_unique<engine::Engine>(options);
    // Capture is switched on before the scene loads, so that messages logged while the manager
    // starts can be checked afterwards.
    engine_->log().setCapture(true);
    engine_->addService(std::make_unique<engine::AnimationLibrary>());  // reads animation/tutorial.json
    engine_->start();
    engine_->loadScene("Tutorial");
    engine_->frame(1.0 / 60);  // the manager takes the holder's animator when it starts
    // Each build leaves the earlier pointer referring to a manager of the destroyed engine, so it
    // is fetched again here. Tests must not keep a manager pointer across build().
    tm_ = TM::instance;
    ASSERT_NE(tm_, nullptr);
  }

  engine::SceneObject* holder() const { return engine_->scene()->findPath("Tuto"); }
  engine::Animator* animator() const { return holder()->getComponent<engine::Animator>(); }
  // Gives an empty text when the holder has no animator, so it can also be called after
  // build(false).
  std::string state() const { return animator() ? animator()->currentStateName() : std::string(); }

  // Reads each piece's own active flag into the bit of its index, the same layout as pieces().
  // With only P3 showing the result is 0x08.
  uint16_t shown() const {
    uint16_t mask = 0;
    for (int i = 0; i < 9; ++i)
      if (engine_->scene()->findPath("Tuto/P" + std::to_string(i))->activeSelf())
        mask = static_cast<uint16_t>(mask | (1u << i));
    return mask;
  }
  // Switches the objects on directly, past the manager, so no active flag, counter or animator
  // state changes with them.
  void showAllPieces() {
    for (int i = 0; i < 9; ++i) engine_->scene()->findPath("Tuto/P" + std::to_string(i))->setActive(true);
  }

  // The counters are filled in the order jump, turn, duck. The flags start empty and are added one
  // by one from kAllFlags.
  Snapshot snapshot() const {
    Snapshot s{{}, {tm_->_numUp, tm_->_numTurn, tm_->_numDown}, shown(), state()};
    for (Flag f : kAllFlags) s.flags.push_back(tm_->*f);
    return s;
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  TM* tm_ = nullptr;
};

// One lesson's whole round: what asking for the prompt must show and play, and what answering it
// must clear and count.
struct PromptCase {
  const char* name;
  Op op;
  uint16_t shownPieces;
  uint16_t hiddenPieces;  // besides the tilt pieces, which every hide retires
  const char* state;
  Flag active;
  Counter counter;  // none for the tilt
};

// Turn, left and right all name _numTurn because they count together. The turn's answer also hides
// P7 and P8, the pieces of the left and right prompts.
const PromptCase kPrompts[] = {
    {"TutoNghieng", tilt, kTilt, kTilt, "TutoNghieng", &TM::_isNghiengActive, nullptr},
    {"TutoUp", jump, pieces({3}), pieces({3}), "TutoUp", &TM::_isUpActive, &TM::_numUp},
    {"TutoTurn", turn, pieces({4, 5}), pieces({4, 5, 7, 8}), "TutoTurn", &TM::_isTurnActive, &TM::_numTurn},
    {"TutoDown", duck, pieces({6}), pieces({6}), "TutoDown", &TM::_isDownActive, &TM::_numDown},
    {"TutoLeft", left, pieces({7}), pieces({7}), "TutoLeft", &TM::_isTurnLeftActive, &TM::_numTurn},
    {"TutoRight", right, pieces({8}), pieces({8}), "TutoRight", &TM::_isTurnRightActive, &TM::_numTurn},
};

TEST_F(TutorialManagerTest, StartsWithEveryLessonToLearnAndTheHoldersAnimator) {
  EXPECT_EQ(tm_->_ani, animator());
  ASSERT_NE(tm_->_ani, nullptr);
  EXPECT_EQ(tm_->_TutoObj, holder());
  // Pins the list order that the masks rely on: bit i of shown() is the piece in _ListObj[i].
  for (int i = 0; i < 9; ++i) EXPECT_EQ(tm_->_ListObj[i], engine_->scene()->findPath("Tuto/P" + std::to_string(i)));
  const Snapshot s = snapshot();
  EXPECT_EQ(s.flags, std::vector<bool>(std::size(kAllFlags), false));
  EXPECT_EQ(s.counters, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(s.state, "Empty");
}

TEST_F(TutorialManagerTest, EachPromptShowsItsPiecesAndPlaysItsStateAndItsHideRetiresThem) {
  for (const PromptCase& c : kPrompts) {
    SCOPED_TRACE(c.name);
    // A new build per case resets the counters, which is why the count below can be exactly 1.
    build(true);
    c.op(*tm_, true);
    EXPECT_EQ(shown(), c.shownPieces);
    EXPECT_EQ(state(), c.state);
    EXPECT_TRUE(tm_->*c.active);
    engine_->frame(0.5);  // the prompt's clip plays on the holder

    // Every piece showing: a hide takes away exactly its own and the tilt's.
    showAllPieces();
    c.op(*tm_, false);
    // For the turn the hidden pieces are 4, 5, 7 and 8 plus the tilt's 0, 1 and 2, so only P3 and
    // P6 stay, mask 0x48. Had the other pieces not been switched on first, hiding too many would
    // go unseen.
    EXPECT_EQ(shown(), kAll & ~(c.hiddenPieces | kTilt));
    EXPECT_EQ(state(), "Empty");
    EXPECT_FALSE(tm_->*c.active);
    EXPECT_TRUE(tm_->_isNghieng);  // the tilt is learnt at any first answer
    // The tilt has no counter, and reading through a null member pointer would be undefined.
    if (c.counter) {
      EXPECT_EQ(tm_->*c.counter, 1);
    }
    EXPECT_FALSE(tm_->_isTuto);
  }
}

TEST_F(TutorialManagerTest, AnsweringATurnClearsTheLeftAndRightPromptsToo) {
  // Both flags are set by hand because the manager would not show the two prompts together: each
  // blocks the other.
  tm_->_isTurnLeftActive = true;
  tm_->_isTurnRightActive = true;
  tm_->TutoTurn(false);
  EXPECT_FALSE(tm_->_isTurnActive);
  EXPECT_FALSE(tm_->_isTurnLeftActive);
  EXPECT_FALSE(tm_->_isTurnRightActive);
  EXPECT_EQ(tm_->_numTurn, 1);
}

// One flag is set before the lesson is shown and then answered; ignored says whether both calls
// must leave everything as it was.
struct BlockCase {
  const char* name;
  Op op;
  Flag preset;
  bool ignored;
};

// Who may cover whom: a swipe prompt never covers another swipe or turn
// prompt, while a turn prompt only waits for the jump and duck prompts.
const BlockCase kBlocks[] = {
    {"jump while learnt", jump, &TM::_isUp, true},
    {"jump over turn", jump, &TM::_isTurnActive, true},
    {"jump over duck", jump, &TM::_isDownActive, true},
    {"jump over left", jump, &TM::_isTurnLeftActive, true},
    {"jump over right", jump, &TM::_isTurnRightActive, true},
    {"jump over tilt", jump, &TM::_isNghiengActive, false},
    {"duck while learnt", duck, &TM::_isDown, true},
    {"duck over jump", duck, &TM::_isUpActive, true},
    {"duck over turn", duck, &TM::_isTurnActive, true},
    {"duck over left", duck, &TM::_isTurnLeftActive, true},
    {"duck over right", duck, &TM::_isTurnRightActive, true},
    {"turn while learnt", turn, &TM::_isTurn, true},
    {"turn over jump", turn, &TM::_isUpActive, true},
    {"turn over duck", turn, &TM::_isDownActive, true},
    {"turn over left", turn, &TM::_isTurnLeftActive, false},
    {"turn over right", turn, &TM::_isTurnRightActive, false},
    {"turn once left and right are learnt", turn, &TM::_isTurnLeft, false},
    {"left while learnt", left, &TM::_isTurnLeft, true},
    {"left over turn", left, &TM::_isTurnActive, true},
    {"left over jump", left, &TM::_isUpActive, true},
    {"left over right", left, &TM::_isTurnRightActive, true},
    {"left over duck", left, &TM::_isDownActive, true},
    {"left while turn is learnt", left, &TM::_isTurn, false},
    {"right while learnt", right, &TM::_isTurnRight, true},
    {"right over turn", right, &TM::_isTurnActive, true},
    {"right over jump", right, &TM::_isUpActive, true},
    {"right over left", right, &TM::_isTurnLeftActive, true},
    {"right over duck", right, &TM::_isDownActive, true},
    {"tilt while learnt", tilt, &TM::_isNghieng, true},
    {"tilt over jump", tilt, &TM::_isUpActive, false},
};

TEST_F(TutorialManagerTest, APromptIsIgnoredWhileLearntOrWhileAPromptThatBlocksItShows) {
  for (const BlockCase& c : kBlocks) {
    SCOPED_TRACE(c.name);
    build(true);
    tm_->*c.preset = true;
    // Taken after the preset, so the preset flag itself does not count as a change. The preset
    // sets only a flag, so no piece is showing yet.
    const Snapshot before = snapshot();
    c.op(*tm_, true);
    // Kept apart from the state after the answer, since the answer hides the pieces again and
    // would cover up a prompt that was wrongly shown.
    const Snapshot afterShow = snapshot();
    c.op(*tm_, false);  // when ignored, neither counted nor retiring the tilt
    if (c.ignored) {
      EXPECT_EQ(afterShow, before) << "shown";
      // The answer is held to the same rule as the show: no counter moves, no flag clears and the
      // tilt stays unlearnt.
      EXPECT_EQ(snapshot(), before) << "answered";
    } else {
      // A lesson that is let through needs only some change in the pieces here; the exact masks
      // are checked by the prompt cases above.
      EXPECT_NE(afterShow.shown, before.shown) << "not shown";
      EXPECT_TRUE(tm_->_isNghieng) << "not answered";
    }
  }
}

struct RepeatCase {
  const char* name;
  Op op;
  Counter counter;
  Flag learnt;
};

// The turns are left out because they share a counter and are learnt at a later mark.
const RepeatCase kRepeats[] = {
    {"jump", jump, &TM::_numUp, &TM::_isUp},
    {"duck", duck, &TM::_numDown, &TM::_isDown},
};

TEST_F(TutorialManagerTest, JumpAndDuckAreLearntAtTheThirdAnswerShownOrNot) {
  for (const RepeatCase& c : kRepeats)
    for (bool showFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (showFirst ? " shown" : " not shown"));
      build(true);
      for (int answer = 1; answer <= 3; ++answer) {
        // Checked before each answer, so after 0, 1 and 2 answers the lesson must still be open;
        // only the third may teach it.
        EXPECT_FALSE(tm_->*c.learnt);
        // Without this call the prompt's active flag is never raised, and the answer must count
        // all the same.
        if (showFirst) c.op(*tm_, true);
        c.op(*tm_, false);
        EXPECT_EQ(tm_->*c.counter, answer);
      }
      EXPECT_TRUE(tm_->*c.learnt);
      EXPECT_FALSE(tm_->_isTuto);  // the turns are still to learn

      // Learnt: neither shown nor counted any more.
      c.op(*tm_, true);
      c.op(*tm_, false);
      EXPECT_EQ(shown(), 0);
      EXPECT_EQ(tm_->*c.counter, 3);
    }
}

// The expected flags after four mixed answers and a fifth one from the case's own lesson.
struct FifthCase {
  const char* name;
  Op op;
  bool turn, left, right;  // learnt after the fifth answer
};

TEST_F(TutorialManagerTest, TheThreeTurnLessonsShareOneCounterAndTheFifthAnswerTeachesItsOwn) {
  const FifthCase cases[] = {
      {"turn", turn, true, true, true},
      {"left", left, false, true, false},
      {"right", right, false, false, true},
  };
  for (const FifthCase& c : cases) {
    SCOPED_TRACE(c.name);
    build(true);
    // Two answers each from left and right bring the shared counter to 4. Separate counters would
    // stand at 2 and 2, and the fifth answer would teach nothing.
    const Op before[] = {left, left, right, right};
    for (Op op : before) {
      op(*tm_, true);
      op(*tm_, false);
    }
    EXPECT_EQ(tm_->_numTurn, 4);
    EXPECT_FALSE(tm_->_isTurn || tm_->_isTurnLeft || tm_->_isTurnRight);
    // Answered without being shown. The turn teaches all three lessons at once, while left and
    // right teach only themselves.
    c.op(*tm_, false);
    EXPECT_EQ(tm_->_numTurn, 5);
    EXPECT_EQ(tm_->_isTurn, c.turn);
    EXPECT_EQ(tm_->_isTurnLeft, c.left);
    EXPECT_EQ(tm_->_isTurnRight, c.right);
  }
  // Past the mark, the other side is learnt at its very next answer.
  tm_->TutoLeft(false);
  // This continues from the last case, right, which left the counter at 5 with left still
  // unlearnt. Learning at 6 shows that the mark is a minimum and not an exact count, so right has
  // to stay the last case.
  EXPECT_EQ(tm_->_numTurn, 6);
  EXPECT_TRUE(tm_->_isTurnLeft);
}

// The lesson whose final answer may finish the tutorial, the count that teaches it, and the other
// lessons that must be learnt by then.
struct CompleteCase {
  const char* name;
  Op op;
  Counter counter;
  int32_t learntAt;
  std::vector<Flag> needed;
};

TEST_F(TutorialManagerTest, TheTutorialIsCompleteOnlyWhenTheLessonsItNeedsAreAllLearnt) {
  const CompleteCase cases[] = {
      {"jump",
       jump,
       &TM::_numUp,
       3,
       {&TM::_isDown, &TM::_isNghieng, &TM::_isTurn, &TM::_isTurnLeft, &TM::_isTurnRight}},
      {"duck",
       duck,
       &TM::_numDown,
       3,
       {&TM::_isNghieng, &TM::_isTurn, &TM::_isUp, &TM::_isTurnLeft, &TM::_isTurnRight}},
      // Learning the turn teaches left and right too, so it waits for neither.
      {"turn", turn, &TM::_numTurn, 5, {&TM::_isDown, &TM::_isNghieng, &TM::_isUp}},
      {"left", left, &TM::_numTurn, 5, {&TM::_isDown, &TM::_isNghieng, &TM::_isTurn, &TM::_isUp, &TM::_isTurnRight}},
      {"right", right, &TM::_numTurn, 5, {&TM::_isDown, &TM::_isNghieng, &TM::_isTurn, &TM::_isUp, &TM::_isTurnLeft}},
  };
  for (const CompleteCase& c : cases) {
    // One needed lesson left out at a time, then none.
    for (size_t missing = 0; missing <= c.needed.size(); ++missing) {
      // The index also runs to the size of the list, where nothing is left out. The jump needs
      // five lessons, so it gets six builds: five with one missing and one with all learnt.
      SCOPED_TRACE(std::string(c.name) + " missing " + std::to_string(missing));
      build(true);
      for (size_t i = 0; i < c.needed.size(); ++i)
        if (i != missing) tm_->*c.needed[i] = true;
      // One answer short of the mark, so the single call below teaches the lesson. For a turn
      // lesson that means 4, then 5.
      tm_->*c.counter = c.learntAt - 1;
      c.op(*tm_, false);
      // The answer itself retires the tilt prompt, so a missing tilt lesson
      // is learnt on the way and never holds the tutorial back.
      const bool complete = missing == c.needed.size() || c.needed[missing] == &TM::_isNghieng;
      EXPECT_EQ(tm_->_isTuto, complete);
    }
  }
}

TEST_F(TutorialManagerTest, ABlockedOrUncountedAnswerNeverCompletesTheTutorial) {
  // Everything but the jump is learnt and its counter is one short, so the next jump answer that
  // counts must complete the tutorial.
  tm_->_isDown = tm_->_isNghieng = tm_->_isTurn = tm_->_isTurnLeft = tm_->_isTurnRight = true;
  tm_->_numUp = 2;
  tm_->TutoUp(true);
  // Set directly, because asking for the duck prompt would be ignored while the jump prompt is
  // active.
  tm_->_isDownActive = true;  // a duck prompt showing blocks the jump answer
  tm_->TutoUp(false);
  EXPECT_FALSE(tm_->_isTuto);
  EXPECT_EQ(tm_->_numUp, 2);
  tm_->_isDownActive = false;
  // The same call as the blocked one, now with the way clear: it counts as the third answer,
  // teaches the jump and completes the tutorial.
  tm_->TutoUp(false);
  EXPECT_TRUE(tm_->_isUp);
  EXPECT_TRUE(tm_->_isTuto);
}

TEST_F(TutorialManagerTest, DeathHidesEveryPromptWithoutCountingAndItsActiveFlagKeepsBlocking) {
  tm_->TutoNghieng(true);
  // The tilt prompt does not block the jump, so both are active when the game ends.
  tm_->TutoUp(true);
  // With all nine pieces on, hiding only the pieces of the active prompts would not be enough.
  showAllPieces();
  tm_->GameOver();
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(state(), "Empty");
  EXPECT_TRUE(tm_->_isUpActive);
  EXPECT_TRUE(tm_->_isNghiengActive);
  // Unlike an answer, the end of the game does not teach the tilt.
  EXPECT_FALSE(tm_->_isNghieng);
  EXPECT_EQ(tm_->_numUp, 0);

  // The jump prompt still counts as showing: the duck waits for its answer.
  tm_->TutoDown(true);
  EXPECT_FALSE(tm_->_isDownActive);
  EXPECT_EQ(shown(), 0);
  // Answering clears the jump's active flag, which death left set, and so lets the duck prompt
  // through below.
  tm_->TutoUp(false);
  EXPECT_EQ(tm_->_numUp, 1);
  tm_->TutoDown(true);
  EXPECT_TRUE(tm_->_isDownActive);
  EXPECT_EQ(shown(), pieces({6}));
}

TEST_F(TutorialManagerTest, WithoutTheHoldersAnimatorTheLessonsStillCountAndTheLogSaysWhy) {
  // Replaces the scene from SetUp, whose holder does have an animator.
  build(false);
  EXPECT_EQ(tm_->_ani, nullptr);
  EXPECT_TRUE(engine_->log().contains("the prompt holder has no Animator"));
  tm_->TutoUp(true);
  // The pieces are switched on and off by the manager itself, so they still work with no state to
  // play.
  EXPECT_EQ(shown(), pieces({3}));
  tm_->TutoUp(false);
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(tm_->_numUp, 1);
}

TEST_F(TutorialManagerTest, TheConsoleReachesEveryFieldAndOperationByName) {
  // These names are looked up as text, so renaming a member breaks the lookup without a compile
  // error. The indexed entry is the last of the nine pieces.
  const char* fields[] = {"_TutoObj",
                          "_ListObj[8]",
                          "_isTuto",
                          "_isNghieng",
                          "_isUp",
                          "_isTurn",
                          "_isDown",
                          "_isTurnLeft",
                          "_isTurnRight",
                          "_isNghiengActive",
                          "_isUpActive",
                          "_isTurnActive",
                          "_isDownActive",
                          "_isTurnLeftActive",
                          "_isTurnRightActive",
                          "_numUp",
                          "_numTurn",
                          "_numDown",
                          "_ani"};
  std::string why;
  for (const char* field : fields) {
    SCOPED_TRACE(field);
    EXPECT_TRUE(engine::ValuePath::resolveValue(std::string("TutorialManager.") + field, engine_->scene(), why)) << why;
  }
  // An object reference reads as its path in the scene, parent first.
  EXPECT_EQ(engine::ValuePath::resolveValue("TutorialManager._ListObj[8]", engine_->scene(), why)->toText(), "Tuto/P8");

  const char* operations[] = {"TutoNghieng", "TutoUp", "TutoDown", "TutoTurn", "TutoLeft", "TutoRight"};
  for (const char* op : operations) {
    SCOPED_TRACE(op);
    auto method = engine::ValuePath::resolveMethod(std::string("TutorialManager.") + op, engine_->scene(), why);
    // Must stop the test on failure, because the result is dereferenced on the next lines.
    ASSERT_TRUE(method) << why;
    std::optional<std::string> result;
    ASSERT_TRUE(method->call("True", result, why)) << why;
    EXPECT_EQ(state(), op);  // each prompt's state is named after its operation
    // Clears the active flag before the next operation; otherwise the jump prompt would block the
    // duck and the turn prompts that follow.
    ASSERT_TRUE(method->call("False", result, why)) << why;
  }
  EXPECT_EQ(tm_->_numUp, 1);
  EXPECT_EQ(tm_->_numDown, 1);
  // Turn, left and right were answered once each. Three is below the mark of five, so no turn
  // lesson was learnt on the way and every prompt could show.
  EXPECT_EQ(tm_->_numTurn, 3);
  auto gameOver = engine::ValuePath::resolveMethod("TutorialManager.GameOver", engine_->scene(), why);
  ASSERT_TRUE(gameOver) << why;
  std::optional<std::string> result;
  // Gives the call something to hide. The jump has one answer so far, so it is not yet learnt and
  // its prompt still appears.
  tm_->TutoUp(true);
  ASSERT_TRUE(gameOver->call("", result, why)) << why;
  EXPECT_EQ(shown(), 0);
}

}  // namespace
