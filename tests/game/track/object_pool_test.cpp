// The pool lends and takes back copies by kind, first returned first lent,
// and never makes or destroys one while a run goes on.
#include "game/track/ObjectPool.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/core/scene.h"
#include "engine/platform/engine.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;

// Four kinds: CurrencyCoin, Gem, ItemBonus, Log; the scene sets the stock of
// the first two only.
class ObjectPoolTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Comes before the scene is loaded, because the scene file names its component by type.
    registerGameTypes();
    // Process id and test name keep tests that run at the same time out of each other's
    // directories.
    dir_ = fs::temp_directory_path() / ("object-pool-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "templates");
    fs::create_directories(dir_ / "scenes");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the engine starts.
    std::ofstream(dir_ / "templates" / "pooled.json") << R"({"templates": {
      "CurrencyCoin": {"children": [{"name": "Shine"}]},
      "Gem": {}, "ItemBonus": {}, "Log": {"scale": [30, 6, 6]}}})";
    // Two amounts for four kinds: ItemBonus and Log fall back to the pool's default.
    std::ofstream(dir_ / "scenes" / "Pool.json") << R"({"objects": [
      {"name": "Pool", "components": [{"type": "ObjectPool",
        "objectTemplates": ["CurrencyCoin", "Gem", "ItemBonus", "Log"], "amountToBuffer": [5, 2]}]}]})";
    engine::EngineOptions options;
    options.contentDir = dir_;
    options.memoryStore = true;
    engine_ = std::make_unique<engine::Engine>(options);
    engine_->start();
    engine_->loadScene("Pool");
    engine_->frame(1.0 / 60);  // the stock is made at the first frame
    pool_ = ObjectPool::instance;
    // A fatal failure here keeps the test body from running, so the tests can use pool_ without
    // checking it.
    ASSERT_NE(pool_, nullptr);
  }
  void TearDown() override {
    // The engine goes first, while its content directory still exists; pool_ must not be used
    // after this.
    engine_.reset();
    fs::remove_all(dir_);
  }

  // Counts the whole scene, so a copy made or destroyed anywhere in it shows up.
  size_t objects() const { return engine_->scene()->objectCount(); }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  ObjectPool* pool_ = nullptr;
};

TEST_F(ObjectPoolTest, StockPerKindFromTheSceneOrTheDefault) {
  ASSERT_EQ(pool_->pooledObjects.size(), 4u);
  // In the order of objectTemplates: 5 and 2 come from the scene, 3 and 3 are the default. The
  // same index picks a kind's list in the other tests.
  const size_t expected[] = {5, 2, 3, 3};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(pool_->pooledObjects[i].size(), expected[i]) << i;
    for (SceneObject* copy : pool_->pooledObjects[i]) {
      EXPECT_FALSE(copy->activeSelf());
      EXPECT_EQ(copy->parent(), pool_->containerObject);
      EXPECT_EQ(copy->name(), pool_->objectTemplates[i]->name());
    }
  }
  EXPECT_EQ(pool_->containerObject->name(), "ObjectPool");
  EXPECT_NE(engine_->scene()->findPath("ObjectPool/CurrencyCoin/Shine"), nullptr);
}

TEST_F(ObjectPoolTest, ALentCopyIsActiveUnparentedAndOutOfItsList) {
  SceneObject* gem = pool_->GetObjectForType("Gem", true);
  ASSERT_NE(gem, nullptr);
  EXPECT_TRUE(gem->activeSelf());
  EXPECT_EQ(gem->parent(), nullptr);
  // List 1 is Gem, with a stock of 2, so one loan leaves 1.
  EXPECT_EQ(pool_->pooledObjects[1].size(), 1u);
  gem->transform().setPosition({640, 4, -15});
  pool_->PoolObject(gem);
  EXPECT_FALSE(gem->activeSelf());
  EXPECT_EQ(gem->parent(), pool_->containerObject);
  // Returns go to the back of the list while loans come from the front, which gives the order of
  // first returned, first lent.
  EXPECT_EQ(pool_->pooledObjects[1].back(), gem);
}

