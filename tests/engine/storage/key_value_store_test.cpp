#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string randomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

// A database made with SQLite itself, as another program would leave it.
void makeDatabase(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct TextCase {
  const char* name;
  std::string key;
  std::string value;
};

const TextCase kTexts[] = {
    {"plain", "PlayerName", "Oi"},
    {"empty", "Empty", ""},
    {"unicode", "Tên", "Người chạy 🏃 ở Việt Nam"},
    {"NUL byte inside", "Nul", std::string("before\0after", 12)},
    {"record layout", "Data", "1,0,3|12;4,-1"},
    {"empty key", "", "kept under the empty key"},
    {"key differs only in case", "playername", "lower"},
    {"text that looks like an integer", "Digits", "007"},
};

struct IntCase {
  const char* name;
  std::string key;
  int64_t value;
  const char* text;
};

const IntCase kInts[] = {
    {"zero", "Zero", 0, "0"},
    {"one", "Env", 1, "1"},
    {"negative", "Debt", -42, "-42"},
    {"largest", "Max", std::numeric_limits<int64_t>::max(), "9223372036854775807"},
    {"smallest", "Min", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
};

void writeAllCases(KeyValueStore& store) {
  for (const auto& c : kTexts) ASSERT_TRUE(store.setString(c.key, c.value)) << c.name;
  for (const auto& c : kInts) ASSERT_TRUE(store.setInt(c.key, c.value)) << c.name;
}

// Every case is read back after all were written, so one key overwriting
// another shows up too.
void expectAllCases(const KeyValueStore& store) {
  for (const auto& c : kTexts) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(store.hasKey(c.key));
    EXPECT_EQ(store.getString(c.key), c.value);
  }
  for (const auto& c : kInts) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(store.getInt(c.key, 12345), c.value);
    EXPECT_EQ(store.getString(c.key), c.text);
  }
}

// Each test works in a fresh, empty folder of its own.
class KeyValueStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = storage_test::makeTempFolder("kv-store-test");
    ASSERT_FALSE(folder_.empty());
    file_ = folder_ / KeyValueStore::kFileName;
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Opening a store of ours must never be taken for a damaged one.
  std::unique_ptr<KeyValueStore> openQuietly() {
    std::string notice = "not cleared";
    auto store = KeyValueStore::open(file_, &notice);
    EXPECT_EQ(notice, "");
    return store;
  }

  // The files set aside beside the store, without the SQLite companions moved with them.
  std::vector<fs::path> setAside() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
      const std::string name = entry.path().filename().string();
      const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
      if (name.find(".unreadable-") != std::string::npos && !companion) found.push_back(entry.path());
    }
    return found;
  }

  fs::path folder_;
  fs::path file_;
};

TEST_F(KeyValueStoreTest, ValuesReadBackAsWritten) {
  auto store = openQuietly();
  ASSERT_TRUE(store);
  writeAllCases(*store);
  expectAllCases(*store);
  // An empty view may point nowhere; it still stores empty text, not nothing.
  ASSERT_TRUE(store->setString("NullView", std::string_view()));
  EXPECT_TRUE(store->hasKey("NullView"));
  EXPECT_EQ(store->getInt("NullView", 3), 3);
}

TEST_F(KeyValueStoreTest, ValuesSurviveCloseAndReopen) {
  for (bool flushFirst : {true, false}) {
    SCOPED_TRACE(flushFirst ? "flushed, then closed" : "closed without a flush");
    file_ = folder_ / (flushFirst ? "flushed" : "unflushed") / KeyValueStore::kFileName;
    {
      auto store = openQuietly();
      ASSERT_TRUE(store);
      writeAllCases(*store);
      if (flushFirst) {
        ASSERT_TRUE(store->flush());
      }
    }
    auto reopened = openQuietly();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->path(), file_);
    expectAllCases(*reopened);
  }
}

TEST_F(KeyValueStoreTest, AbsentKeysAnswerEmptyAndDeletedKeysStayGone) {
  auto store = openQuietly();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->hasKey("Coins"));
  EXPECT_EQ(store->getString("Coins"), "");
  EXPECT_EQ(store->getInt("Coins", 7), 7);

  ASSERT_TRUE(store->setInt("Coins", 120));
  ASSERT_TRUE(store->setInt("Gems", 3));
  ASSERT_TRUE(store->flush());
  ASSERT_TRUE(store->deleteKey("Coins"));
  EXPECT_TRUE(store->deleteKey("NeverWritten"));
  EXPECT_FALSE(store->hasKey("Coins"));
  EXPECT_EQ(store->getInt("Coins", -1), -1);

  store.reset();
  store = openQuietly();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->hasKey("Coins"));
  EXPECT_EQ(store->getInt("Gems"), 3);
}

