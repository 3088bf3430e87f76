/*
 * Checks how a scene keeps its tree of objects and in which order components hear their hooks,
 * through creation, activation, destruction, template building and closing. The tests build
 * objects on the fixture's scene, mostly with a Recorder that writes its hook calls to a shared
 * journal, then step frames and compare the journal by object (hooksOf) or by hook (whoGot). Small
 * Recorder subclasses act from inside a hook, to change the scene while it is being walked.
 * Clearing the journal marks where the calls under test begin, so moving a clear changes what a
 * test proves. An object destroyed in a test exists until a frame ends, after which pointers to it
 * must not be followed.
 */
#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/core/template.h"
#include "math_expect.h"

namespace core_test {
namespace {

using engine::SceneObject;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Strings = std::vector<std::string>;

// --- Hierarchy and paths ----------------------------------------------------

class SceneTree : public CoreTest {
protected:
  // Track/Patch0/_CenterObj, Track/Patch0/Spawn, Track/Patch1 (inactive)/Spawn, Pool
  SceneTree() {
    // The order of these calls matters: roots, children and lookups by name or tag are all
    // expected in creation order, so moving a line changes which "Spawn" is found first.
    track = scene_.createObject("Track");
    patch0 = scene_.createObject("Patch0", track);
    center = scene_.createObject("_CenterObj", patch0);
    spawn0 = scene_.createObject("Spawn", patch0);
    patch1 = scene_.createObject("Patch1", track);
    spawn1 = scene_.createObject("Spawn", patch1);
    pool = scene_.createObject("Pool");
    // Switched off last and on the parent alone: spawn1 keeps its own active flag and is dark
    // merely through patch1, so switching patch1 on later is enough to bring it back.
    patch1->setActive(false);
  }
  SceneObject *track, *patch0, *center, *spawn0, *patch1, *spawn1, *pool;
};

TEST_F(SceneTree, PathsNameEveryAncestorFromTheRoot) {
  EXPECT_EQ(center->path(), "Track/Patch0/_CenterObj");
  EXPECT_EQ(spawn1->path(), "Track/Patch1/Spawn");
  EXPECT_EQ(pool->path(), "Pool");
  EXPECT_THAT(scene_.roots(), ElementsAre(track, pool));
  EXPECT_THAT(patch0->children(), ElementsAre(center, spawn0));
}

TEST_F(SceneTree, FindPathReachesInactiveObjectsAndNothingElse) {
  // A path must start at a root and match name by name to the end. "Patch0" fails because it sits
  // under Track, and a trailing slash asks for a child with an empty name, so "Track/" does not
  // fall back to Track.
  const std::pair<const char*, SceneObject*> cases[] = {
      {"Track", track},
      {"Track/Patch0/_CenterObj", center},
      {"Track/Patch1", patch1},
      {"Track/Patch1/Spawn", spawn1},  // under an inactive parent
      {"Pool", pool},
      {"Track/Patch2", nullptr},
      {"Patch0", nullptr},  // not a root
      {"Track/Patch0/_CenterObj/Deeper", nullptr},
      {"Track/", nullptr},
      {"", nullptr},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(scene_.findPath(path), expected) << path;
  // Here the path is relative to the object it is called on, and inactive objects are reached as
  // well. An empty path gives null, not the object itself.
  EXPECT_EQ(track->findChild("Patch1/Spawn"), spawn1);
  EXPECT_EQ(track->findChild(""), nullptr);
}

TEST_F(SceneTree, ReparentingMovesThePathAndTheRoots) {
  // A move changes both ends at once, with no frame in between: the old path stops resolving and
  // the old parent's list of children shrinks.
  spawn0->setParent(pool);
  EXPECT_EQ(spawn0->path(), "Pool/Spawn");
  EXPECT_EQ(scene_.findPath("Track/Patch0/Spawn"), nullptr);
  EXPECT_THAT(patch0->children(), ElementsAre(center));

  // A null parent turns the object into a root, added after the existing ones: patch0 comes behind
  // pool although it was created earlier.
  patch0->setParent(nullptr);
  EXPECT_THAT(scene_.roots(), ElementsAre(track, pool, patch0));
  EXPECT_EQ(scene_.findPath("Patch0/_CenterObj"), center);

  // an object cannot go under itself or its own descendant
  patch0->setParent(center);
  // A refused move leaves the parent as it was. That is null for both: track is a root from the
  // start and patch0 became one a few lines above.
  track->setParent(track);
  EXPECT_EQ(patch0->parent(), nullptr);
  EXPECT_EQ(track->parent(), nullptr);
}

TEST_F(SceneTree, FindByNameOrTagSeesOnlyActiveObjectsInCreationOrder) {
  spawn0->setTag("SpawnPoint");
  spawn1->setTag("SpawnPoint");
  SceneObject* spawn2 = scene_.createObject("Spawn", pool);
  spawn2->setTag("SpawnPoint");

  // Paths reach inactive objects but names and tags do not: Patch1 exists, yet looking it up by
  // name gives null, and spawn1 is missing from the tagged list because its parent is off.
  EXPECT_EQ(scene_.find("Spawn"), spawn0);
  EXPECT_EQ(scene_.find("Patch1"), nullptr);
  EXPECT_EQ(scene_.findWithTag("SpawnPoint"), spawn0);
  EXPECT_THAT(scene_.findObjectsWithTag("SpawnPoint"), ElementsAre(spawn0, spawn2));
  // An object that was given no tag answers to "Untagged"; track is the first active one of these.
  EXPECT_EQ(scene_.findWithTag("Untagged"), track);

  spawn0->setActive(false);
  EXPECT_EQ(scene_.find("Spawn"), spawn2);
  // spawn1 was created before spawn2, so once it is active again it takes over as the first match,
  // although spawn2 was the answer a moment ago.
  patch1->setActive(true);
  EXPECT_EQ(scene_.find("Spawn"), spawn1);
  EXPECT_THAT(scene_.findObjectsWithTag("SpawnPoint"), ElementsAre(spawn1, spawn2));

  // No frame runs here: a destroyed object drops out of lookups by name at once, even though it is
  // removed later.
  scene_.destroy(spawn1);
  EXPECT_EQ(scene_.find("Spawn"), spawn2);
  EXPECT_EQ(scene_.find("NoSuchObject"), nullptr);
}

// --- Destruction at the end of the frame -------------------------------------

// Destroys the listed objects from its update, in that order.
class Destroyer : public Recorder {
public:
  Destroyer(Journal& j, std::vector<SceneObject*> targets) : Recorder(j, "destroyer"), targets_(std::move(targets)) {}
  void update() override {
    // Destroying only marks the object until the frame ends, so the remaining pointers in the list
    // stay valid even when an earlier entry was their parent or the same object.
    for (SceneObject* t : targets_) scene().destroy(t);
    // The killer lives on and updates in later frames too. Without this it would hand the scene
    // pointers to objects that are gone by then.
    targets_.clear();
  }

private:
  std::vector<SceneObject*> targets_;
};

// The two lists differ because destruction takes the descendants along: destroying "Child" must
// also remove "Grandchild".
struct DestroyCase {
  const char* name;
  std::vector<std::string> destroyed;  // in the order destroy() is called
  std::vector<std::string> gone;       // every object that must be gone afterwards
};

// GoogleTest finds this function through the parameter's namespace and uses it to show the case by
// name when a test fails, so it has to stay in the same namespace as the type.
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class SceneDestroy : public CoreTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(SceneDestroy, ObjectsGoAtTheEndOfTheFrameAndEachComponentHearsItOnce) {
  const DestroyCase& c = GetParam();
  SceneObject* parent = recorded("Parent");
  SceneObject* child = recorded("Child", parent);
  SceneObject* grandchild = recorded("Grandchild", child);
  recorded("Sibling", parent);
  // Sibling is left out because no case destroys it directly. A new case that does needs an entry
  // here, or at() throws.
  const std::map<std::string, SceneObject*> byName = {{"Parent", parent}, {"Child", child}, {"Grandchild", grandchild}};
  std::vector<SceneObject*> targets;
  for (const std::string& n : c.destroyed) targets.push_back(byName.at(n));
  // Made last, so its update comes after those of its targets. They have already had this frame's
  // update when they are destroyed and have just the late update left.
  scene_.createObject("Killer")->addComponent<Destroyer>(journal_, targets);
  // Counts the four recorded objects and the killer, five in all. ChildOnly removes two and must
  // leave three; the cases that destroy Parent remove four and leave the killer alone.
  const size_t before = scene_.objectCount();

  frames(1);  // the objects still get this frame's late update
  auto isGone = [&](const std::string& n) { return std::find(c.gone.begin(), c.gone.end(), n) != c.gone.end(); };
  // An exact list, so a second onDisable or onDestroy would fail it, as would a missing late
  // update. It also relies on a default frame making one fixed update.
  for (const std::string& n : c.gone)
    EXPECT_THAT(hooksOf(journal_, n), ElementsAre("awake", "onEnable", "start", "fixedUpdate", "update", "lateUpdate",
                                                  "onDisable", "onDestroy"))
        << n;
  EXPECT_EQ(scene_.objectCount(), before - c.gone.size());
  const std::pair<const char*, const char*> paths[] = {{"Parent", "Parent"},
                                                       {"Parent/Child", "Child"},
                                                       {"Parent/Child/Grandchild", "Grandchild"},
                                                       {"Parent/Sibling", "Sibling"}};
  for (const auto& [path, name] : paths) EXPECT_EQ(scene_.findPath(path) == nullptr, isGone(name)) << path;
  // The parent pointer may be followed only in cases where the parent survives. With Child gone,
  // its one remaining child is the sibling.
  if (!isGone("Parent")) {
    EXPECT_EQ(parent->children().size(), isGone("Child") ? 1u : 2u);
  }

  journal_.clear();
  frames(2);  // nothing of the destroyed objects runs again
  for (const std::string& n : c.gone) EXPECT_THAT(hooksOf(journal_, n), IsEmpty()) << n;
}

// Several cases reach one object by two routes: named directly and through its parent, in either
// order, or named twice. Each must still end with a single onDestroy. The lambda at the end turns
// the case name into the test's name, so case names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Scene, SceneDestroy,
    ::testing::Values(
        DestroyCase{"ChildOnly", {"Child"}, {"Child", "Grandchild"}},
        DestroyCase{"ParentOnly", {"Parent"}, {"Parent", "Child", "Grandchild", "Sibling"}},
        DestroyCase{"ParentThenChild", {"Parent", "Child"}, {"Parent", "Child", "Grandchild", "Sibling"}},
        DestroyCase{"ChildThenParent", {"Child", "Parent"}, {"Parent", "Child", "Grandchild", "Sibling"}},
        DestroyCase{"GrandchildThenParent", {"Grandchild", "Parent"}, {"Parent", "Child", "Grandchild", "Sibling"}},
        DestroyCase{"TwiceTheSame", {"Child", "Child"}, {"Child", "Grandchild"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, ADestroyedObjectStillWorksUntilTheEndOfTheFrame) {
  SceneObject* o = recorded("Doomed");
  frames(1);
  journal_.clear();
  // Called between frames, so the object still gets the whole next frame. The journal was cleared
  // after the first one, which is why awake, onEnable and start are missing from the list below.
  scene_.destroy(o);
  EXPECT_TRUE(o->isDestroyed());
  EXPECT_EQ(o->name(), "Doomed");
  EXPECT_THAT(journal_, IsEmpty());  // nothing happens until the frame ends
  frames(1);
  EXPECT_THAT(hooksOf(journal_, "Doomed"),
              ElementsAre("fixedUpdate", "update", "lateUpdate", "onDisable", "onDestroy"));
}

// Destroys another object from its onDestroy.
class ChainDestroyer : public Recorder {
public:
  ChainDestroyer(Journal& j, SceneObject* next) : Recorder(j, "chain"), next_(next) {}
  void onDestroy() override {
    // Records before it passes the destruction on, so the journal can show "chain" ahead of
    // "Second".
    Recorder::onDestroy();
    scene().destroy(next_);
  }

private:
  SceneObject* next_;
};

TEST_F(CoreTest, AnObjectDestroyedFromOnDestroyGoesInTheSameFrame) {
  SceneObject* second = recorded("Second");
  SceneObject* first = scene_.createObject("First");
  first->addComponent<ChainDestroyer>(journal_, second);
  frames(1);
  scene_.destroy(first);
  // Second is not marked when the frame begins to remove objects; it is marked by First's
  // onDestroy during that work. The removal therefore has to go on until nothing newly marked is
  // left, or Second would survive into another frame.
  frames(1);
  EXPECT_EQ(scene_.findPath("First"), nullptr);
  EXPECT_EQ(scene_.findPath("Second"), nullptr);
  EXPECT_EQ(scene_.objectCount(), 0u);
  EXPECT_THAT(whoGot(journal_, "onDestroy"), ElementsAre("chain", "Second"));
}

// Makes an object and destroys it again within one update.
class Flash : public Recorder {
public:
  using Recorder::Recorder;
  void update() override {
    // Limits the work to the first update. The test runs two frames, and a second "Brief" would
    // double the hooks it expects.
    if (done_) return;
    done_ = true;
    SceneObject* brief = scene().createObject("Brief");
    brief->addComponent<Recorder>(journal(), "Brief");
    scene().destroy(brief);
  }

private:
  bool done_ = false;
};

TEST_F(CoreTest, AnObjectDestroyedInTheFrameItWasMadeNeverStarts) {
  scene_.createObject("Flash")->addComponent<Flash>(journal_, "Flash");
  frames(2);
  // The object is made during the updates, after this frame's starts have run, and is gone before
  // the next ones. Awake and onEnable ran on creation, so onDisable and onDestroy still follow to
  // match them.
  EXPECT_THAT(hooksOf(journal_, "Brief"), ElementsAre("awake", "onEnable", "onDisable", "onDestroy"));
  EXPECT_EQ(scene_.findPath("Brief"), nullptr);
}

// Made between frames, an object lives through the next frame even if it is
// destroyed at once: "the end of the frame" is the end of that frame.
TEST_F(CoreTest, AnObjectDestroyedBetweenFramesGoesAtTheEndOfTheNext) {
  SceneObject* o = recorded("Brief");
  scene_.destroy(o);
  // The opposite of the test above: here the object exists before the frame begins, so its start
  // does run, although it was already marked as destroyed.
  frames(1);
  EXPECT_THAT(hooksOf(journal_, "Brief"), ElementsAre("awake", "onEnable", "start", "fixedUpdate", "update",
                                                      "lateUpdate", "onDisable", "onDestroy"));
}

TEST_F(CoreTest, ManyDestroyedObjectsLeaveTheRestInOrder) {
  // Enough to make the scene compact its list of objects.
  std::vector<SceneObject*> all;
  for (int i = 0; i < 200; ++i) all.push_back(recorded("O" + std::to_string(i)));
  // Keeps the multiples of three, 0 to 198: 67 objects stay and 133 go, spread over the whole list
  // so that gaps open everywhere in it.
  for (int i = 0; i < 200; ++i)
    if (i % 3 != 0) scene_.destroy(all[i]);
  // The doomed objects still update in this frame, so the journal is cleared after it and the
  // order is read from the next one.
  frames(1);
  journal_.clear();
  frames(1);
  Strings expected;
  for (int i = 0; i < 200; i += 3) expected.push_back("O" + std::to_string(i));
  EXPECT_EQ(whoGot(journal_, "update"), expected);
  EXPECT_EQ(scene_.objectCount(), expected.size());
  // A survivor near the end of the list must still be found by name, and at the same address:
  // compacting may move entries in the list but not the objects.
  EXPECT_EQ(scene_.find("O198"), all[198]);
}

// --- Order and lifecycle -------------------------------------------------------

TEST_F(CoreTest, ComponentsUpdateInTheOrderTheyWereMade) {
  SceneObject* a = recorded("A");
  SceneObject* b = recorded("B");
  recorded("C", b);
  a->addComponent<Recorder>(journal_, "A2");  // made last, so runs last though it sits on A
  frames(1);
  const Strings order = {"A", "B", "C", "A2"};
  EXPECT_EQ(whoGot(journal_, "start"), order);
  EXPECT_EQ(whoGot(journal_, "update"), order);
  EXPECT_EQ(whoGot(journal_, "fixedUpdate"), order);
  EXPECT_EQ(whoGot(journal_, "lateUpdate"), order);
}

TEST_F(CoreTest, AwakeRunsAtCreationEvenOnAnInactiveObject) {
  SceneObject* o = recorded("Sleeper", nullptr, /*active=*/false);
  EXPECT_THAT(hooksOf(journal_, "Sleeper"), ElementsAre("awake"));
  frames(3);
  EXPECT_THAT(hooksOf(journal_, "Sleeper"), ElementsAre("awake"));  // no start, no update while inactive

  // Switching on gives onEnable at once, without a second awake. Start waits for the next frame
  // and comes before the first fixed update.
  o->setActive(true);
  EXPECT_THAT(hooksOf(journal_, "Sleeper"), ElementsAre("awake", "onEnable"));
  frames(1);
  EXPECT_THAT(hooksOf(journal_, "Sleeper"),
              ElementsAre("awake", "onEnable", "start", "fixedUpdate", "update", "lateUpdate"));
}

struct StartCase {
  const char* name;
  // Each case holds the component back in one way and releases it in the matching way. All three
  // arguments are passed to both functions, and a case uses the one it needs.
  std::function<void(SceneObject&parent, SceneObject&self, engine::Component&c)> hold, release;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class SceneStart : public CoreTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SceneStart, StartWaitsUntilTheComponentIsActiveAndEnabled) {
  SceneObject* parent = scene_.createObject("Parent");
  SceneObject* self = recorded("Self", parent);
  // The recorder that recorded() put on the object; the ComponentDisabled case switches this one
  // rather than its object.
  engine::Component& c = *self->components().front();
  GetParam().hold(*parent, *self, c);
  frames(3);
  EXPECT_THAT(whoGot(journal_, "start"), IsEmpty());
  EXPECT_THAT(whoGot(journal_, "update"), IsEmpty());

  GetParam().release(*parent, *self, c);
  // Cleared after the release, so the onEnable that the release causes stays out of the list. Two
  // frames follow, to show that start comes once and the updates go on.
  journal_.clear();
  frames(2);
  EXPECT_THAT(hooksOf(journal_, "Self"),
              ElementsAre("start", "fixedUpdate", "update", "lateUpdate", "fixedUpdate", "update", "lateUpdate"));
}

INSTANTIATE_TEST_SUITE_P(
    Scene, SceneStart,
    ::testing::Values(StartCase{"ObjectInactive", [](auto&, auto& self, auto&) { self.setActive(false); },
                                [](auto&, auto& self, auto&) { self.setActive(true); }},
                      StartCase{"ParentInactive", [](auto& parent, auto&, auto&) { parent.setActive(false); },
                                [](auto& parent, auto&, auto&) { parent.setActive(true); }},
                      StartCase{"ComponentDisabled", [](auto&, auto&, auto& c) { c.setEnabled(false); },
                                [](auto&, auto&, auto& c) { c.setEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, ActivatingAnAncestorTellsEveryEnabledComponentBelowIt) {
  SceneObject* grand = recorded("Grand");
  SceneObject* parent = recorded("Parent", grand);
  SceneObject* child = recorded("Child", parent);
  SceneObject* asleep = recorded("Asleep", parent, /*active=*/false);  // stays dark: it is inactive itself
  SceneObject* off = recorded("Off", parent);
  // Disabling it here makes it hear onDisable, which the clear on the next line removes. From then
  // on Off must stay out of the lists.
  off->components().front()->setEnabled(false);  // a disabled component hears nothing
  journal_.clear();

  grand->setActive(false);
  // Ancestors hear it before their descendants. Asleep was dark already and Off is disabled, so
  // neither has a change to report.
  EXPECT_THAT(whoGot(journal_, "onDisable"), ElementsAre("Grand", "Parent", "Child"));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());

  journal_.clear();
  parent->setActive(false);  // already dark through its parent: no change to tell
  child->setActive(false);
  EXPECT_THAT(journal_, IsEmpty());

  // Grand is still off, so these two calls only set the objects' own flags. Had either sent
  // onEnable early, Child or Parent would stand before Grand in the list below.
  child->setActive(true);
  parent->setActive(true);
  grand->setActive(true);
  EXPECT_THAT(whoGot(journal_, "onEnable"), ElementsAre("Grand", "Parent", "Child"));
  EXPECT_FALSE(asleep->activeInHierarchy());

  journal_.clear();
  child->setParent(asleep);  // moving under an inactive object switches it off too
  EXPECT_THAT(journal_, ElementsAre("Child.onDisable"));
  child->setParent(grand);
  EXPECT_THAT(journal_, ElementsAre("Child.onDisable", "Child.onEnable"));
}

// Makes a child under its own object and a second component on it whenever it is switched on.
class Grower : public Recorder {
public:
  using Recorder::Recorder;
  void onEnable() override {
    Recorder::onEnable();
    // The scene is still passing onEnable down from the root when this runs, and the object's
    // children and components grow under it. That pass has to cope with lists that change while it
    // walks them.
    for (int i = 0; i < 4; ++i) scene().createObject("Bud", &object())->addComponent<Recorder>(buds, "Bud");
    object().addComponent<Recorder>(buds, "Leaf");
  }
  // Kept apart from the shared journal, so a newcomer that heard onEnable twice, once when made
  // and again from the pass still under way, would show as an extra entry here.
  Journal buds;  // what the new components hear
};

TEST_F(CoreTest, ComponentsMayMakeObjectsWhileAnAncestorIsSwitchedOn) {
  // Inactive from the start, so adding the Grower below does not run its onEnable yet; the buds
  // appear only when the root is switched on.
  SceneObject* root = recorded("Root", nullptr, /*active=*/false);
  SceneObject* branch = recorded("Branch", root);
  recorded("Twig", branch);
  Grower* grower = branch->addComponent<Grower>(journal_, "Grower");
  recorded("Last", branch);
  journal_.clear();

  root->setActive(true);
  // Every component that was there hears it once; the new ones hear it when they are made.
  EXPECT_THAT(whoGot(journal_, "onEnable"), ElementsAre("Root", "Branch", "Grower", "Twig", "Last"));
  EXPECT_THAT(whoGot(grower->buds, "onEnable"), ElementsAre("Bud", "Bud", "Bud", "Bud", "Leaf"));
  EXPECT_EQ(branch->children().size(), 6u);  // the twig, the last one and four buds
}

// Adds a recorder to a new object during its first update.
class Spawner : public Recorder {
public:
  using Recorder::Recorder;
  void update() override {
    Recorder::update();
    // Awake and onEnable run inside addComponent, while start and the updates wait for the next
    // frame. The flag below keeps a second frame from making another object.
    if (!spawned_) scene().createObject("Spawned")->addComponent<Recorder>(journal(), "Spawned");
    spawned_ = true;
  }

private:
  bool spawned_ = false;
};

TEST_F(CoreTest, ComponentsAddedDuringAnUpdateJoinTheNextFrame) {
  scene_.createObject("Spawner")->addComponent<Spawner>(journal_, "Spawner");
  recorded("Later");  // made after the spawner, updated after it in the same frame
  frames(1);
  EXPECT_THAT(hooksOf(journal_, "Spawned"), ElementsAre("awake", "onEnable"));
  EXPECT_THAT(whoGot(journal_, "update"), ElementsAre("Spawner", "Later"));

  journal_.clear();
  frames(1);
  EXPECT_THAT(hooksOf(journal_, "Spawned"), ElementsAre("start", "fixedUpdate", "update", "lateUpdate"));
  EXPECT_THAT(whoGot(journal_, "update"), ElementsAre("Spawner", "Later", "Spawned"));
}

// Each frame passes over the live components of a hook only, and a switch
// made by one component's update counts from the switched component's turn.
class Switcher : public Recorder {
public:
  using Recorder::Recorder;
  void update() override {
    // Records first, so a component that switches itself off in its action still counts as updated
    // in this frame.
    Recorder::update();
    // Empties the member before calling, so the action runs in one update only, and the function
    // being run is a temporary that lasts until the call returns.
    if (action) std::exchange(action, nullptr)();
  }
  std::function<void()> action;
};

struct SwitchCase {
  const char* name;
  // Acts on the scene: A, the switcher S, B, and the group G holding C and D.
  std::function<void(engine::Scene&, engine::SceneObject* objects[5])> act;
  // The names that update in the frame in which the action runs, and in the one after it, in
  // order.
  std::vector<std::string> thisFrame, nextFrame;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class LiveHooks : public CoreTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(LiveHooks, ASwitchDuringAnUpdateCountsFromTheSwitchedComponentsTurn) {
  const SwitchCase& c = GetParam();
  engine::SceneObject* a = recorded("A");
  engine::SceneObject* s = scene_.createObject("S");
  auto* switcher = s->addComponent<Switcher>(journal_, "S");
  engine::SceneObject* b = recorded("B");
  engine::SceneObject* group = scene_.createObject("G");
  engine::SceneObject* cObj = recorded("C", group);
  engine::SceneObject* d = recorded("D", group);
  // The cases use these indexes: 0 is A, 1 is B, 2 the group, 3 is C and 4 is D. The switcher is
  // not among them, so the case that needs it finds it by name.
  engine::SceneObject* objects[5] = {a, b, group, cObj, d};
  frames(2);
  // Switched off and on again, so every one has started.
  a->setActive(false);
  frames(1);
  a->setActive(true);
  journal_.clear();
  // Captures locals by reference, which holds because the action runs in the very next frame,
  // within this test.
  switcher->action = [&] { c.act(scene_, objects); };
  frames(1);
  EXPECT_EQ(whoGot(journal_, "update"), c.thisFrame);
  journal_.clear();
  frames(1);
  EXPECT_EQ(whoGot(journal_, "update"), c.nextFrame);
}

using O = engine::SceneObject*;
INSTANTIATE_TEST_SUITE_P(
    Scene, LiveHooks,
    ::testing::Values(SwitchCase{"SwitchingOffOneLaterSkipsIt",
                                 [](engine::Scene&, O* o) { o[1]->setActive(false); },
                                 {"A", "S", "C", "D"},
                                 {"A", "S", "C", "D"}},
                      SwitchCase{"SwitchingOffAParentSkipsItsChildren",
                                 [](engine::Scene&, O* o) { o[2]->setActive(false); },
                                 {"A", "S", "B"},
                                 {"A", "S", "B"}},
                      SwitchCase{"SwitchingOnOneLaterRunsItInThisPass",
                                 [](engine::Scene&, O* o) {
                                   // B's turn comes after the switcher's, so what counts is its
                                   // state by then: off and on again within one update leaves it
                                   // in the pass, once.
                                   o[1]->setActive(false);
                                   o[1]->setActive(true);
                                 },
                                 {"A", "S", "B", "C", "D"},
                                 {"A", "S", "B", "C", "D"}},
                      SwitchCase{"SwitchingOnOneEarlierWaitsForTheNextPass",
                                 [](engine::Scene&, O* o) {
                                   // A has already updated before the switcher acts, so it appears
                                   // once in this frame and again in the next. C is switched off
                                   // before its turn and misses both.
                                   o[0]->setActive(false);
                                   o[3]->setActive(false);
                                   o[0]->setActive(true);
                                 },
                                 {"A", "S", "B", "D"},
                                 {"A", "S", "B", "D"}},
                      // A destroyed object works to the end of the frame.
                      SwitchCase{"DestroyingOneLaterEndsItsUpdatesAfterThisFrame",
                                 [](engine::Scene& scene, O* o) { scene.destroy(o[4]); },
                                 {"A", "S", "B", "C", "D"},
                                 {"A", "S", "B", "C"}},
                      SwitchCase{"DisablingAComponentSkipsIt",
                                 [](engine::Scene&, O* o) { o[3]->getComponent<Recorder>()->setEnabled(false); },
                                 {"A", "S", "B", "D"},
                                 {"A", "S", "B", "D"}},
                      SwitchCase{"SwitchingItselfOffLeavesTheRestRunning",
                                 [](engine::Scene& scene, O*) { scene.find("S")->setActive(false); },
                                 {"A", "S", "B", "C", "D"},
                                 {"A", "B", "C", "D"}}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// Components start in creation order, each that is live at its turn: a
// start that switches others on or off counts from their turn, as updates do.
class Starter : public Recorder {
public:
  using Recorder::Recorder;
  void start() override {
    Recorder::start();
    if (action) std::exchange(action, nullptr)();
  }
  std::function<void()> action;
};

struct StartSwitchCase {
  const char* name;
  // Acts on E (inactive, made before the starter), B, C (inactive) and D,
  // made after it, in that order.
  std::function<void(CoreTest&, O* objects)> act;
  // Shorter than the list of objects in most cases: those still inactive or disabled at their turn
  // are not in it.
  std::vector<std::string> started;  // in the first frame, in order
};

void PrintTo(const StartSwitchCase& c, std::ostream* os) { *os << c.name; }

class StartSwitches : public CoreTest, public ::testing::WithParamInterface<StartSwitchCase> {
public:
  // Public so that the case lambdas, which stand outside the fixture, can make a recorded object
  // in the middle of a start pass.
  O spawn(const std::string& name) { return recorded(name); }
};

TEST_P(StartSwitches, ASwitchDuringAStartCountsFromTheSwitchedComponentsTurn) {
  // Made before the starter, so the pass has already gone by E when the action runs; the others
  // come after it.
  O e = recorded("E", nullptr, false);
  auto* starter = scene_.createObject("S")->addComponent<Starter>(journal_, "S");
  // The elements of a braced list are evaluated from left to right, so B, C and D are created in
  // that order, which the expected lists rely on.
  O objects[4] = {e, recorded("B"), recorded("C", nullptr, false), recorded("D")};
  starter->action = [&] { GetParam().act(*this, objects); };
  frames(1);
  EXPECT_EQ(whoGot(journal_, "start"), GetParam().started);
  // Whatever waits starts once it is switched on, and nothing starts twice.
  for (O o : objects) o->setActive(true);
  // Undoes the case that disabled a component rather than its object; switching the object on
  // alone would leave D waiting.
  for (O o : objects)
    if (auto* r = o->getComponent<Recorder>()) r->setEnabled(true);
  frames(2);
  const std::vector<std::string> all = whoGot(journal_, "start");
  for (const char* name : {"B", "C", "D", "E", "S"}) EXPECT_EQ(std::count(all.begin(), all.end(), name), 1) << name;
}

// The action runs at S's turn, so changes to B, C and D count in the same pass, while E and a new
// N have to wait for the next one. In the last case the cast is valid because the test passes
// itself, a StartSwitches, as the CoreTest.
INSTANTIATE_TEST_SUITE_P(
    Scene, StartSwitches,
    ::testing::Values(StartSwitchCase{"SwitchingOnOneLaterStartsItInThisPass",
                                      [](CoreTest&, O* o) { o[2]->setActive(true); },
                                      {"S", "B", "C", "D"}},
                      StartSwitchCase{"SwitchingOffOneLaterKeepsItWaiting",
                                      [](CoreTest&, O* o) { o[1]->setActive(false); },
                                      {"S", "D"}},
                      StartSwitchCase{"DisablingOneLaterKeepsItWaiting",
                                      [](CoreTest&, O* o) { o[3]->getComponent<Recorder>()->setEnabled(false); },
                                      {"S", "B"}},
                      StartSwitchCase{"OffAndOnAgainStartsItOnceAtItsTurn",
                                      [](CoreTest&, O* o) {
                                        o[1]->setActive(false);
                                        o[1]->setActive(true);
                                      },
                                      {"S", "B", "D"}},
                      // The frame's second pass, before the updates, starts it.
                      StartSwitchCase{"SwitchingOnOneEarlierStartsItInTheNextPass",
                                      [](CoreTest&, O* o) { o[0]->setActive(true); },
                                      {"S", "B", "D", "E"}},
                      StartSwitchCase{"OneMadeDuringThePassStartsInTheNextPass",
                                      [](CoreTest& t, O*) { static_cast<StartSwitches&>(t).spawn("N"); },
                                      {"S", "B", "D", "N"}}),
    [](const ::testing::TestParamInfo<StartSwitchCase>& info) { return std::string(info.param.name); });

// --- Builds and templates -------------------------------------------------------

TEST_F(CoreTest, ActivationChangesDuringABuildWaitForAwake) {
  const struct {
    const char* name;
    // Applied in order while the build is open. Only the state at its close matters: off and then
    // on gives a single onEnable and no onDisable.
    std::vector<bool> changes;
    Strings expected;
  } cases[] = {
      {"Unchanged", {}, {"awake", "onEnable"}},
      {"SwitchedOff", {false}, {"awake"}},
      {"SwitchedOffAndOn", {false, true}, {"awake", "onEnable"}},
  };
  for (const auto& c : cases) {
    journal_.clear();
    scene_.beginBuild();
    SceneObject* o = recorded(c.name);
    for (bool on : c.changes) o->setActive(on);
    EXPECT_THAT(journal_, IsEmpty()) << c.name;  // nothing runs before the build closes
    // Closing the build is what runs the held-back awake, followed by onEnable if the object is
    // active by then.
    scene_.endBuild();
    EXPECT_EQ(hooksOf(journal_, c.name), c.expected) << c.name;
  }
}

// A turret on a base; its awake notes where it stands.
class Turret : public Recorder {
public:
  using Recorder::Recorder;
  void awake() override {
    Recorder::awake();
    // Reads the world position during awake itself; reading it later would not show whether the
    // object had been placed in time.
    seenAtAwake = transform().position();
  }
  Vec3 seenAtAwake;
};

class TurretTemplate : public engine::Template {
public:
  explicit TurretTemplate(Journal& j) : journal_(&j) {}
  const std::string& name() const override { return name_; }
  SceneObject* instantiate(engine::Scene& scene, SceneObject* parent) const override {
    // The base is returned without a place, so the scene can position it only after this function
    // ends. For awake to see the final position, the endBuild below must not wake the parts when
    // the scene is the caller.
    scene.beginBuild();
    SceneObject* base = scene.createObject("Base", parent);
    SceneObject* gun = scene.createObject("Gun", base);
    gun->transform().setLocalPosition({0, 0, 2});
    turret = gun->addComponent<Turret>(*journal_, "Turret");
    scene.endBuild();
    return base;
  }
  // Points to the gun of the latest instance and is mutable because instantiate is const. Another
  // instance replaces it, so a test must read what it needs before making the next one.
  mutable Turret* turret = nullptr;

private:
  Journal* journal_;
  std::string name_ = "Turret";
};

TEST_F(CoreTest, AnInstanceIsPlacedBeforeItsComponentsWake) {
  TurretTemplate t(journal_);
  SceneObject* holder = scene_.createObject("Holder");
  // The gun's local offset is (0, 0, 2). A turn of 90 degrees about y carries +z to +x, so the
  // offset becomes (2, 0, 0), and added to the base at (100, 0, 0) gives (102, 0, 0). Had awake
  // run before the placement, it would have seen another position.
  SceneObject* base = scene_.instantiate(t, {100, 0, 0}, engine::Quat::fromEuler({0, 90, 0}), holder);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->path(), "Holder/Base");
  EXPECT_THAT(hooksOf(journal_, "Turret"), ElementsAre("awake", "onEnable"));
  // the gun sits 2 ahead of the base, and the base faces +x
  EXPECT_TRUE(math_expect::vecNear(t.turret->seenAtAwake, {102, 0, 0}));

  // With no parent given, the instance becomes a root. The journal is not cleared in between, so
  // two awakes mean one for each instance.
  SceneObject* second = scene_.instantiate(t);
  EXPECT_EQ(second->parent(), nullptr);
  EXPECT_EQ(whoGot(journal_, "awake").size(), 2u);
}

TEST_F(CoreTest, ClosingTheSceneDisablesThenDestroysEveryComponent) {
  recorded("A");
  recorded("B", nullptr, /*active=*/false);
  frames(1);
  journal_.clear();
  engine_.newScene("Next");
  // B was awakened but never enabled, so it gets onDestroy without an onDisable. A hears both of
  // its hooks before B hears anything.
  EXPECT_THAT(journal_, ElementsAre("A.onDisable", "A.onDestroy", "B.onDestroy"));
}

}  // namespace
}  // namespace core_test
