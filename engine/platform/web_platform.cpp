#include "engine/platform/web_platform.h"

#include <emscripten.h>

#include "engine/core/debug.h"
#include "engine/platform/internal/application_service.h"

namespace engine {

namespace fs = std::filesystem;

fs::path WebPlatform::uiFont(bool bold) const {
  // Packed with the page, with its licence, by the build.
  const fs::path file = bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
  std::error_code error;
  return fs::exists(file, error) ? file : fs::path();
}

bool WebPlatform::openWebPage(const std::string& address) const {
  if (!ApplicationService::isWebAddress(address)) {
    Debug::log("Application: \"" + address + "\" is not an http or https address; not opened");
    return false;
  }
  // The address goes to the page as a string argument, never as script
  // text. The new tab is cut from the game (opener cleared); a popup
  // blocker shows as no tab.
  const int opened = EM_ASM_INT(
      {
        const tab = window.open(UTF8ToString($0), "_blank");
        if (tab) tab.opener = null;
        return tab ? 1 : 0;
      },
      address.c_str());
  if (opened == 0) Debug::log("Application: the browser did not open " + address);
  return opened != 0;
}

void WebPlatform::savesWritten() const {
  EM_ASM({ Module.runnerSaveToIndexedDb(); });
}

}  // namespace engine
