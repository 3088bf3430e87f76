#include "engine/platform/screenshot.h"

#include "engine/render/gl_api.h"

#include "engine/platform/engine.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace engine {

bool Screenshot::capture(Engine& engine, Window& window, const std::filesystem::path& file, std::string* why) {
  window.makeCurrent();
  // After a swap the back buffer holds nothing defined; a picture of a run
  // with nothing to draw is black, not yesterday's frame.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, window.width(), window.height());
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A picture is always of the full resolution, whatever the window's
  // render scale.
  Renderer* renderer = engine.service<Renderer>();
  if (renderer) renderer->setFullResolution(true);
  engine.draw();
  if (renderer) renderer->setFullResolution(false);
  return window.savePng(file, why);
}

}  // namespace engine
