#pragma once
// The desktop Linux platform: OpenGL 3.3 core, fonts found by fontconfig,
// the XDG data folder, web pages opened by the desktop's opener (xdg-open).
#include <string>
#include <utility>

#include "engine/platform/platform_services.h"

namespace engine {

class LinuxDesktopPlatform : public PlatformServices {
public:
  // `opener`: the program that opens an address, looked up on PATH unless it
  // has a '/'.
  explicit LinuxDesktopPlatform(std::string opener = "xdg-open") : opener_(std::move(opener)) {}

  std::string shaderVersion() const override { return "#version 330 core"; }
  std::filesystem::path uiFont(bool bold) const override;
  // $XDG_DATA_HOME/runner when that is absolute, else
  // $HOME/.local/share/runner, else ./runner-data.
  std::filesystem::path dataFolder() const override;
  bool openWebPage(const std::string& address) const override;

private:
  std::string opener_;
};

}  // namespace engine
