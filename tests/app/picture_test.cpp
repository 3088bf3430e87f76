// A fixed scene with an interface panel, drawn by the runner and checked
// where it matters: the sky at the top, a label that shows, a button whose
// colour follows its interactable flag. Under Xvfb in CI; off-screen where
// there is no display.
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>

#include "runner_fixture.h"

namespace {

using namespace runner_test;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  static Picture load(const fs::path& file) {
    Picture p;
    int comp = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> data(stbi_load(file.c_str(), &p.width, &p.height, &comp, 4),
                                                   stbi_image_free);
    if (data) p.rgba.assign(data.get(), data.get() + static_cast<size_t>(p.width) * p.height * 4);
    return p;
  }
  // A pixel by screen position with y up, as the interface's rects give them.
  const uint8_t* atScreen(float x, float y) const {
    const int col = static_cast<int>(x), row = height - 1 - static_cast<int>(y);
    return &rgba[(static_cast<size_t>(row) * width + col) * 4];
  }
};

bool near(const uint8_t* px, int r, int g, int b, int tolerance) {
  return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance;
}

struct Rect {
  float x, y, w, h;
};

Rect parseRect(const std::string& out, const std::string& object) {
  const std::regex min(object + ":RectTransform\\.screenMin = \\(([-0-9.e]+), ([-0-9.e]+)\\)");
  const std::regex size(object + ":RectTransform\\.screenSize = \\(([-0-9.e]+), ([-0-9.e]+)\\)");
  std::smatch a, b;
  Rect r{0, 0, 0, 0};
  if (std::regex_search(out, a, min) && std::regex_search(out, b, size))
    r = {std::stof(a[1]), std::stof(a[2]), std::stof(b[1]), std::stof(b[2])};
  return r;
}

class PictureTest : public RunnerTest {
protected:
  Outcome draw(const std::string& commands) {
    return script(commands, {"--content", RUNNER_PICTURE_CONTENT, "--scene", "Picture"});
  }
};

TEST_F(PictureTest, SkyLabelAndButtonsShowWhereTheyShould) {
  const std::string before = (dir_ / "before.png").string(), after = (dir_ / "after.png").string();
  const Outcome r =
      draw("frames 2\n"
           "get Canvas/Panel:RectTransform.screenMin\nget Canvas/Panel:RectTransform.screenSize\n"
           "get Canvas/Panel/Title:RectTransform.screenMin\nget Canvas/Panel/Title:RectTransform.screenSize\n"
           "get Canvas/Panel/Buy:RectTransform.screenMin\nget Canvas/Panel/Buy:RectTransform.screenSize\n"
           "screenshot " +
           before +
           "\n"
           "set Canvas/Panel/Buy:Button.interactable True\nframes 1\nscreenshot " +
           after + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const Picture a = Picture::load(before), b = Picture::load(after);
  ASSERT_EQ(a.width, 720);
  ASSERT_EQ(a.height, 1280);
  ASSERT_EQ(b.rgba.size(), a.rgba.size());

  // The sky along the top rows: between the gradient's top (0.2, 0.45, 0.9)
  // and horizon (0.75, 0.85, 0.95) colours, as the camera looks a little down.
  const int top[3] = {51, 115, 230}, horizon[3] = {191, 217, 242};
  for (float x : {10.0f, 360.0f, 700.0f}) {
    const uint8_t* px = a.atScreen(x, 1278);
    for (int c = 0; c < 3; ++c)
      EXPECT_TRUE(px[c] + 6 >= std::min(top[c], horizon[c]) && px[c] <= std::max(top[c], horizon[c]) + 6)
          << "x " << x << " channel " << c << ": " << int(px[c]);
  }

  // The title's region holds text: many of its pixels are not the panel's colour.
  const Rect panel = parseRect(r.out, "Canvas/Panel"), title = parseRect(r.out, "Canvas/Panel/Title");
  ASSERT_GT(title.w, 0);
  const uint8_t* panelPx = a.atScreen(panel.x + 8, panel.y + panel.h / 2);
  int differing = 0, total = 0;
  for (float y = title.y + 2; y < title.y + title.h - 2; y += 2)
    for (float x = title.x + 2; x < title.x + title.w - 2; x += 2, ++total)
      if (!near(a.atScreen(x, y), panelPx[0], panelPx[1], panelPx[2], 20)) ++differing;
  EXPECT_GT(differing, total / 100) << differing << " of " << total;

  // The disabled button is grey (0.4); made interactable it turns green.
  const Rect buy = parseRect(r.out, "Canvas/Panel/Buy");
  ASSERT_GT(buy.w, 0);
  const float cx = buy.x + buy.w / 2, cy = buy.y + buy.h / 2;
  EXPECT_TRUE(near(a.atScreen(cx, cy), 102, 102, 102, 12));
  EXPECT_TRUE(near(b.atScreen(cx, cy), 64, 178, 77, 15));
}

}  // namespace

namespace {

int luminance(const uint8_t* px) { return (299 * px[0] + 587 * px[1] + 114 * px[2]) / 1000; }

// The menu dims the whole game scene evenly: the strip under the banks, the
// sky behind the title and the ground behind the lower buttons read alike
// along the screen's left edge, where no button stands.
TEST_F(RunnerTest, TheMenuDimsTheSceneEvenlyFromTopToBottom) {
  const fs::path shot = dir_ / "menu.png";
  const Outcome r = script("frames 300\ncall UIManager.HidePanelStart\ncall UIManager.ShowPopupMenu\nframes 2\n"
                           "screenshot " +
                               shot.string() + "\n",
                           {"--seed", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Picture p = Picture::load(shot);
  ASSERT_GT(p.width, 0);
  int darkest = 255, brightest = 0;
  for (float y : {1240.0f, 1000.0f, 700.0f, 400.0f, 150.0f, 40.0f}) {
    const int l = luminance(p.atScreen(6, y));
    darkest = std::min(darkest, l);
    brightest = std::max(brightest, l);
  }
  EXPECT_LT(brightest - darkest, 20) << "from " << darkest << " to " << brightest;
  EXPECT_LT(brightest, 60) << "dimmed enough for the buttons to stand out";
}

}  // namespace

namespace {

// The HUD's "SCORE" caption stands on the pale sky: it needs a dark edge
// to be read there, as the score under it has.
TEST_F(RunnerTest, TheHudsScoreCaptionIsOutlinedAgainstTheSky) {
  const fs::path shot = dir_ / "run.png";
  const Outcome r = script("frames 300\nautoplay on\nframes 400\nscreenshot " + shot.string() + "\n", {"--seed", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Picture p = Picture::load(shot);
  ASSERT_EQ(p.width, 720);
  // The caption's corner of the 720 x 1280 screen: the top right, over the sky.
  int dark = 0, light = 0;
  for (float y = 1222; y < 1262; ++y)
    for (float x = 560; x < 716; ++x) {
      const int l = luminance(p.atScreen(x, y));
      dark += l < 70;
      light += l > 235;
    }
  EXPECT_GT(dark, 40) << "its outline";
  EXPECT_GT(light, 40) << "its letters";
}

}  // namespace