TEST_F(KeyValueStoreTest, OverwritingSwitchesBetweenTextAndInteger) {
  auto store = openQuietly();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->setString("Env", "forest"));
  ASSERT_TRUE(store->setInt("Env", 2));
  EXPECT_EQ(store->getInt("Env"), 2);
  EXPECT_EQ(store->getString("Env"), "2");
  ASSERT_TRUE(store->setString("Env", "snow"));
  EXPECT_EQ(store->getString("Env"), "snow");
  EXPECT_EQ(store->getInt("Env", -1), -1);
}

TEST_F(KeyValueStoreTest, IntegerReadOfTextTakesOnlyWholeDecimalIntegers) {
  struct Case {
    const char* text;
    std::optional<int64_t> value;  // none: the fallback is answered
  };
  const Case cases[] = {
      {"42", 42},
      {"-7", -7},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"12 coins", std::nullopt},
      {" 5", std::nullopt},
      {"1.5", std::nullopt},
      {"0x10", std::nullopt},
      {"", std::nullopt},
  };
  auto store = KeyValueStore::openInMemory();
  ASSERT_TRUE(store);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(store->setString("Value", c.text));
    EXPECT_EQ(store->getInt("Value", 99), c.value.value_or(99));
  }
}

// The child saves, flushes and then makes one more write it never flushes;
// once it has said so through the pipe it is killed outright.
TEST_F(KeyValueStoreTest, FlushedWriteSurvivesKillOfTheProcess) {
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(channel[0]);
    auto store = KeyValueStore::open(file_, nullptr);
    const bool saved = store && store->setInt("Coins", 120) && store->setString("Name", "Oi") && store->flush() &&
                       store->setInt("Unsaved", 1);
    const char answer = saved ? 'y' : 'n';
    if (write(channel[1], &answer, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(channel[1]);
  char answer = 0;
  const ssize_t got = read(channel[0], &answer, 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(channel[0]);
  ASSERT_EQ(got, 1) << "the child died before it had saved";
  ASSERT_EQ(answer, 'y') << "the child could not save";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = openQuietly();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("Coins"), 120);
  EXPECT_EQ(store->getString("Name"), "Oi");
  EXPECT_FALSE(store->hasKey("Unsaved"));
}

// A store of ours spread over a few dozen pages, folded into its file on close.
void makeFilledStore(const fs::path& file) {
  auto store = KeyValueStore::open(file, nullptr);
  ASSERT_TRUE(store);
  for (int i = 0; i < 400; ++i) store->setString("Key" + std::to_string(i), std::string(200, 'x'));
}

struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

// What a player's data folder may hold in place of the store.
const UnreadableCase kUnreadable[] = {
    {"random bytes", [](const fs::path& f) { writeBytes(f, randomBytes(8192, 7)); }},
    {"a text file", [](const fs::path& f) { writeBytes(f, "Coins=120\nGems=3\n"); }},
    {"an SQLite header then garbage",
     [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + randomBytes(4080, 8)); }},
    {"another program's database",
     [](const fs::path& f) {
       makeDatabase(f, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('oi', 12);");
     }},
    {"a table of our name in another shape",
     [](const fs::path& f) { makeDatabase(f, "CREATE TABLE entries (id INTEGER PRIMARY KEY, payload BLOB);"); }},
    {"one of our stores cut short",
     [](const fs::path& f) {
       makeFilledStore(f);
       fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"one of our stores with a page overwritten",
     [](const fs::path& f) {
       makeFilledStore(f);
       // The junk lands on the header of a page in the middle of the key table.
       constexpr size_t kPage = 4096;
       std::string bytes = readBytes(f);
       const std::string junk = randomBytes(300, 10);
       bytes.replace(bytes.size() / 2 / kPage * kPage, junk.size(), junk);
       writeBytes(f, bytes);
     }},
};

TEST_F(KeyValueStoreTest, UnreadableFileIsSetAsideIntactAndAFreshStoreOpens) {
  for (const auto& c : kUnreadable) {
    SCOPED_TRACE(c.name);
    file_ = folder_ / c.name / KeyValueStore::kFileName;
    fs::create_directory(file_.parent_path());
    c.make(file_);
    const std::string bytes = readBytes(file_);

    std::string notice;
    auto store = KeyValueStore::open(file_, &notice);
    ASSERT_TRUE(store) << notice;
    const auto aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), bytes);
    EXPECT_NE(notice.find(file_.string()), std::string::npos) << notice;
    EXPECT_NE(notice.find(aside[0].string()), std::string::npos) << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos);

    EXPECT_FALSE(store->hasKey("Key0"));
    ASSERT_TRUE(store->setInt("Coins", 5));
    store.reset();
    store = openQuietly();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("Coins"), 5);
  }
}

