// What the user interface draws, read back from an off-screen window.
#include <epoxy/gl.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/window.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_bar.h"
#include "ui_rig.h"

using engine::Color;
using engine::UiRect;
using ui_test::RectPlacement;

namespace {

constexpr int kWidth = 360, kHeight = 640;  // half the reference size: the canvas scales by 0.5

struct Pixel {
  int r, g, b;
  int distance(const Pixel& o) const { return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)}); }
};

Pixel pixelOf(Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

struct Picture {
  std::vector<uint8_t> rgba;
  // x right, y up, in screen pixels (the pointer's and the layout's way).
  Pixel at(int x, int y) const {
    const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // The share of the pixels of `r` within `tolerance` of `colour`.
  double share(const UiRect& r, Pixel colour, int tolerance = 40) const {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(r.yMin); y < static_cast<int>(r.yMax); ++y)
      for (int x = static_cast<int>(r.xMin); x < static_cast<int>(r.xMax); ++x, ++all)
        if (at(x, y).distance(colour) <= tolerance) ++hits;
    return all ? static_cast<double>(hits) / all : 0.0;
  }
  int differingPixels(const Picture& o) const {
    int n = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
      if (std::abs(rgba[i] - o.rgba[i]) + std::abs(rgba[i + 1] - o.rgba[i + 1]) +
              std::abs(rgba[i + 2] - o.rgba[i + 2]) >
          60)
        ++n;
    return n;
  }
};

std::string gameIcons() {
  std::ifstream in(std::string(RUNNER_CONTENT_DIR) + "/sprites/icons.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class UiPictures : public ::testing::Test {
protected:
  ui_test::ScreenSize screen{kWidth, kHeight};
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<ui_test::Rig> rig;
  engine::SceneObject* canvas = nullptr;

  void SetUp() override {
    engine::WindowOptions options;
    options.hidden = true;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    std::string why;
    window = engine::Window::open(options, &why);
    ASSERT_TRUE(window) << why;
    rig = std::make_unique<ui_test::Rig>(
        std::vector<std::pair<std::string, std::string>>{{"sprites/icons.json", gameIcons()}});
    ASSERT_TRUE(rig->ui->enableGraphics(engine::PlatformServices::current().uiGraphics(), &why)) << why;
    canvas = rig->canvas();
  }
  void TearDown() override {
    rig.reset();  // the ImGui objects go while their GL context is still there
    window.reset();
  }

  Picture draw(Color background = Color::black()) {
    rig->frames(1);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    rig->engine->draw();
    return {window->readPixels()};
  }

  engine::Label* label(const std::string& name, engine::SceneObject* parent, const RectPlacement& placement,
                       const std::string& text, float size, Color color) {
    auto* l = rig->element(name, parent, placement)->addComponent<engine::Label>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    return l;
  }
};

TEST_F(UiPictures, APanelWithALabelAndAButton) {
  const Color blue{0.1f, 0.2f, 0.6f, 1.0f};
  engine::SceneObject* panel =
      rig->element("Panel", canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  panel->addComponent<engine::Panel>()->color = blue;
  label("Title", panel, {.position = {0, 300}, .size = {600, 120}}, "Chạy tiếp", 60, Color::white());
  engine::SceneObject* ok = rig->button("Ok", panel, {0, -200}, {});

  const Picture shown = draw();
  const UiRect titleArea{30, 440, 330, 500};  // 600 x 120 units at 0.5 pixel a unit, 150 above the centre
  EXPECT_LT(shown.share(titleArea, pixelOf(blue), 10), 0.97) << "the label drew nothing";
  EXPECT_GT(shown.share(titleArea, pixelOf(Color::white())), 0.02);
  EXPECT_GT(shown.share({0, 0, 20, 20}, pixelOf(blue), 3), 0.99) << "the panel is not there";
  const Pixel normal = shown.at(180, 220);  // the button's centre
  EXPECT_LE(normal.distance(pixelOf(Color::white())), 3);

  ok->getComponent<engine::Button>()->interactable = false;
  const Pixel disabled = draw().at(180, 220);
  EXPECT_GT(disabled.distance(normal), 40) << "the disabled button looks the same";
}

struct FillCase {
  const char* what;
  engine::FillMethod method;
  bool clockwise;
  float amount;
  UiRect filled, empty;  // parts of the image's rect (80..280 x 220..420)
  double share;          // of the whole rect
};

TEST_F(UiPictures, PartlyFilledImagesCoverTheirShare) {
  const FillCase cases[] = {
      {"horizontal half: the left",
       engine::FillMethod::Horizontal,
       true,
       0.5f,
       {82, 222, 176, 418},
       {184, 222, 278, 418},
       0.5},
      {"vertical half: the bottom",
       engine::FillMethod::Vertical,
       true,
       0.5f,
       {82, 222, 278, 316},
       {82, 324, 278, 418},
       0.5},
      {"radial half clockwise: the right",
       engine::FillMethod::Radial360,
       true,
       0.5f,
       {184, 222, 278, 418},
       {82, 222, 176, 418},
       0.5},
      {"radial half anticlockwise: the left",
       engine::FillMethod::Radial360,
       false,
       0.5f,
       {82, 222, 176, 418},
       {184, 222, 278, 418},
       0.5},
      {"radial quarter: the upper right",
       engine::FillMethod::Radial360,
       true,
       0.25f,
       {184, 324, 278, 418},
       {82, 222, 176, 418},
       0.25},
      {"radial three quarters: all but the upper left",
       engine::FillMethod::Radial360,
       true,
       0.75f,
       {82, 222, 176, 316},
       {82, 324, 176, 418},
       0.75},
  };
  const Color red{1, 0, 0, 1};
  auto* image = rig->element("Gauge", canvas, {.size = {400, 400}})->addComponent<engine::Image>();
  image->color = red;
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.what);
    image->fillMethod = c.method;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    const Picture p = draw();
    EXPECT_NEAR(p.share({80, 220, 280, 420}, pixelOf(red)), c.share, 0.02);
    EXPECT_GT(p.share(c.filled, pixelOf(red)), 0.98);
    EXPECT_LT(p.share(c.empty, pixelOf(red)), 0.02);
  }
}

TEST_F(UiPictures, AFilledSpriteIsCutLikeAPlainRect) {
  auto* image = rig->element("Coin", canvas, {.size = {400, 400}})->addComponent<engine::Image>();
  image->sprite = "Coin";
  const Pixel gold = pixelOf(Color::hex(0xF5B922ff));
  const double whole = draw().share({80, 220, 280, 420}, gold);
  ASSERT_GT(whole, 0.3) << "the coin is not drawn";
  image->fillAmount = 0.5f;
  const Picture half = draw();
  EXPECT_NEAR(half.share({80, 220, 280, 420}, gold), whole / 2, 0.03);
  EXPECT_EQ(half.share({184, 220, 280, 420}, gold), 0.0);
}

TEST_F(UiPictures, VietnameseTextDrawsItsOwnGlyphs) {
  engine::Label* text = label("Text", canvas, {.size = {600, 200}}, "", 80, Color::white());
  auto drawText = [&](const char* s) {
    text->text = s;
    return draw();
  };
  const Picture vietnamese = drawText("Chạy tiếp");
  const Picture bare = drawText("Chay tiep");
  // The same places with codepoints the atlas lacks: ImGui draws its
  // fallback glyph there, as a font without Vietnamese would.
  const Picture unknown = drawText("Ch\xe4\xb8\x80y ti\xe4\xb8\x81p");
  const Picture nothing = drawText("");
  EXPECT_GT(vietnamese.differingPixels(nothing), 500) << "no text drawn";
  EXPECT_GT(vietnamese.differingPixels(bare), 20) << "the diacritics are missing";
  EXPECT_GT(vietnamese.differingPixels(unknown), 100) << "the Vietnamese letters came out as the fallback glyph";
}

TEST_F(UiPictures, ASamplePanel) {
  const Color night{0.08f, 0.1f, 0.18f, 1};
  engine::SceneObject* panel = rig->element("Panel", canvas, {.size = {640, 1000}});
  auto* bg = panel->addComponent<engine::Panel>();
  bg->color = {0.16f, 0.2f, 0.34f, 0.96f};
  bg->cornerRadius = 40;
  engine::Label* title =
      label("Title", panel,
            {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, -40}, .size = {-60, 100}},
            "Cửa hàng", 72, Color::hex(0xFFD23Fff));
  title->bold = true;
  title->outline = true;
  title->outlineColor = Color::hex(0x5A3E00ff);
  engine::SceneObject* coin = rig->element(
      "Coin", panel,
      {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {60, -180}, .size = {90, 90}});
  coin->addComponent<engine::Image>()->sprite = "Coin";
  engine::Label* count =
      label("Count", panel,
            {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {170, -180}, .size = {300, 90}},
            "12345", 60, Color::white());
  count->alignment = engine::TextAlignment::MiddleLeft;
  count->shadow = true;
  engine::SceneObject* gem = rig->element(
      "Gem", panel,
      {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-60, -180}, .size = {90, 90}});
  gem->addComponent<engine::Image>()->sprite = "Gem";

  engine::SceneObject* play = rig->button("Play", panel, {0, 120}, {});
  play->getComponent<engine::RectTransform>()->setSizeDelta({440, 120});
  play->getComponent<engine::Image>()->color = Color::hex(0x43A047ff);
  label("Text", play, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, "Chạy tiếp", 52, Color::white())
      ->bold = true;
  engine::SceneObject* locked = rig->button("Locked", panel, {0, -30}, {});
  locked->getComponent<engine::RectTransform>()->setSizeDelta({440, 120});
  locked->getComponent<engine::Image>()->color = Color::hex(0x43A047ff);
  locked->getComponent<engine::Button>()->interactable = false;
  label("Text", locked, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {40, 0}, .size = {-120, 0}}, "Mua (250)",
        52, Color::white());
  rig->element("Lock", locked, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {60, 0}, .size = {80, 80}})
      ->addComponent<engine::Image>()
      ->sprite = "Lock";

  for (int i = 0; i < 3; ++i) {
    const char* sprites[] = {"Magnet", "Star", "Double"};
    const float fills[] = {1.0f, 0.5f, 0.25f};
    engine::SceneObject* slot =
        rig->element("Slot", panel, {.position = {-180.0f + 180.0f * static_cast<float>(i), -210}, .size = {130, 130}});
    auto* back = slot->addComponent<engine::Image>();
    back->color = {1, 1, 1, 0.15f};
    auto* icon = rig->element("Icon", slot, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -20}})
                     ->addComponent<engine::Image>();
    icon->sprite = sprites[i];
    icon->fillMethod = engine::FillMethod::Radial360;
    icon->fillAmount = fills[i];
  }
  engine::SceneObject* gauge = rig->element("Gauge", panel, {.position = {0, -340}, .size = {520, 40}});
  gauge->addComponent<engine::Image>()->color = {0, 0, 0, 0.4f};
  auto* fill = rig->element("Fill", gauge, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}})
                   ->addComponent<engine::Image>();
  fill->color = Color::hex(0xFFB300ff);
  fill->fillAmount = 0.5f;
  auto* bar =
      rig->element("Countdown", panel, {.position = {0, -420}, .size = {520, 30}})->addComponent<engine::ScrollBar>();
  bar->size = 0.6f;
  engine::SceneObject* pause = rig->element(
      "Pause", canvas,
      {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-20, -20}, .size = {90, 90}});
  pause->addComponent<engine::Image>()->sprite = "Pause";

  draw(night);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "runner-ui-sample-panel.png";
  std::string why;
  ASSERT_TRUE(window->savePng(file, &why)) << why;
  EXPECT_TRUE(rig->logLines().empty()) << rig->logLines().front();  // every sprite was found
}

}  // namespace
