/*
 * Starts the program at RUNNER_PATH as a child process and hands back its exit code and all it
 * wrote. script() puts the usual headless command line together and passes it to run(), which
 * carries standard input and both output streams through files in the test's own scratch folder.
 * That folder lasts for one test, so several runs inside a test share `data` and what was saved
 * there, unless the test empties it or names another folder.
 */
#pragma once
// Runs the runner the way outside checks run it: a command line, a script on
// standard input, and what comes out.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runner_test {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RunnerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("runner-e2e-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the runner with `args`, feeding `script` on standard input.
  Outcome run(std::vector<std::string> args, const std::string& script = "") {
    const fs::path in = dir_ / "stdin", out = dir_ / "stdout", err = dir_ / "stderr";
    // The unnamed stream closes at the end of this statement, so the whole script is on disk
    // before the child opens it.
    std::ofstream(in, std::ios::binary) << script;
    args.insert(args.begin(), RUNNER_PATH);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(::open(in.c_str(), O_RDONLY), 0);
      ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
      ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
      // execv takes a null-terminated array of pointers; these point into `args`, which must stay
      // unchanged from here on.
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, and one that could not start the program gives 127, so
    // neither passes for status 0 or 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
  }

  Outcome script(const std::string& text, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--data-dir", (dir_ / "data").string(), "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args, text);
  }

  fs::path dir_;
};

}  // namespace runner_test
