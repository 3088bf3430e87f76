/*
 * Checks the static Store calls, which go to whichever KeyValueStore is bound; with none bound,
 * writes are dropped and reads give the caller's default or an empty value. The binding is static
 * state shared by the tests, so the fixture clears it after each one. Bound writes are also read
 * from the KeyValueStore itself, to show where they landed.
 */
#include "engine/storage/store.h"

#include <gtest/gtest.h>

#include "engine/storage/key_value_store.h"

namespace {

using engine::KeyValueStore;
using engine::Store;

class StoreTest : public ::testing::Test {
protected:
  // Runs after the test body, whose local store is already gone by then, so the next test never
  // meets a stale pointer.
  void TearDown() override { Store::bind(nullptr); }
};

TEST_F(StoreTest, WithNothingBoundReadsAnswerAbsentAndWritesAreDropped) {
  Store::bind(nullptr);
  EXPECT_EQ(Store::current(), nullptr);
  Store::setInt("Coins", 120);
  Store::setString("Name", "Oi");
  Store::deleteKey("Coins");
  Store::flush();
  EXPECT_FALSE(Store::hasKey("Coins"));
  EXPECT_EQ(Store::getString("Name"), "");
  EXPECT_EQ(Store::getInt("Coins", 7), 7);

  // Nothing written while unbound reaches a store bound afterwards.
  auto store = KeyValueStore::openInMemory();
  Store::bind(store.get());
  EXPECT_FALSE(Store::hasKey("Coins"));
  EXPECT_FALSE(Store::hasKey("Name"));
}

TEST_F(StoreTest, ReachesTheBoundStoreUntilUnbound) {
  auto store = KeyValueStore::openInMemory();
  Store::bind(store.get());
  EXPECT_EQ(Store::current(), store.get());
  Store::setInt("Env", 1);
  Store::setString("Name", "Oi");
  Store::flush();
  EXPECT_EQ(store->getInt("Env"), 1);
  // A value written as an int reads back as its decimal text.
  EXPECT_EQ(Store::getString("Env"), "1");
  EXPECT_EQ(Store::getString("Name"), "Oi");
  EXPECT_TRUE(Store::hasKey("Name"));
  Store::deleteKey("Name");
  EXPECT_FALSE(store->hasKey("Name"));

  Store::bind(nullptr);
  Store::setInt("Env", 2);
  EXPECT_EQ(store->getInt("Env"), 1);
  EXPECT_EQ(Store::getInt("Env", -1), -1);
}

}  // namespace
