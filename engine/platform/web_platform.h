#pragma once
// The browser platform (WebAssembly): WebGL 2 (GLSL ES 3.00), the DejaVu
// fonts packed with the page, the data folder in the browser's IndexedDB,
// web pages opened in a new tab of the browser itself.
#include <string>

#include "engine/platform/platform_services.h"

namespace engine {

class WebPlatform : public PlatformServices {
public:
  // Where the page mounts the IndexedDB file system before the game starts.
  static constexpr const char* kSaveFolder = "/save";
  // In the page's memory only: made again at every visit, never put in
  // IndexedDB.
  static constexpr const char* kCacheFolder = "/tmp";

  std::string shaderVersion() const override { return "#version 300 es"; }
  std::filesystem::path uiFont(bool bold) const override;
  std::filesystem::path dataFolder() const override { return kSaveFolder; }
  bool openWebPage(const std::string& address) const override;
  // Copies the save folder into IndexedDB (web/pre.js), in the background.
  void savesWritten() const override;
  std::filesystem::path cacheFolder(const std::filesystem::path&) const override { return kCacheFolder; }
};

}  // namespace engine
