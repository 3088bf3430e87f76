#pragma once
// Static facade for what the game asks of the platform it runs on: open one
// of its web pages, quit, and which platform this is.
//
//   Application::openURL("PrivacyLink");   // the address under that key
//   Application::quit();                   // the main loop stops after this frame
//
// Only addresses from the settings are opened (content/settings/links.json,
// see ApplicationService), never one the caller makes up. Without a service
// there are no addresses and the quit flag is the process's own.
#include <string_view>

namespace engine {

class ApplicationService;

// The platforms the game can tell apart (an advertising network takes a
// different id on an iPhone).
enum class RuntimePlatform { Linux, Windows, MacOS, Android, IPhone };

class Application {
public:
  static void bind(ApplicationService* service);
  static ApplicationService* current();

  // Opens the address the settings give under `key`; false, with a log line,
  // when there is none or it is not an http(s) address.
  static bool openURL(std::string_view key);

  static void quit();
  static bool quitRequested();

  // The most frames a second the window draws (60, 120...); 0 leaves it to
  // the display. Game time does not depend on it: the physics steps are fixed.
  static void setFrameRateCap(int perSecond) { frameRateCap_ = perSecond > 0 ? perSecond : 0; }
  static int frameRateCap() { return frameRateCap_; }

  // The platform this build runs on: Linux headless and on the desktop here.
  static RuntimePlatform platform();
  static std::string_view platformName(RuntimePlatform platform);
  static bool isMobilePlatform() {
    return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhone;
  }

private:
  static inline bool fallbackQuit_ = false;
  static inline int frameRateCap_ = 0;
};

}  // namespace engine