TEST_F(KeyValueStoreTest, ZeroByteFileOpensAsAFreshStore) {
  writeBytes(file_, "");
  auto store = openQuietly();
  ASSERT_TRUE(store);
  EXPECT_TRUE(setAside().empty());
  ASSERT_TRUE(store->setString("Name", "Oi"));
  store.reset();
  EXPECT_EQ(openQuietly()->getString("Name"), "Oi");
}

TEST_F(KeyValueStoreTest, FolderInPlaceOfTheFileIsSetAsideWithItsContents) {
  fs::create_directory(file_);
  writeBytes(file_ / "keep.txt", "mine");
  std::string notice;
  auto store = KeyValueStore::open(file_, &notice);
  ASSERT_TRUE(store) << notice;
  const auto aside = setAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside[0] / "keep.txt"), "mine");
  EXPECT_TRUE(store->setInt("Coins", 1));
}

TEST_F(KeyValueStoreTest, LaterSetAsideNeverOverwritesAnEarlierOne) {
  const std::string first = "first damaged file";
  const std::string second = "second damaged file";
  for (const auto& bytes : {first, second}) {
    writeBytes(file_, bytes);
    std::string notice;
    ASSERT_TRUE(KeyValueStore::open(file_, &notice)) << notice;
  }
  std::vector<std::string> kept;
  for (const auto& path : setAside()) kept.push_back(readBytes(path));
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_NE(std::find(kept.begin(), kept.end(), first), kept.end());
  EXPECT_NE(std::find(kept.begin(), kept.end(), second), kept.end());
}

// A write-ahead log beside a damaged file belongs to it: left there, the fresh
// store would have it thrown away or replayed into itself.
TEST_F(KeyValueStoreTest, WriteAheadLogMovesAsideWithItsFile) {
  const std::string log = randomBytes(1000, 9);
  writeBytes(file_, "not a database");
  writeBytes(file_.string() + "-wal", log);
  std::string notice;
  auto store = KeyValueStore::open(file_, &notice);
  ASSERT_TRUE(store) << notice;
  const auto aside = setAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside[0].string() + "-wal"), log);
  EXPECT_TRUE(store->setInt("Coins", 1));
  EXPECT_TRUE(store->flush());
}

TEST_F(KeyValueStoreTest, MissingFoldersAreMade) {
  file_ = folder_ / "a" / "b" / KeyValueStore::kFileName;
  auto store = openQuietly();
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->setInt("Coins", 1));
  EXPECT_TRUE(store->flush());
  EXPECT_TRUE(fs::is_regular_file(file_));
}

// A folder that cannot be made is no reason to stop the game: it plays on
// with its progress in memory and leaves what is in the way alone.
TEST_F(KeyValueStoreTest, WhereNoFolderCanBeMadeTheProgressStaysInMemory) {
  writeBytes(folder_ / "plain-file", "in the way");
  file_ = folder_ / "plain-file" / "data" / KeyValueStore::kFileName;
  std::string notice;
  auto store = KeyValueStore::open(file_, &notice);
  ASSERT_TRUE(store);
  EXPECT_NE(notice.find("plain-file"), std::string::npos) << notice;
  EXPECT_FALSE(store->savesToFile());
  store->setInt("Coins", 5);
  EXPECT_FALSE(store->flush());
  EXPECT_EQ(store->getInt("Coins"), 5);
  EXPECT_EQ(readBytes(folder_ / "plain-file"), "in the way");
}

// Another program holding the store is no reason to set the player's
// progress aside, nor to write over it.
TEST_F(KeyValueStoreTest, StoreHeldByAnotherProcessIsLeftAlone) {
  openQuietly()->setInt("Coins", 120);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM entries;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::string notice;
  auto store = KeyValueStore::open(file_, &notice);
  ASSERT_TRUE(store);
  EXPECT_NE(notice.find("in use"), std::string::npos) << notice;
  EXPECT_FALSE(store->savesToFile());
  store->setInt("Coins", 7);
  store.reset();
  EXPECT_TRUE(setAside().empty());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(openQuietly()->getInt("Coins"), 120);
}

