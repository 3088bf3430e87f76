#include "engine/platform/window.h"

#include <SDL.h>
#include "engine/render/gl_api.h"
#include <stb/stb_image_write.h>

#include "engine/platform/process_heap.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

// SDL is started once per process and shut down with it.
bool startVideo(std::string* why) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = std::string("the video system did not start: ") + SDL_GetError();
    return false;
  }
  // SDL unloads the GL library with the last window, and the driver with it
  // (Mesa's, off screen); what the driver keeps for the process is then
  // reported as leaked by the sanitizer builds, from code no longer mapped,
  // and every new window loads the driver again. Held once, it stays for the
  // process. (A failure here shows when the window's context is made.)
  ProcessHeap::keepLargeBlocksApart();
  SDL_GL_LoadLibrary(nullptr);
  return true;
}

}  // namespace

bool Window::displayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#else
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
#endif
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* why) {
  std::unique_ptr<Window> w(new Window());
  // The dummy driver has no GL; the offscreen one (EGL) draws and reads back.
  w->offscreen_ = options.hidden || !displayAvailable();
  if (w->offscreen_ && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (!startVideo(why)) return nullptr;

#ifdef __EMSCRIPTEN__
  // WebGL 2, which is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (w->offscreen_) flags |= SDL_WINDOW_HIDDEN;
  if (options.resizable && !w->offscreen_) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) {
    if (why) *why = std::string("no window could be made: ") + SDL_GetError();
    return nullptr;
  }
  w->window_ = window;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    if (why) *why = std::string("no OpenGL 3.3 context could be made: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = context;
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(options.vsync && !w->offscreen_ ? 1 : 0);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return h;
}

void Window::makeCurrent() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void Window::swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

std::vector<uint8_t> Window::readPixels() const {
  const int w = width(), h = height();
  std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // OpenGL's rows start at the bottom; pictures start at the top.
  std::vector<uint8_t> topDown(bottomUp.size());
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) std::copy_n(bottomUp.data() + (h - 1 - y) * row, row, topDown.data() + y * row);
  return topDown;
}

bool Window::savePng(const std::filesystem::path& file, std::string* why) const {
  const std::vector<uint8_t> pixels = readPixels();
  if (stbi_write_png(file.c_str(), width(), height(), 4, pixels.data(), width() * 4) == 0) {
    if (why) *why = "the picture could not be written to " + file.string();
    return false;
  }
  return true;
}

}  // namespace engine
