#include "engine/platform/internal/application_service.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/content/content_library.h"
#include "engine/content/json_template.h"
#include "engine/core/debug.h"
#include "engine/platform/application.h"

namespace engine {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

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

}  // namespace

ApplicationService::ApplicationService(Options options) : options_(std::move(options)) {
  previous_ = Application::current();
  Application::bind(this);
}

ApplicationService::~ApplicationService() {
  if (Application::current() == this) Application::bind(previous_);
}

void ApplicationService::start(const std::filesystem::path& contentDir) {
  links_.clear();
  if (!std::filesystem::exists(contentDir / kLinksFile)) return;
  const ContentLibrary library(contentDir);
  const auto doc = library.readDocument(kLinksFile);
  if (!doc->json.is_object())
    throw ContentError(doc->file, "", "expected {\"MoreApp\": \"https://...\", \"PrivacyLink\": \"https://...\"}");
  for (const auto& [key, value] : doc->json.items()) {
    if (!value.is_string()) throw ContentError(doc->file, "/" + key, "expected the address as text");
    links_[key] = value.get<std::string>();
  }
}

bool ApplicationService::isWebAddress(std::string_view address) {
  std::string_view rest;
  if (startsWithNoCase(address, "https://")) rest = address.substr(8);
  else if (startsWithNoCase(address, "http://")) rest = address.substr(7);
  else return false;
  if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return false;  // no host
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

bool ApplicationService::openURL(std::string_view key) {
  auto it = links_.find(key);
  if (it == links_.end()) {
    Debug::log("Application: no web address \"" + std::string(key) + "\" in the settings");
    return false;
  }
  const std::string& address = it->second;
  if (!isWebAddress(address)) {
    Debug::log("Application: \"" + std::string(key) + "\" is not an http or https address; not opened");
    return false;
  }
  if (options_.display == Display::Headless) {
    Debug::log("Application: open " + address + " (headless: not opened)");
    return true;
  }
  if (!launch(address)) return false;
  Debug::log("Application: opening " + address);
  return true;
}

bool ApplicationService::launch(const std::string& address) const {
  const std::string program = findProgram(options_.opener);
  if (program.empty()) {
    Debug::log("Application: cannot open web pages: " + options_.opener + " was not found");
    return false;
  }
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()), nullptr};
  const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t child = fork();
  if (child < 0) {
    if (devNull >= 0) close(devNull);
    Debug::log("Application: cannot open web pages: no process could be started");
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
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  Debug::log("Application: cannot open web pages: no process could be started");
  return false;
}

}  // namespace engine
