#include "engine/input/screen.h"

namespace engine {

void Screen::setSize(int width, int height) {
  // A minimised window reports 0 x 0; keep the last real size for layout.
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
}

}  // namespace engine
