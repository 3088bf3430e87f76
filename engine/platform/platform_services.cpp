#include "engine/platform/platform_services.h"

#include "engine/platform/linux_desktop_platform.h"

namespace engine {

// The one place that picks the platform; a port compiles its own here.
const PlatformServices& PlatformServices::current() {
  static const LinuxDesktopPlatform platform;
  return platform;
}

}  // namespace engine
