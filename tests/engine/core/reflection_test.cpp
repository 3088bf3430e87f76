// The reflection registry as the console, the buttons and the tools reach it:
// text paths to fields and operations of registered classes, through
// records, arrays, component and object references, and the engine's own
// Transform and SceneObject properties.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core_fixture.h"
#include "engine/core/layers.h"
#include "engine/core/type_builder.h"
#include "engine/core/value_path.h"
#include "engine/core/value_text.h"

namespace core_test {
namespace {

using engine::Component;
using engine::LayerMask;
using engine::Layers;
using engine::SceneObject;
using engine::TypeRegistry;
using engine::ValuePath;
using engine::Vec3;

// The values count up from Null = 0, and the tests lean on those numbers: setting "3" reads back
// as Right, nameOf(4) is "Left" and valueOf("Duck") is 1. A new value in the middle would shift
// them.
enum class Swipe { Null, Duck, Jump, Right, Left };

// A plain record that is no component, so the tests reach it only through a field of Probe, as in
// _Run._IsDie or _History[1]._Coins. The starting values are spelled out in the expected text for
// the whole of _Run, so changing one here changes that text too.
struct RunRecord {
  int _Coins = 0;
  float _Distance = 0;
  bool _IsDie = false;
  std::array<int, 3> _Best{1, 2, 3};
  Swipe _LastSwipe = Swipe::Null;
};

// The tests reach the one lamp by two routes, through the player's _lamp pointer and as
// Root/Light:Lamp. A change made by one route must show when read by the other.
class Lamp : public Component {
public:
  void Toggle() { _On = !_On; }
  float _Brightness = 0.5f;
  bool _On = true;
};

// Carries a member for each kind of value the paths must handle: numbers of several widths, text,
// a vector, an enumeration, a record, three sorts of array, two sorts of reference and a layer
// mask. Its starting values are the expected results in the tests below.
class Probe : public Component {
public:
  // A path that starts with the class name, such as ProbeController._Lives, goes through this
  // pointer. It is static and so outlives each test's scene, which is why onDestroy has to clear
  // it.
  static inline Probe* instance = nullptr;
  static inline int _Runs = 0;
  void awake() override { instance = this; }
  // Boss inherits this without ever being the instance, so the comparison keeps a dying boss from
  // clearing the player's entry.
  void onDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // Returns the new total and not the amount added: with _Lives at 3, Add(2) gives 5.
  int Add(int n) { return _Lives += n; }
  void Reset() { _Lives = 0; }
  std::string Describe() const { return _Name + " x" + std::to_string(_Lives); }
  void Steer(Swipe s) { _Swipe = s; }
  void Rename(std::string_view n) { _Name = std::string(n); }
  float Scale(float f) { return fSpeed * f; }
  static int CountRuns() { return _Runs; }

