/*
 * Passes requests for web pages and quitting to the bound service, and answers by itself when
 * there is none. The platform is settled at compile time.
 */
#include "engine/platform/application.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/platform/internal/application_service.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {

namespace {
ApplicationService* bound = nullptr;
}

// The pointer is not owned, so a service must be unbound before it goes; null brings back the
// fallbacks.
void Application::bind(ApplicationService* service) { bound = service; }
ApplicationService* Application::current() { return bound; }

bool Application::openURL(std::string_view key) {
  if (bound) return bound->openURL(key);
  Debug::log("Application: no web address \"" + std::string(key) + "\": no links are loaded");
  return false;
}

void Application::quit() {
  if (bound) bound->quit();
  else fallbackQuit_ = true;
}

// The two flags are separate: a quit noted without a service is not seen while one is bound.
bool Application::quitRequested() { return bound ? bound->quitRequested() : fallbackQuit_; }

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
  return RuntimePlatform::IPhone;
#else
  return RuntimePlatform::MacOS;
#endif
#elif defined(_WIN32)
  return RuntimePlatform::Windows;
#else
  return RuntimePlatform::Linux;
#endif
}

std::string_view Application::platformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Linux: return "Linux";
    case RuntimePlatform::Windows: return "Windows";
    case RuntimePlatform::MacOS: return "MacOS";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhone: return "IPhone";
  }
  // Reached only by a value outside the enum, since the switch names each platform.
  return "Unknown";
}

}  // namespace engine
