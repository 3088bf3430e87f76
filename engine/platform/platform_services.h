#pragma once
// The facts a port of the game trips on, kept in one place: the GLSL dialect
// every shader is compiled in, the interface's font files, the per-user data
// folder and how a web page is opened. Each platform implements this once
// (linux_desktop_platform.h today); the engine, the renderer's and the
// interface's drawing take these facts from here and from nowhere else.
#include <filesystem>
#include <string>

#include "engine/ui/ui_system.h"

namespace engine {

class PlatformServices {
public:
  virtual ~PlatformServices() = default;

  // The platform this build runs on.
  static const PlatformServices& current();

  // The first line of every shader, without its line end ("#version 330 core").
  virtual std::string shaderVersion() const = 0;
  // The interface's regular or bold font file; empty where none is found.
  virtual std::filesystem::path uiFont(bool bold) const = 0;
  // Where the key-value store lives when no folder is given.
  virtual std::filesystem::path dataFolder() const = 0;
  // Opens an http or https address in the platform's browser, passing it as
  // it is; anything else is refused. False (with the reason in the log) when
  // the address cannot be opened.
  virtual bool openWebPage(const std::string& address) const = 0;
  // The store has put new writes into its file. Where files live in memory
  // (the browser's) they are copied to lasting storage now; on a disk this
  // is nothing.
  virtual void savesWritten() const {}
  // Where what the game can make again (the synthesised clips) is kept,
  // for a store in `dataFolder`: beside it on a disk; where the data folder
  // is copied to lasting storage after every save (the browser's), a folder
  // that is not, or each save would copy it too.
  virtual std::filesystem::path cacheFolder(const std::filesystem::path& dataFolder) const { return dataFolder; }

  // What the interface's drawing takes from the platform.
  UiGraphics uiGraphics() const { return {shaderVersion(), uiFont(false), uiFont(true)}; }
};

}  // namespace engine
