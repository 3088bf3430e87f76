// The store on a disk that fills up or turns read-only: a small file system
// of its own (tmpfs), where the machine lets the tests mount one.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

class FullDiskTest : public ::testing::Test {
protected:
  void SetUp() override {
    mountPoint_ = storage_test::makeTempFolder("kv-full-disk");
    ASSERT_FALSE(mountPoint_.empty());
    // 96 KB: a store and its log fit, and filling the rest takes no time.
    if (::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, "size=96k") != 0) {
      const std::string why = std::strerror(errno);
      fs::remove(mountPoint_);
      mountPoint_.clear();
      GTEST_SKIP() << "cannot mount a small file system here (" << why << ")";
    }
    file_ = mountPoint_ / KeyValueStore::kFileName;
  }

  void TearDown() override {
    if (mountPoint_.empty()) return;
    ::umount2(mountPoint_.c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::remove(mountPoint_, ignored);
  }

  // Writes a file until the disk refuses another byte.
  void fillTheDisk() {
    std::ofstream out(mountPoint_ / "filler", std::ios::binary);
    const std::string block(1024, 'x');
    for (int i = 0; i < 1024 && out; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
    std::ofstream(mountPoint_ / "filler-tail", std::ios::binary) << std::string(512, 'x') << std::flush;
  }
  void freeTheDisk() {
    fs::remove(mountPoint_ / "filler");
    fs::remove(mountPoint_ / "filler-tail");
  }
  void remount(unsigned long flags) {
    ASSERT_EQ(::mount("tmpfs", mountPoint_.c_str(), "tmpfs", MS_REMOUNT | flags, "size=96k"), 0)
        << std::strerror(errno);
  }

  void saveProgress() {
    auto store = KeyValueStore::open(file_, nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setString("Money.txt", "777*5*10"));
    ASSERT_TRUE(store->setString("Total.txt", "3*1200*800*9"));
    ASSERT_TRUE(store->flush());
  }

  bool anythingSetAside() const {
    for (const auto& entry : fs::directory_iterator(mountPoint_))
      if (entry.path().filename().string().find(".unreadable-") != std::string::npos) return true;
    return false;
  }

  std::string storedMoney() {
    auto store = KeyValueStore::open(file_, nullptr);
    return store ? store->getString("Money.txt") : "no store";
  }

  fs::path mountPoint_;
  fs::path file_;
};

// The reproducer: progress saved, the disk full at the next start. The store
// stays where it is, the game reads its progress and plays on, and the run
// played on the full disk is saved once there is room again.
TEST_F(FullDiskTest, AFullDiskAtStartKeepsTheStoreAndSavesWhenRoomReturns) {
  saveProgress();
  fillTheDisk();
  std::string notice;
  auto store = KeyValueStore::open(file_, &notice);
  ASSERT_TRUE(store);
  EXPECT_NE(notice.find("cannot save into " + file_.string()), std::string::npos) << notice;
  EXPECT_EQ(notice.find('\n'), std::string::npos);
  EXPECT_FALSE(anythingSetAside());
  EXPECT_EQ(store->getString("Money.txt"), "777*5*10");
  EXPECT_FALSE(store->savesToFile());

  store->setString("Money.txt", "807*5*10");
  EXPECT_FALSE(store->flush());
  EXPECT_EQ(store->getString("Money.txt"), "807*5*10");
  freeTheDisk();
  store->setString("Total.txt", "3*1500*830*9");
  EXPECT_TRUE(store->flush());
  EXPECT_TRUE(store->savesToFile());
  store.reset();
  EXPECT_EQ(storedMoney(), "807*5*10");
  EXPECT_FALSE(anythingSetAside());
}

// The disk fills while the game runs: one line says so, the progress stays
// in the game, and the next save that finds room saves all of it.
TEST_F(FullDiskTest, ADiskThatFillsDuringPlayLosesNoSave) {
  std::vector<std::string> said;
  auto store = KeyValueStore::open(file_, nullptr);
  ASSERT_TRUE(store);
  store->setNoticeSink([&said](const std::string& line) { said.push_back(line); });
  ASSERT_TRUE(store->setString("Money.txt", "100*0*10"));
  ASSERT_TRUE(store->flush());
  fillTheDisk();
  // Records large enough that the log must grow to take them.
  const std::string big(8192, 'r');
  for (int i = 0; i < 3; ++i) {
    store->setString("Record" + std::to_string(i), big);
    store->setString("Money.txt", std::to_string(200 + i) + "*0*10");
    EXPECT_FALSE(store->flush()) << i;
  }
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("cannot save into"), std::string::npos) << said[0];
  EXPECT_EQ(store->getString("Money.txt"), "202*0*10");

  freeTheDisk();
  EXPECT_TRUE(store->flush());
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NE(said[1].find("saved into " + file_.string() + " again"), std::string::npos) << said[1];
  store.reset();
  auto again = KeyValueStore::open(file_, nullptr);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->getString("Money.txt"), "202*0*10");
  EXPECT_EQ(again->getString("Record2"), big);
  EXPECT_FALSE(anythingSetAside());
}

// A new data folder on a full disk: nothing to read, nothing lost once there is room.
TEST_F(FullDiskTest, ANewStoreOnAFullDiskIsMadeWhenRoomReturns) {
  fillTheDisk();
  std::string notice;
  auto store = KeyValueStore::open(file_, &notice);
  ASSERT_TRUE(store);
  EXPECT_NE(notice.find("cannot save"), std::string::npos) << notice;
  store->setString("Money.txt", "30*1*10");
  EXPECT_FALSE(store->flush());
  freeTheDisk();
  EXPECT_TRUE(store->flush());
  store.reset();
  EXPECT_EQ(storedMoney(), "30*1*10");
}

// A folder mounted read-only: the progress is read, never set aside, never lost.
TEST_F(FullDiskTest, AReadOnlyFolderIsReadAndLeftAsItIs) {
  saveProgress();
  remount(MS_RDONLY);
  std::string notice;
  auto store = KeyValueStore::open(file_, &notice);
  ASSERT_TRUE(store);
  EXPECT_NE(notice.find("cannot save into"), std::string::npos) << notice;
  EXPECT_EQ(store->getString("Money.txt"), "777*5*10");
  store->setString("Money.txt", "800*5*10");
  EXPECT_FALSE(store->flush());
  remount(0);
  EXPECT_TRUE(store->flush());
  store.reset();
  EXPECT_EQ(storedMoney(), "800*5*10");
  EXPECT_FALSE(anythingSetAside());
}

}  // namespace
