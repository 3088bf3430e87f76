#pragma once
// The platform's odds and ends as a service of the engine: the game's web
// pages, the quit flag the main loop reads, and how an address is opened.
//
// content/settings/links.json names the pages the game's buttons open:
//   {"MoreApp": "https://...", "PrivacyLink": "https://..."}
// Any key may appear; each value is text. Only http and https addresses are
// ever opened. Headless, an address is written to the log instead; in a window
// the platform opens it (PlatformServices::openWebPage: on the desktop the
// opener, xdg-open, gets it as one argument of its own, started directly,
// with no shell in between to read anything into it).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/engine_service.h"

namespace engine {

class PlatformServices;

class ApplicationService : public EngineService {
public:
  static constexpr const char* kLinksFile = "settings/links.json";

  enum class Display { Headless, Window };
  struct Options {
    Display display = Display::Headless;
    // What opens an address; null: the platform this build runs on.
    const PlatformServices* platform = nullptr;
  };

  ApplicationService() : ApplicationService(Options{}) {}
  explicit ApplicationService(Options options);
  ~ApplicationService() override;

  // Reads the links. Throws ContentError for a file that is there but wrong.
  void start(const std::filesystem::path& contentDir) override;

  bool openURL(std::string_view key);
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  const std::map<std::string, std::string, std::less<>>& links() const { return links_; }
  // http:// or https://, a host, and no spaces or control characters.
  static bool isWebAddress(std::string_view address);

private:
  Options options_;
  std::map<std::string, std::string, std::less<>> links_;
  bool quitRequested_ = false;
  ApplicationService* previous_ = nullptr;
};

}  // namespace engine
