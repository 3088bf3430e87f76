// The records' access to storage, and the whole-file helpers.
#include <filesystem>
#include <fstream>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/store.h"

#include "game/progress/ReadWriteFileText.h"
#include "progress_fixture.h"

namespace {

namespace fs = std::filesystem;

using StoreText = ProgressTest;

// The second text is shorter than the first, so anything left over from the first would show.
// D1Run.txt has not been saved in this test's new store.
TEST_F(StoreText, SavedTextComesBackAndAnAbsentKeyGivesEmptyText) {
  ReadWriteFileText::SaveStringToStore("Money.txt", "120*3*10");
  EXPECT_EQ(ReadWriteFileText::GetStringFromStore("Money.txt"), "120*3*10");
  ReadWriteFileText::SaveStringToStore("Money.txt", "1*2*3");
  EXPECT_EQ(ReadWriteFileText::GetStringFromStore("Money.txt"), "1*2*3");
  EXPECT_EQ(ReadWriteFileText::GetStringFromStore("D1Run.txt"), "");
}

// A folder of its own per test, removed afterwards.
class FileText : public ProgressTest {
protected:
  void SetUp() override {
    ProgressTest::SetUp();
    // The process id and the test name keep test processes running at the same time out of each
    // other's folders. A leftover folder of the same name is cleared first.
    dir_ = fs::temp_directory_path() / ("progress_files_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ProgressTest::TearDown();
  }
  fs::path dir_;
};

// Every save must survive the game being killed right after it: a child
// process saves the banks through the store file and kills itself at once.
TEST_F(FileText, ASaveSurvivesAKillRightAfterIt) {
  const fs::path file = dir_ / "store.sqlite3";
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  // The child leaves only by _exit or the signal, so no destructor or exit handler gets a chance
  // to finish the save. Its bind changes only its own copy of memory; the parent stays on the
  // in-memory store.
  if (child == 0) {
    auto store = engine::KeyValueStore::open(file, nullptr);
    if (!store) ::_exit(1);
    engine::Store::bind(store.get());
    Data::_CoinAll = 120;
    Data::_GemAll = 3;
    Data::SaveMoney();
    ::raise(SIGKILL);
    ::_exit(2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Tells the intended kill from a plain exit, such as code 1 when the child could not open the
  // store.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

  std::string notice;
  auto reopened = engine::KeyValueStore::open(file, &notice);
  ASSERT_TRUE(reopened) << notice;
  // Coins and gems are the child's 120 and 3. The 10 is the multiplier, which the child leaves as
  // RestoreDefaults set it.
  EXPECT_EQ(reopened->getString("Money.txt"), "120*3*10");
}

TEST_F(FileText, WriteThenReadGivesTheSameBytes) {
  // The length is passed because without it the string would end at the zero byte, after 19
  // characters.
  const std::string text("line one\nline two\r\n\0 after a zero byte", 37);
  ReadWriteFileText::WriteFile(text, dir_ / "a.txt");
  EXPECT_EQ(ReadWriteFileText::ReadFile(dir_ / "a.txt"), text);
}

TEST_F(FileText, WritingReplacesTheWholeFileAndLeavesNothingBeside) {
  ReadWriteFileText::WriteFile("a much longer first content", dir_ / "a.txt");
  ReadWriteFileText::WriteFile("short", dir_ / "a.txt");
  EXPECT_EQ(ReadWriteFileText::ReadFile(dir_ / "a.txt"), "short");
  // The one entry is a.txt itself, so no temporary file may stay behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(FileText, AnEmptyTextMakesAnEmptyFile) {
  ReadWriteFileText::WriteFile("old", dir_ / "a.txt");
  ReadWriteFileText::WriteFile("", dir_ / "a.txt");
  // Checked on disk, since ReadFile gives empty text for a missing file as well.
  EXPECT_TRUE(fs::exists(dir_ / "a.txt"));
  EXPECT_EQ(fs::file_size(dir_ / "a.txt"), 0u);
}

TEST_F(FileText, AMissingFileReadsAsEmptyTextAndIsLogged) {
  EXPECT_EQ(ReadWriteFileText::ReadFile(dir_ / "none.txt"), "");
  EXPECT_TRUE(log().contains("none.txt"));
}

TEST_F(FileText, AWriteThatCannotHappenIsLoggedAndChangesNothing) {
  ReadWriteFileText::WriteFile("text", dir_ / "no such folder" / "a.txt");
  EXPECT_TRUE(log().contains("a.txt"));
  // The write must not create the missing parent folder.
  EXPECT_FALSE(fs::exists(dir_ / "no such folder"));

  fs::create_directories(dir_ / "taken");  // a folder where the file should go
  ReadWriteFileText::WriteFile("text", dir_ / "taken");
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// WriteDefaultValues must create neither a file nor a store key under that path, and DisplayValues
// must give empty text.
TEST_F(FileText, TheOldFileHelpersTouchNothing) {
  const fs::path file = dir_ / "Money.txt";
  ReadWriteFileText::WriteDefaultValues(file.string(), "120*3*10");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(ReadWriteFileText::DisplayValues(file.string()), "");
  EXPECT_FALSE(has(file.string()));
}

}  // namespace