TEST_F(ObjectPoolTest, CopiesComeOutInTheOrderTheyWentBack) {
  SceneObject* first = pool_->GetObjectForType("ItemBonus", true);
  SceneObject* second = pool_->GetObjectForType("ItemBonus", true);
  SceneObject* third = pool_->GetObjectForType("ItemBonus", true);
  ASSERT_TRUE(first && second && third);
  // All three are out, so the list is empty and its new order comes from these returns alone. They
  // differ from the loan order, so a pool that went by the age of its copies would fail.
  pool_->PoolObject(third);
  pool_->PoolObject(first);
  pool_->PoolObject(second);
  EXPECT_EQ(pool_->GetObjectForType("ItemBonus", true), third);
  EXPECT_EQ(pool_->GetObjectForType("ItemBonus", true), first);
  EXPECT_EQ(pool_->GetObjectForType("ItemBonus", true), second);
}

TEST_F(ObjectPoolTest, AnEmptyKindGivesNoneUntilACopyComesBack) {
  SceneObject* a = pool_->GetObjectForType("Gem", true);
  SceneObject* b = pool_->GetObjectForType("Gem", true);
  ASSERT_TRUE(a && b);
  // With true, an exhausted kind gives null instead of a new copy, so callers must check the
  // result.
  EXPECT_EQ(pool_->GetObjectForType("Gem", true), nullptr);
  pool_->PoolObject(b);
  EXPECT_EQ(pool_->GetObjectForType("Gem", true), b);
}

TEST_F(ObjectPoolTest, APositionIsKeptFromReturnToLoan) {
  SceneObject* log = pool_->GetObjectForType("Log", true);
  log->transform().setPosition({1200, 0, 15});
  pool_->PoolObject(log);
  // The returned log is last of three, so two loans have to clear the way before it comes up
  // again.
  for (int i = 0; i < 2; ++i) pool_->GetObjectForType("Log", true);  // the two older copies
  SceneObject* again = pool_->GetObjectForType("Log", true);
  ASSERT_EQ(again, log);
  // The pool resets no position, so whoever borrows a copy has to place it.
  EXPECT_EQ(again->transform().position(), (engine::Vec3{1200, 0, 15}));
}

TEST_F(ObjectPoolTest, LendingAndReturningMakeAndDestroyNothing) {
  const size_t before = objects();
  // Over 50 rounds of 5 loans even a rare extra or lost copy would add up. The frame in each round
  // lets changes that take effect late show in the count.
  for (int round = 0; round < 50; ++round) {
    std::vector<SceneObject*> lent;
    while (SceneObject* c = pool_->GetObjectForType("CurrencyCoin", true)) lent.push_back(c);
    EXPECT_EQ(lent.size(), 5u);
    for (SceneObject* c : lent) pool_->PoolObject(c);
    engine_->frame(1.0 / 60);
  }
  EXPECT_EQ(objects(), before);
  EXPECT_EQ(pool_->pooledObjects[0].size(), 5u);
}

TEST_F(ObjectPoolTest, NamesNoKindHasAreRefusedOrIgnored) {
  EXPECT_EQ(pool_->GetObjectForType("currencycoin", true), nullptr) << "names are matched exactly";
  // False allows a copy from outside the stock, but just for a kind the pool has a template for.
  EXPECT_EQ(pool_->GetObjectForType("Rock", false), nullptr);
  SceneObject* stranger = engine_->scene()->createObject("Rock");
  // The name decides where a copy goes. With no kind of that name, the object is left as it was,
  // active and still the caller's concern.
  pool_->PoolObject(stranger);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(stranger->parent(), nullptr);
}

TEST_F(ObjectPoolTest, OutsideThePoolOnlyOnDemandAndNotInTheStock) {
  // Empties the stock of two, so the next request cannot be met from the list.
  for (int i = 0; i < 2; ++i) pool_->GetObjectForType("Gem", true);
  const size_t before = objects();
  SceneObject* extra = pool_->GetObjectForType("Gem", false);
  ASSERT_NE(extra, nullptr);
  EXPECT_TRUE(extra->activeSelf());
  EXPECT_EQ(extra->parent(), nullptr);
  EXPECT_EQ(extra->name(), "Gem");
  EXPECT_EQ(objects(), before + 1);
  // The extra copy is handed straight to the caller and never enters the list.
  EXPECT_TRUE(pool_->pooledObjects[1].empty());
}

TEST_F(ObjectPoolTest, TheInstanceGoesWithItsScene) {
  engine_->newScene("Empty");
  // The static pointer is cleared with the scene, so code that runs across scenes has to expect
  // null. The fixture's own pool_ is stale from here on.
  EXPECT_EQ(ObjectPool::instance, nullptr);
}

}  // namespace
