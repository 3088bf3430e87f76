// A scene takes only its own objects. Where invariants are checked (Debug,
// the sanitizer build) another scene's object stops the program with the
// place and the broken condition; in release the call backs out and both
// scenes stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/game_time.h"
#include "engine/core/invariant.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace {

using engine::Scene;
using engine::SceneObject;

class ForeignObject : public ::testing::Test {
protected:
  engine::GameTime clock_;
  Scene home_{clock_, "Home"};
  Scene away_{clock_, "Away"};
  SceneObject* stranger_ = away_.createObject("Stranger");
};

struct ForeignCase {
  const char* name;
  std::function<void(Scene& home, SceneObject* stranger)> act;
  const char* broken;  // the message, as a regular expression
};

const ForeignCase kForeignCases[] = {
    {"destroy", [](Scene& home, SceneObject* s) { home.destroy(s); },
     "scene\\.cpp:[0-9]+: broken invariant: &object->scene\\(\\) == this"},
    {"createObject", [](Scene& home, SceneObject* s) { home.createObject("Child", s); },
     "scene\\.cpp:[0-9]+: broken invariant: !parent \\|\\| &parent->scene\\(\\) == this"},
    {"setParent", [](Scene& home, SceneObject* s) { home.createObject("Mine")->setParent(s, false); },
     "scene_object\\.cpp:[0-9]+: broken invariant: !parent \\|\\| parent->scene_ == scene_"},
};

using ForeignObjectDeathTest = ForeignObject;

TEST_F(ForeignObjectDeathTest, StopsTheProgramNamingThePlaceAndTheCondition) {
  if (!engine::kInvariantsChecked) GTEST_SKIP() << "a release build does not check invariants";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const ForeignCase& c : kForeignCases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(c.act(home_, stranger_), c.broken);
  }
}

TEST_F(ForeignObject, InReleaseTheCallBacksOutAndBothScenesStayAsTheyWere) {
  if (engine::kInvariantsChecked) GTEST_SKIP() << "this build stops at the broken invariant";
  for (const ForeignCase& c : kForeignCases) c.act(home_, stranger_);
  home_.flushDestroyed();
  EXPECT_EQ(away_.find("Stranger"), stranger_) << "not destroyed by the other scene";
  EXPECT_TRUE(stranger_->children().empty()) << "no child from the other scene";
  for (const char* name : {"Child", "Mine"}) {
    SceneObject* o = home_.find(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(o->parent(), nullptr) << name << " stays a root of its own scene";
    EXPECT_NE(std::find(home_.roots().begin(), home_.roots().end(), o), home_.roots().end()) << name;
  }
}

}  // namespace
