#include "engine/platform/linux_desktop_platform.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/debug.h"
#include "engine/platform/internal/application_service.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// DejaVu Sans: it has every glyph of the game's English and Vietnamese texts.
constexpr const char* kUiFontFamily = "DejaVu Sans";

// The opener's full path, found on PATH as a shell would, but here, before
// the fork: after it the child only calls exec and _exit.
std::string findProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// Runs `program address` with no shell in between, detached from the game.
bool launch(const std::string& program, const std::string& address) {
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()), nullptr};
  const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t child = fork();
  if (child < 0) {
    if (devNull >= 0) close(devNull);
    return false;
  }
  if (child == 0) {
    // Forked twice so that the opener (and the browser it starts) belongs to
    // no one here: the game waits only for this short-lived middle process
    // and never leaves a finished child behind.
    const pid_t opener = fork();
    if (opener != 0) _exit(opener < 0 ? 1 : 0);
    // Not the game's standard input: the headless console reads it.
    if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (devNull >= 0) close(devNull);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// fontconfig's state for one lookup: the game asks twice, as its window
// opens, and nothing else in the process uses it, so it is let go after each.
struct FontconfigSession {
  FontconfigSession() : ready(FcInit()) {}
  ~FontconfigSession() {
    if (ready) FcFini();
  }
  FontconfigSession(const FontconfigSession&) = delete;
  FontconfigSession& operator=(const FontconfigSession&) = delete;
  const bool ready;
};

}  // namespace

fs::path LinuxDesktopPlatform::uiFont(bool bold) const {
  const FontconfigSession session;
  if (!session.ready) return {};
  const std::string name = std::string(kUiFontFamily) + (bold ? ":bold" : "");
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (!pattern) return {};
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return {};
  // fontconfig always offers some font: only the family asked for will do.
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  fs::path found;
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      std::strcmp(reinterpret_cast<const char*>(family), kUiFontFamily) == 0 &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    found = reinterpret_cast<const char*>(file);
  FcPatternDestroy(match);
  return found;
}

fs::path LinuxDesktopPlatform::dataFolder() const {
  // A relative XDG_DATA_HOME is to be ignored, as the XDG rules say.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "runner";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "runner";
  return fs::path(".") / "runner-data";
}

bool LinuxDesktopPlatform::openWebPage(const std::string& address) const {
  // Checked here too, where the address meets exec: the opener reads anything
  // else (a file name, an option) as something to act on.
  if (!ApplicationService::isWebAddress(address)) {
    Debug::log("Application: \"" + address + "\" is not an http or https address; not opened");
    return false;
  }
  const std::string program = findProgram(opener_);
  if (program.empty()) {
    Debug::log("Application: cannot open web pages: " + opener_ + " was not found");
    return false;
  }
  if (launch(program, address)) return true;
  Debug::log("Application: cannot open web pages: no process could be started");
  return false;
}

}  // namespace engine