  int _Lives = 3;
  float fSpeed = 150.5f;
  double dTime = 0.25;
  // Narrower than int so that the limits of the field's own type are tested: 255 is taken, 256 is
  // refused.
  uint8_t smallCount = 0;
  std::string _Name = "runner";
  Vec3 v3Offset{0, 4, 0};
  Swipe _Swipe = Swipe::Jump;
  RunRecord _Run;
  std::vector<int> _Scores{10, 20, 30};
  std::vector<RunRecord> _History = std::vector<RunRecord>(2);
  // A built-in array next to the std::array in RunRecord and the vectors above: the same [index]
  // syntax and range check must work on all of them.
  int _Slots[2] = {7, 8};
  // This and goTarget stay null unless the fixture fills them. It does so for the player only, so
  // the boss supplies the cases that read "none" or stop at an empty reference.
  Lamp* _lamp = nullptr;
  SceneObject* goTarget = nullptr;
  LayerMask _Mask;
};

// Something laid out before the component part, so that a Boss, its Probe
// part and its Component part sit at three different addresses.
struct Tagged {
  // The virtual destructor also affects the layout. Under the common Itanium C++ ABI a base
  // without virtual functions would give up the front of Boss to the polymorphic Probe, and the
  // Probe part would then share the address of the whole object.
  virtual ~Tagged() = default;
  int tagData = 5;
};

// Tagged must stay first in the base list. It pushes the Probe part away from the start of the
// Boss, so reading _Lives through BossController works only if the pointer is adjusted to that
// part first; an unadjusted one would land on other bytes.
class Boss : public Tagged, public Probe {
public:
  // The fixture creates the boss after the player. With the inherited awake the boss would become
  // the instance, and ProbeController._Lives would read 9 where the tests expect 3.
  void awake() override {}  // the boss does not take the probe's instance
  int _Phase = 1;
};

// The registry is global while the fixture is built anew for every test, so the work sits in the
// initializer of a static local, which runs on the first call only. The returned true exists just
// to give that static a value.
void registerTypes() {
  static const bool once = [] {
    TypeRegistry& r = TypeRegistry::global();
    // The registered name differs from the C++ one, and it is the registered name that refusals
    // quote, followed by the value names in this order.
    r.addEnum<Swipe>("SwipeDirection", {{"Null", Swipe::Null},
                                        {"Duck", Swipe::Duck},
                                        {"Jump", Swipe::Jump},
                                        {"Right", Swipe::Right},
                                        {"Left", Swipe::Left}});
    // The expected text for a whole _Run lists the fields in this order, so keep the two in step
    // when adding a field.
    r.add<RunRecord>("RunRecord")
        .field("_Coins", &RunRecord::_Coins)
        .field("_Distance", &RunRecord::_Distance)
        .field("_IsDie", &RunRecord::_IsDie)
        .field("_Best", &RunRecord::_Best)
        .field("_LastSwipe", &RunRecord::_LastSwipe);
    r.add<Lamp>("Lamp")
        .field("_Brightness", &Lamp::_Brightness)
        .field("_On", &Lamp::_On)
        .method("Toggle", &Lamp::Toggle);
    // The instance is given as the address of the static pointer, not as its value: registration
    // runs before any Probe exists, and the pointer changes with each scene. _Runs and CountRuns
    // are static members and must work while that pointer is null.
    r.add<Probe>("ProbeController")
        .instance(&Probe::instance)
        .field("_Runs", &Probe::_Runs)
        .field("_Lives", &Probe::_Lives)
        .field("fSpeed", &Probe::fSpeed)
        .field("dTime", &Probe::dTime)
        .field("smallCount", &Probe::smallCount)
        .field("_Name", &Probe::_Name)
        .field("v3Offset", &Probe::v3Offset)
        .field("_Swipe", &Probe::_Swipe)
        .field("_Run", &Probe::_Run)
        .field("_Scores", &Probe::_Scores)
        .field("_History", &Probe::_History)
        .field("_Slots", &Probe::_Slots)
        .field("_lamp", &Probe::_lamp)
        .field("goTarget", &Probe::goTarget)
        .field("_Mask", &Probe::_Mask)
        .method("Add", &Probe::Add)
        .method("Reset", &Probe::Reset)
        .method("Describe", &Probe::Describe)
        .method("Steer", &Probe::Steer)
        .method("Rename", &Probe::Rename)
        .method("Scale", &Probe::Scale)
        .method("CountRuns", &Probe::CountRuns);
    // Only _Phase is registered for the boss itself. Everything else, such as _Lives, _lamp and
    // Add, is found through the base, which also lets Root/Boss:ProbeController find this
    // component.
    r.add<Boss>("BossController").base<Probe>().field("_Phase", &Boss::_Phase);
    return true;
  }();
  (void)once;
}

// Root/Player (the probe's instance), Root/Light (a lamp), Root/Target,
// Root/Boss; the player's lamp and target point at the other two.
class Reflection : public CoreTest {
protected:
  Reflection() {
    registerTypes();
    // A layer's number is its bit in a mask: Ground is 1 << 8 = 256 and Obstacles 1 << 9 = 512, so
    // the two together are the 768 used in the mask test.
    Layers::define(8, "Ground");
    Layers::define(9, "Obstacles");
    Layers::define(10, "DeadEnd");
    SceneObject* root = scene_.createObject("Root");
    player = scene_.createObject("Player", root)->addComponent<Probe>();
    lamp = scene_.createObject("Light", root)->addComponent<Lamp>();
    target = scene_.createObject("Target", root);
    target->transform().setPosition({1, 2, 3});
    target->setTag("Finish");
    target->setLayer(8);
    boss = scene_.createObject("Boss", root)->addComponent<Boss>();
    // Differs from the player's 3, so a path that ends at the wrong Probe shows up in the value.
    boss->_Lives = 9;
    player->_lamp = lamp;
    player->goTarget = target;
    player->_Mask = LayerMask{Layers::mask({"Ground", "Obstacles"})};
    // Static, so it keeps its value from one test to the next in the same process; the set test
    // leaves 12 behind, while others expect 0.
    Probe::_Runs = 0;
  }
  // Layer names are global too. Without the reset they would still be defined for whatever test
  // runs next.
  ~Reflection() override { Layers::reset(); }

