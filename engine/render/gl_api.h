#pragma once
// The OpenGL functions the renderer and the window use. On the desktop epoxy
// loads them from the driver; in the browser they are WebGL 2 through
// Emscripten's OpenGL ES 3.0 headers, the same calls under the same names.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
