#include "engine/storage/store_transaction.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/key_value_store.h"
#include "engine/storage/store.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::Store;
using engine::StoreTransaction;

namespace {

// Saves the way the game's records do: each one written and flushed at once.
void save(const std::string& key, const std::string& text) {
  Store::setString(key, text);
  Store::flush();
}

class StoreTransactionTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = storage_test::makeTempFolder("kv-action");
    ASSERT_FALSE(folder_.empty());
    file_ = folder_ / KeyValueStore::kFileName;
  }
  void TearDown() override {
    Store::bind(nullptr);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // A child process saves the end of a run inside one action and is killed
  // after `saves` of its three saves (3: after the action ended).
  void killAfter(int saves) {
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(channel[0]);
      auto store = KeyValueStore::open(file_, nullptr);
      Store::bind(store.get());
      {
        StoreTransaction endOfRun;
        const char* keys[] = {"D1Run.txt", "Total.txt", "Money.txt"};
        for (int i = 0; i < 3 && i < saves; ++i) save(keys[i], "run");
        if (saves < 3) {
          if (write(channel[1], "y", 1) != 1) _exit(1);
          for (;;) pause();  // killed here, inside the action
        }
      }
      if (write(channel[1], "y", 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(channel[1]);
    char answer = 0;
    ASSERT_EQ(read(channel[0], &answer, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(channel[0]);
  }

  fs::path folder_;
  fs::path file_;
};

// The reproducer: a kill between the end of a run's saves kept the totals
// and lost the bank. Now each kill finds the three together or none.
TEST_F(StoreTransactionTest, AKillInsideAnActionKeepsNoneOfItsSaves) {
  for (int saves = 0; saves <= 3; ++saves) {
    SCOPED_TRACE(saves);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    killAfter(saves);
    auto store = KeyValueStore::open(file_, nullptr);
    ASSERT_TRUE(store);
    const bool whole = saves == 3;
    for (const char* key : {"D1Run.txt", "Total.txt", "Money.txt"}) EXPECT_EQ(store->hasKey(key), whole) << key;
  }
}

TEST_F(StoreTransactionTest, NestedActionsCommitAtTheOutermostEnd) {
  auto store = KeyValueStore::open(file_, nullptr);
  Store::bind(store.get());
  auto stored = [this](const char* key) { return KeyValueStore::open(file_, nullptr)->hasKey(key); };
  {
    StoreTransaction purchase;
    save("Money.txt", "1");
    {
      StoreTransaction unlock;
      save("Vehicle2", "1");
    }
    EXPECT_EQ(Store::getString("Vehicle2"), "1");  // the game reads its own saves at once
    EXPECT_FALSE(stored("Money.txt"));             // the file holds none of them yet
    purchase.commit();
    purchase.commit();  // once is enough
  }
  store.reset();
  Store::bind(nullptr);
  EXPECT_TRUE(stored("Money.txt"));
  EXPECT_TRUE(stored("Vehicle2"));
}

TEST_F(StoreTransactionTest, WithNoStoreBoundItDoesNothing) {
  Store::bind(nullptr);
  StoreTransaction nothing;
  save("Money.txt", "1");
  nothing.commit();
  EXPECT_FALSE(Store::hasKey("Money.txt"));
}

}  // namespace
