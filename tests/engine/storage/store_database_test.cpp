#include "engine/storage/internal/store_database.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace fs = std::filesystem;
using engine::StoreDatabase;

namespace {

// The reproducer: games that find the same new file empty at once each made
// the key table, and the later ones took "table entries already exists" for
// a damaged file. Without the folder's lock (a file system that has none)
// each must still find the file a store of ours.
TEST(StoreDatabase, ConnectionsMakingTheKeyTableAtOnceAllFindItTheirs) {
  const fs::path folder = storage_test::makeTempFolder("kv-database");
  ASSERT_FALSE(folder.empty());
  for (int round = 0; round < 5; ++round) {
    const std::string name = (folder / ("store" + std::to_string(round) + ".sqlite3")).string();
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < 6; ++i) {
      const pid_t child = fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        close(start[1]);
        char go = 0;
        if (read(start[0], &go, 1) != 0) _exit(2);  // all start when the pipe closes
        StoreDatabase database;
        const StoreDatabase::Attempt attempt = database.open(name, StoreDatabase::Access::Own);
        _exit(attempt.outcome == StoreDatabase::Outcome::Ready ? 0 : 1);
      }
      children.push_back(child);
    }
    close(start[0]);
    close(start[1]);
    for (const pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
  }
  fs::remove_all(folder);
}

}  // namespace
