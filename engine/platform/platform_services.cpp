#include "engine/platform/platform_services.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web_platform.h"
#else
#include "engine/platform/linux_desktop_platform.h"
#endif

namespace engine {

// The one place that picks the platform; a port compiles its own here.
const PlatformServices& PlatformServices::current() {
#ifdef __EMSCRIPTEN__
  static const WebPlatform platform;
#else
  static const LinuxDesktopPlatform platform;
#endif
  return platform;
}

}  // namespace engine
