// A window, or an off-screen surface where there is no display, draws and
// reads back what it drew.
#include "engine/platform/window.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

namespace {

TEST(Window, ClearsAndReadsBackTopRowFirst) {
  engine::WindowOptions options;
  options.hidden = true;
  options.width = 90;
  options.height = 160;
  std::string why;
  auto window = engine::Window::open(options, &why);
  ASSERT_TRUE(window) << why;
  ASSERT_EQ(window->width(), 90);
  ASSERT_EQ(window->height(), 160);

  // Top half red, bottom half blue: the first row read back must be red.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 80, 90, 80);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glScissor(0, 0, 90, 80);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  const std::vector<uint8_t> px = window->readPixels();
  ASSERT_EQ(px.size(), 90u * 160u * 4u);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[2], 0);
  const size_t lastRow = (159u * 90u) * 4u;
  EXPECT_EQ(px[lastRow], 0);
  EXPECT_EQ(px[lastRow + 2], 255);
}

}  // namespace