// A write the file refuses now (another program holds its write lock) is
// kept with the game's progress and saved by the first flush that can.
TEST_F(KeyValueStoreTest, ARefusedWriteIsSavedOnceTheFileTakesWritesAgain) {
  auto store = openQuietly();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->setInt("Coins", 120));
  ASSERT_TRUE(store->flush());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_FALSE(store->setInt("Coins", 999));
  EXPECT_FALSE(store->lastError().empty());
  EXPECT_EQ(store->getInt("Coins"), 999);
  EXPECT_FALSE(store->flush());
  EXPECT_FALSE(store->savesToFile());

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store->setInt("Gems", 3);  // kept with the rest until the flush
  EXPECT_TRUE(store->flush());
  EXPECT_TRUE(store->savesToFile());
  store.reset();
  store = openQuietly();
  EXPECT_EQ(store->getInt("Coins"), 999);
  EXPECT_EQ(store->getInt("Gems"), 3);
}

// The platform is told of each flush that put new writes into the file (the
// browser copies its files to lasting storage then), and of no other.
TEST_F(KeyValueStoreTest, TheSavedSinkHearsOfEachFlushThatReachedTheFile) {
  auto store = openQuietly();
  ASSERT_TRUE(store);
  int saves = 0;
  store->setSavedSink([&saves] { ++saves; });
  ASSERT_TRUE(store->setInt("Coins", 120));
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(saves, 1);
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(saves, 1) << "nothing new was written";

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->setInt("Coins", 999);
  EXPECT_FALSE(store->flush());
  EXPECT_EQ(saves, 1) << "the file refused the commit";
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(saves, 2) << "the refused writes reached the file";
}

TEST(KeyValueStoreInMemory, TellsTheSavedSinkNothing) {
  auto store = KeyValueStore::openInMemory();
  int saves = 0;
  store->setSavedSink([&saves] { ++saves; });
  store->setInt("Coins", 5);
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(saves, 0);
}

// A second game started on the same data folder must not write over the
// first one's progress: it plays with a copy and says so.
TEST_F(KeyValueStoreTest, ASecondStoreOnTheFolderPlaysWithACopyInMemory) {
  auto first = openQuietly();
  ASSERT_TRUE(first);
  first->setInt("Coins", 120);
  first->flush();
  std::string notice;
  auto second = KeyValueStore::open(file_, &notice);
  ASSERT_TRUE(second);
  EXPECT_NE(notice.find("in use by another running game"), std::string::npos) << notice;
  EXPECT_FALSE(second->savesToFile());
  EXPECT_EQ(second->getInt("Coins"), 120);
  second->setInt("Coins", 5);
  second->flush();
  EXPECT_EQ(second->getInt("Coins"), 5);
  EXPECT_EQ(first->getInt("Coins"), 120);
  first->setInt("Gems", 2);
  second.reset();
  first.reset();
  auto after = openQuietly();
  EXPECT_EQ(after->getInt("Coins"), 120);
  EXPECT_EQ(after->getInt("Gems"), 2);
  EXPECT_TRUE(setAside().empty());
}

// Games started together on a new folder: none may take another's fresh
// store for a damaged one, and each one's store is either the file's or a copy.
TEST_F(KeyValueStoreTest, GamesStartedTogetherOnANewFolderSetNothingAside) {
  constexpr int kGames = 8;
  std::vector<pid_t> children;
  for (int i = 0; i < kGames; ++i) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      std::string notice;
      auto store = KeyValueStore::open(file_, &notice);
      const bool fine = store && (notice.empty() || notice.find("in use") != std::string::npos);
      if (store) store->setInt("Game" + std::to_string(i), i);
      _exit(fine ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_TRUE(setAside().empty());
  EXPECT_TRUE(openQuietly());
}

// A killed game leaves its log; with the database gone the log belongs to
// nothing, and a fresh store must neither swallow nor silently drop it.
TEST_F(KeyValueStoreTest, ALogLeftWithoutItsDatabaseIsSetAside) {
  const std::string log = randomBytes(12288, 11);
  writeBytes(file_.string() + "-wal", log);
  std::string notice;
  auto store = KeyValueStore::open(file_, &notice);
  ASSERT_TRUE(store);
  EXPECT_NE(notice.find("left without its database"), std::string::npos) << notice;
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(folder_))
    if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
      kept = kept || readBytes(entry.path()) == log;
  EXPECT_TRUE(kept);
  EXPECT_TRUE(store->setInt("Coins", 1));
  EXPECT_TRUE(store->flush());
  store.reset();
  EXPECT_EQ(openQuietly()->getInt("Coins"), 1);
}

TEST(KeyValueStoreInMemory, KeepsValuesWithoutAFile) {
  auto store = KeyValueStore::openInMemory();
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->path().empty());
  writeAllCases(*store);
  EXPECT_TRUE(store->flush());
  expectAllCases(*store);
}

}  // namespace