  // The value at `path` as text, or "error: why".
  std::string get(std::string_view path) {
    std::string why;
    auto ref = ValuePath::resolveValue(path, &scene_, why);
    return ref ? ref->toText() : "error: " + why;
  }
  // "" when the value was taken, else the reason.
  std::string set(std::string_view path, std::string_view text) {
    std::string why;
    auto ref = ValuePath::resolveValue(path, &scene_, why);
    // The prefix tells a path that did not resolve apart from a value that was refused at the end
    // of a good path.
    if (!ref) return "no path: " + why;
    return ref->fromText(text, why) ? "" : why;
  }
  // The result as text, "(nothing)" for an operation that returns nothing, or "error: why".
  std::string call(std::string_view path, std::string_view arg = "") {
    std::string why;
    auto method = ValuePath::resolveMethod(path, &scene_, why);
    if (!method) return "error: " + why;
    // Stays empty when the operation returns nothing, which keeps that case distinct from one that
    // returns an empty string.
    std::optional<std::string> result;
    if (!method->call(arg, result, why)) return "error: " + why;
    return result ? *result : "(nothing)";
  }

  // The scene creates these objects and the fixture only points at them. Once a test has destroyed
  // the player and run a frame, player must not be used again.
  Probe* player;
  Lamp* lamp;
  SceneObject* target;
  Boss* boss;
};

// The text is the exact result in the reading test, but only a part of the message in the tests of
// failing paths and calls.
struct GetCase {
  const char* path;
  const char* text;
};

// Paths start in one of two ways: a registered class name and a dot, which goes to the class's
// instance, or an object path, a colon and a component name. With no component named, as in
// goTarget:active, the name is looked up on the object itself.
TEST_F(Reflection, GetReadsEveryKindOfValue) {
  const GetCase cases[] = {
      {"ProbeController._Lives", "3"},
      {"ProbeController.fSpeed", "150.5"},
      {"ProbeController.dTime", "0.25"},
      {"ProbeController._Name", "runner"},
      {"ProbeController.v3Offset", "(0, 4, 0)"},
      {"ProbeController._Swipe", "Jump"},
      {"ProbeController._Runs", "0"},  // a static field
      {"ProbeController._Run._IsDie", "False"},
      {"ProbeController._Run._Best[2]", "3"},
      {"ProbeController._Run", "{_Coins = 0, _Distance = 0, _IsDie = False, _Best = [1, 2, 3], _LastSwipe = Null}"},
      {"ProbeController._Scores", "[10, 20, 30]"},
      {"ProbeController._Scores[1]", "20"},
      {"ProbeController._History[1]._LastSwipe", "Null"},
      {"ProbeController._Slots[1]", "8"},
      {"ProbeController._Mask", "Ground, Obstacles"},
      // a component reference prints its object's path and leads into the component
      {"ProbeController._lamp", "Root/Light"},
      {"ProbeController._lamp._Brightness", "0.5"},
      {"ProbeController._lamp:Transform.position", "(0, 0, 0)"},
      // an object reference leads on with :Component
      {"ProbeController.goTarget", "Root/Target"},
      {"ProbeController.goTarget:Transform.position", "(1, 2, 3)"},
      {"ProbeController.goTarget:SceneObject.tag", "Finish"},
      {"ProbeController.goTarget:active", "True"},
      // object paths from the scene root
      {"Root/Light:Lamp._On", "True"},
      {"Root/Player:ProbeController._lamp._On", "True"},
      {"Root/Boss:BossController.goTarget", "none"},
      // a derived class reaches its base's fields, and is found by its base's name
      {"Root/Boss:BossController._Lives", "9"},
      {"Root/Boss:BossController._Phase", "1"},
      {"Root/Boss:ProbeController._Lives", "9"},
  };
  for (const GetCase& c : cases) EXPECT_EQ(get(c.path), c.text) << c.path;
}

TEST_F(Reflection, SetWritesTheValueThatGetThenReads) {
  // Input and output are separate columns because reading gives one standard form: "+5" comes back
  // as 5, "true" as True, and "DeadEnd, Ground" in order of layer number, 8 before 10.
  const struct {
    const char* path;
    const char* text;
    const char* readBack;
  } cases[] = {
      {"ProbeController._Lives", "-7", "-7"},
      {"ProbeController.fSpeed", "0.1", "0.1"},
      {"ProbeController.dTime", "0.1", "0.1"},
      {"ProbeController.smallCount", "255", "255"},
      {"ProbeController._Name", "dash runner", "dash runner"},
      {"ProbeController.v3Offset", "(1.5, -2, 3)", "(1.5, -2, 3)"},
      {"ProbeController.v3Offset", "4 5 6", "(4, 5, 6)"},
      {"ProbeController._Swipe", "Duck", "Duck"},
      {"ProbeController._Swipe", "3", "Right"},  // by number too
      {"ProbeController._Runs", "12", "12"},
      {"ProbeController._Run._IsDie", "true", "True"},
      {"ProbeController._Run._LastSwipe", "Left", "Left"},
      {"ProbeController._Run._Best[0]", "250", "250"},
      {"ProbeController._History[1]._Coins", "87", "87"},
      {"ProbeController._Scores[2]", "+5", "5"},
      {"ProbeController._Slots[0]", "1", "1"},
      {"ProbeController._Mask", "DeadEnd, Ground", "Ground, DeadEnd"},
      {"ProbeController._lamp._Brightness", "2", "2"},
      {"Root/Boss:BossController._Lives", "1", "1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(set(c.path, c.text), "") << c.path;
    EXPECT_EQ(get(c.path), c.readBack) << c.path;
  }
  // the values went where the game reads them
  EXPECT_EQ(player->_Lives, -7);
  EXPECT_EQ(player->_Run._Best[0], 250);
  EXPECT_EQ(player->_History[1]._Coins, 87);
  EXPECT_EQ(lamp->_Brightness, 2.0f);
  // This write had to find the Probe part inside the boss. The player's own _Lives, set to -7
  // above, is a different object's field.
  EXPECT_EQ(boss->_Lives, 1);
  EXPECT_EQ(Probe::_Runs, 12);
}

TEST_F(Reflection, FloatsPrintWithEnoughDigitsToReadBack) {
  // A float can need nine significant digits to be told from its neighbours. Around 123456792 they
  // lie 8 apart, so a six-digit print, 1.23457e+08, would read back as 123457000.
  const float values[] = {1.0f / 3, 150.123456f, -0.001f, 1e-7f, 123456792.0f};
  for (const float v : values) {
    player->fSpeed = v;
    const std::string text = get("ProbeController.fSpeed");
    ASSERT_EQ(set("ProbeController.fSpeed", text), "");
    EXPECT_EQ(player->fSpeed, v) << text;
  }
  // A third as a double has more digits than a float can hold, so a detour through float on either
  // way would lose them.
  player->dTime = 1.0 / 3;
  EXPECT_EQ(set("ProbeController.dTime", get("ProbeController.dTime")), "");
  EXPECT_EQ(player->dTime, 1.0 / 3);
}

TEST_F(Reflection, SetRefusesWhatDoesNotFitAndSaysWhy) {
  const struct {
    const char* path;
    const char* text;
    const char* why;
  } cases[] = {
      {"ProbeController._Lives", "three", "expected a whole number"},
      {"ProbeController._Lives", "2.5", "expected a whole number"},
      {"ProbeController.smallCount", "256", "expected a whole number from 0 to 255, got \"256\""},
      {"ProbeController.fSpeed", "fast", "expected a number, got \"fast\""},
      {"ProbeController._Run._IsDie", "maybe", "expected True or False"},
      {"ProbeController.v3Offset", "(1, 2)", "expected a vector"},
      {"ProbeController._Swipe", "Sideways",
       "\"Sideways\" is not a value of SwipeDirection (Null, Duck, Jump, Right, Left)"},
      {"ProbeController._Run", "{}", "record.field"},
      {"ProbeController._Scores", "[1, 2]", "field[0]"},
      {"ProbeController.goTarget", "Root/Light", "a reference is set by the path of an object"},
      {"ProbeController._Mask", "Ground, Lava", "no layer named \"Lava\""},
      {"Root/Target:SceneObject.activeInHierarchy", "False", "activeInHierarchy cannot be set"},
      {"Root/Target:Transform.forward", "(1, 0, 0)", "forward cannot be set"},
  };
  // Some refused inputs begin well: "2.5" starts with a whole number and "Ground, Lava" with a
  // known layer. Comparing before and after catches a parser that stores the good part before it
  // meets the bad one.
  const std::string before = get("ProbeController._Lives") + get("ProbeController._Mask");
  for (const auto& c : cases) EXPECT_THAT(set(c.path, c.text), ::testing::HasSubstr(c.why)) << c.path;
  EXPECT_EQ(get("ProbeController._Lives") + get("ProbeController._Mask"), before);  // left as they were
  EXPECT_TRUE(target->activeSelf());
}

// Each message names the path up to the step that failed. Without a colon, the text before the
// first dot counts as a class name, even if it looks like an object path, hence "no class named
// Root/Target".
TEST_F(Reflection, APathThatLeadsNowhereNamesWhatIsMissing) {
  const GetCase cases[] = {
      {"", "empty path"},
      {"Nobody._Lives", "no class named Nobody"},
      {"ProbeController._Nope", "ProbeController has no field _Nope"},
      {"ProbeController.", "missing name after ProbeController"},
      {"Root/Nope:Transform.position", "no object at Root/Nope"},
      {"Root/Target:Rigidbody.velocity", "Root/Target has no component Rigidbody"},
      {"Root/Target:Transform.speed", "Transform has no field speed"},
      {"Root/Target", "Root/Target names no value"},
      {"Root/Target.name", "no class named Root/Target"},
      {"Root/Player:ProbeController", "Root/Player:ProbeController names no value"},
      {"ProbeController._Scores[3]", "index 3 is out of range for ProbeController._Scores (3 elements)"},
      {"ProbeController._Slots[-1]", "index -1 is out of range for ProbeController._Slots (2 elements)"},
      {"ProbeController._Run._Best[9]", "index 9 is out of range for ProbeController._Run._Best (3 elements)"},
      {"ProbeController._Scores[one]", "index one is out of range"},
      {"ProbeController._Scores[1", "missing ]"},
      {"ProbeController._Lives[0]", "ProbeController._Lives is not an array"},
      {"ProbeController._Lives._Coins", "ProbeController._Lives has no fields"},
      {"ProbeController._Run._Nope", "RunRecord has no field _Nope"},
      {"Root/Boss:BossController._lamp._On", "Root/Boss:BossController._lamp is none"},
      {"Root/Boss:BossController.goTarget:Transform.position", "Root/Boss:BossController.goTarget is none"},
      {"ProbeController._Lives:Transform.position", "cannot go into ProbeController._Lives with :Transform"},
  };
  for (const GetCase& c : cases) EXPECT_THAT(get(c.path), ::testing::HasSubstr(c.text)) << c.path;
}

TEST_F(Reflection, AClassPathNeedsItsInstanceUnlessTheMemberIsStatic) {
  scene_.destroy(&player->object());
  // destroy only marks the object; it is removed at the end of the next frame, and its onDestroy
  // then clears Probe::instance.
  frames(1);
  EXPECT_EQ(Probe::instance, nullptr);
  EXPECT_EQ(get("ProbeController._Lives"), "error: ProbeController has no instance in this scene");
  EXPECT_EQ(call("ProbeController.Reset"), "error: ProbeController has no instance in this scene");
  EXPECT_EQ(get("ProbeController._Runs"), "0");
  EXPECT_EQ(call("ProbeController.CountRuns"), "0");

  // without a scene only class paths resolve
  std::string why;
  EXPECT_FALSE(ValuePath::resolveValue("Root/Target:Transform.position", nullptr, why));
  EXPECT_EQ(why, "no object at Root/Target");
  // Resolves with neither a scene nor an instance, since the player is gone by now: a static field
  // needs only its class.
  EXPECT_TRUE(ValuePath::resolveValue("ProbeController._Runs", nullptr, why));
}

// The rows build on each other, so their order matters. Add takes _Lives from 3 to 5, Describe
// then reports "runner x5" and must come before Rename, and the second Toggle turns the lamp back
// on.
TEST_F(Reflection, CallRunsOperationsWithTheirArgumentAndPrintsTheResult) {
  const struct {
    const char* path;
    const char* arg;
    const char* result;
    const char* afterPath;  // then reads this
    const char* after;
  } cases[] = {
      {"ProbeController.Add", "2", "5", "ProbeController._Lives", "5"},
      {"ProbeController.Describe", "", "runner x5", "ProbeController._Lives", "5"},
      {"ProbeController.Reset", "", "(nothing)", "ProbeController._Lives", "0"},
      {"ProbeController.Reset", "  ", "(nothing)", "ProbeController._Lives", "0"},
      {"ProbeController.Steer", "Left", "(nothing)", "ProbeController._Swipe", "Left"},
      {"ProbeController.Rename", "dash", "(nothing)", "ProbeController._Name", "dash"},
      {"ProbeController.Scale", "2", "301", "ProbeController.fSpeed", "150.5"},
      {"ProbeController.CountRuns", "", "0", "ProbeController._Runs", "0"},
      {"ProbeController._lamp.Toggle", "", "(nothing)", "Root/Light:Lamp._On", "False"},
      {"Root/Light:Lamp.Toggle", "", "(nothing)", "Root/Light:Lamp._On", "True"},
      {"Root/Boss:BossController.Add", "1", "10", "Root/Boss:BossController._Lives", "10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call(c.path, c.arg), c.result) << c.path << " " << c.arg;
    EXPECT_EQ(get(c.afterPath), c.after) << c.path << " " << c.arg;
  }
}

TEST_F(Reflection, ACallThatCannotBeMadeSaysWhy) {
  const GetCase cases[] = {
      {"ProbeController.Add", "expected a whole number from"},  // no argument given
      {"ProbeController.Fly", "ProbeController has no operation Fly"},
      {"Nobody.Run", "no class named Nobody"},
      {"Root/Target", "Root/Target names no operation"},
      {"ProbeController._Lives.Add", "ProbeController._Lives has no fields"},
      {"Root/Boss:BossController._lamp.Toggle", "Root/Boss:BossController._lamp is none"},
  };
  // call passes an empty argument here. Operations without a parameter accept that, but Add has no
  // number to read and refuses.
  for (const GetCase& c : cases) EXPECT_THAT(call(c.path), ::testing::HasSubstr(c.text)) << c.path;
  EXPECT_EQ(call("ProbeController.Add", "lots"),
            "error: expected a whole number from -2147483648 to 2147483647, got \"lots\"");
  EXPECT_EQ(call("ProbeController.Reset", "3"), "error: Reset takes no argument");
  EXPECT_EQ(call("ProbeController.Steer", "Up"),
            "error: \"Up\" is not a value of SwipeDirection (Null, Duck, Jump, Right, Left)");
  // Had a refused Add or Reset run anyway, the count would no longer be the starting 3.
  EXPECT_EQ(player->_Lives, 3);
}

TEST_F(Reflection, TheEnginesOwnPropertiesGoByTheirStableNames) {
  SceneObject* parent = target->parent();
  parent->transform().setPosition({100, 0, 0});
  // A quarter turn about y points the parent's z axis along world x. World (110, 4, 0) is (10, 4,
  // 0) away from the parent and so becomes local (0, 4, 10), and local (0, 0, 5) comes out at
  // world (105, 0, 0). The angles about y add up: 90 on the parent and 90 locally read as 180.
  parent->transform().setEulerAngles({0, 90, 0});
  // Rows without a text to set read what an earlier row wrote, seen from the other side: world
  // after local or local after world. They cannot be reordered freely.
  const struct {
    const char* path;
    const char* text;      // set this (none: read only)
    const char* readBack;  // then read this
  } cases[] = {
      {"Root/Target:Transform.position", "(110, 4, 0)", "(110, 4, 0)"},
      {"Root/Target:Transform.localPosition", nullptr, "(0, 4, 10)"},
      {"Root/Target:Transform.localPosition", "(0, 0, 5)", "(0, 0, 5)"},
      {"Root/Target:Transform.position", nullptr, "(105, 0, 0)"},
      {"Root/Target:Transform.localEulerAngles", "(0, 90, 0)", "(0, 90, 0)"},
      {"Root/Target:Transform.eulerAngles", nullptr, "(0, 180, 0)"},
      {"Root/Target:Transform.eulerAngles", "(18, 90, 0)", "(18, 90, 0)"},
      {"Root/Target:Transform.localEulerAngles", nullptr, "(18, 0, 0)"},
      {"Root/Target:Transform.localScale", "(2, 2, 2)", "(2, 2, 2)"},
      {"Root/Target:Transform.up", "(0, 1, 0)", "(0, 1, 0)"},
      {"Root/Target:SceneObject.name", nullptr, "Target"},
      {"Root/Target:SceneObject.tag", "Player", "Player"},
      {"Root/Target:SceneObject.layer", "9", "9"},
      {"Root/Target:SceneObject.path", nullptr, "Root/Target"},
      {"Root/Target:SceneObject.active", "False", "False"},
      {"Root/Target:activeInHierarchy", nullptr, "False"},
      {"Root/Target:active", "True", "True"},
  };
  for (const auto& c : cases) {
    if (c.text) {
      EXPECT_EQ(set(c.path, c.text), "") << c.path;
    }
    const std::string text = get(c.path);
    // Both texts are tried as vectors. If either is not one, as with names, tags and True or
    // False, the texts must match exactly.
    const auto expected = engine::ValueText::parseVec3(c.readBack);
    const auto actual = engine::ValueText::parseVec3(text);
    if (expected && actual)
      // vectors within rounding: a turned pose does not print as round numbers
      EXPECT_LT(engine::distance(*expected, *actual), 1e-3f) << c.path << " reads " << text;
    else EXPECT_EQ(text, c.readBack) << c.path;
  }
  EXPECT_EQ(target->layer(), 9);
  // Renaming comes last because it changes the object's path: every row above looks it up as
  // Root/Target, which leads nowhere from here on.
  EXPECT_EQ(set("Root/Target:SceneObject.name", "Goal"), "");
  EXPECT_EQ(target->name(), "Goal");
  EXPECT_EQ(get("Root/Goal:name"), "Goal");
  EXPECT_THAT(get("Root/Target:name"), ::testing::HasSubstr("no object at Root/Target"));
}

TEST_F(Reflection, LayerMasksReadAsLayerNamesAndBack) {
  const struct {
    uint32_t mask;
    const char* text;
  } cases[] = {
      {0, "0"},
      {1u << 8, "Ground"},
      {(1u << 8) | (1u << 9), "Ground, Obstacles"},
      {1u << 0 | 1u << 10, "Default, DeadEnd"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Layers::formatMask(LayerMask{c.mask}), c.text);
    std::string why;
    EXPECT_EQ(Layers::parseMask(c.text, why), LayerMask{c.mask}) << c.text;
  }
  const struct {
    const char* text;
    uint32_t mask;
  } parsed[] = {{" Obstacles ,Ground ", 768}, {"", 0}, {"Ground,,Ground", 256}, {"256", 256}, {"768", 768}};
  for (const auto& p : parsed) {
    std::string why;
    EXPECT_EQ(Layers::parseMask(p.text, why), LayerMask{p.mask}) << p.text;
  }
  std::string why;
  EXPECT_FALSE(Layers::parseMask("Ground, Lava", why));
  EXPECT_EQ(why, "no layer named \"Lava\"");
}

// Whatever a mask prints as must read back as the same mask, also with layers
// that have no name (a store or a replay keeps what the console printed).
TEST_F(Reflection, EveryLayerMaskReadsBackAsItWasPrinted) {
  const uint32_t masks[] = {0, 1, 1u << 3, (1u << 8) | (1u << 20), 1u << 31, 0xFFFFFFFFu, (1u << 9) | (1u << 3)};
  for (const uint32_t m : masks) {
    player->_Mask = LayerMask{m};
    const std::string text = get("ProbeController._Mask");
    ASSERT_EQ(set("ProbeController._Mask", text), "") << text;
    EXPECT_EQ(player->_Mask.value, m) << "printed as \"" << text << "\"";
  }
}

TEST_F(Reflection, EnumerationsPrintByNameAndNumbersWithoutOne) {
  player->_Swipe = static_cast<Swipe>(7);
  EXPECT_EQ(get("ProbeController._Swipe"), "7");
  EXPECT_EQ(set("ProbeController._Swipe", "Jump"), "");
  EXPECT_EQ(player->_Swipe, Swipe::Jump);
  const engine::EnumInfo* info = TypeRegistry::global().findEnum(typeid(Swipe));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(*info->nameOf(4), "Left");
  EXPECT_EQ(*info->valueOf("Duck"), 1);
  EXPECT_EQ(info->valueOf("duck"), nullptr);  // names are exact
}

}  // namespace
}  // namespace core_test
