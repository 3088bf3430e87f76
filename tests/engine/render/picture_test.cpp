// Pictures drawn into a hidden window: the sky, a box where the camera looks,
// the world's handedness, fog, disabled renderers and switching the sky. The
// checks look at the pixels that matter, never the whole picture.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/window.h"
#include "engine/render/internal/gl_program.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/internal/shader_sources.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using namespace engine;

// The window and Screen both get this size, and the pixel lookups below index by it, so all of
// them must agree.
constexpr int kWidth = 90, kHeight = 160;

struct Rgb {
  int r, g, b;
};

// Straight-line distance between colours with channels from 0 to 255; black to white is about 442,
// so a limit of 6 allows only rounding-sized differences.
float distance(Rgb a, Rgb b) { return std::hypot(float(a.r - b.r), float(a.g - b.g), float(a.b - b.b)); }
Rgb rgbOf(Vec3 c) { return {int(std::lround(c.x * 255)), int(std::lround(c.y * 255)), int(std::lround(c.z * 255))}; }

class PictureTest : public RenderTest {
protected:
  // The window comes first because enabling graphics needs its GL context. Fog is off and the
  // ambient light full so that tests can compare plain material colours; a test that wants fog or
  // shade sets it itself.
  void SetUp() override {
    WindowOptions options;
    options.hidden = true;
    options.width = kWidth;
    options.height = kHeight;
    std::string why;
    window_ = Window::open(options, &why);
    ASSERT_TRUE(window_) << why;
    Screen::setSize(kWidth, kHeight);
    ASSERT_TRUE(renderer_->enableGraphics(PlatformServices::current().shaderVersion(), &why)) << why;
    settings_ = scene_->createObject("Settings")->addComponent<RenderSettings>();
    settings_->fog = false;
    settings_->setSkybox("SkyA");
    settings_->ambientColor = {1, 1, 1};  // unlit colours come out as they are
  }
  // GL resources must go while the window is still open; window_ is destroyed only after this
  // returns. The screen size is shared by the whole process, so it is put back for later tests.
  // GoogleTest also runs this when SetUp failed, so disabling graphics must work even if they were
  // never enabled.
  void TearDown() override {
    renderer_->disableGraphics();
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }
  // Each call replaces pixels_, so a test that compares two pictures has to copy the first.
  void drawPicture() {
    engine_->draw();
    pixels_ = window_->readPixels();
  }
  Rgb at(int x, int y) const {  // y = 0 is the top row
    // Four bytes a pixel, rows from the top: the centre (45, 80) starts at (80 * 90 + 45) * 4 =
    // 28980.
    const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  Rgb centre() const { return at(kWidth / 2, kHeight / 2); }
  // Pixels much closer to `c` than anything else, counted on each half.
  std::pair<int, int> leftRight(Rgb c) const {
    // Columns 0 to 44 count as left and 45 to 89 as right.
    int left = 0, right = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (distance(at(x, y), c) < 40) ++(x < kWidth / 2 ? left : right);
    return {left, right};
  }

  std::unique_ptr<Window> window_;
  RenderSettings* settings_ = nullptr;
  std::vector<uint8_t> pixels_;
};

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kSkyA{26, 51, 230}, kSkyB{51, 204, 77};

TEST_F(PictureTest, SkyFillsTheTopRowsAndABoxAheadShowsAtTheCentre) {
  camera({0, 0, 0});
  shape("Box", "Box", "Red", {0, 0, 10}, {2, 2, 2});
  drawPicture();
  for (int x = 0; x < kWidth; x += 15) EXPECT_LT(distance(at(x, 2), kSkyA), 6) << "x " << x;
  EXPECT_LT(distance(centre(), kRed), 6);
}

TEST_F(PictureTest, GradientSkyHasItsTopAboveAndItsBottomBelow) {
  settings_->setSkybox("SkyGradient");
  // The top edge of the view lies 30 degrees above the camera's axis, so a tilt of 60 brings it to
  // 90; the downward tilt below mirrors this for the bottom row.
  Camera* cam = camera({0, 0, 0}, {-60, 0, 0});  // looking up: the top row looks straight up
  drawPicture();
  EXPECT_LT(distance(at(kWidth / 2, 0), {0, 0, 255}), 25);
  cam->transform().setEulerAngles({60, 0, 0});  // looking down
  drawPicture();
  EXPECT_LT(distance(at(kWidth / 2, kHeight - 1), {255, 0, 0}), 25);
  cam->transform().setEulerAngles({0, 0, 0});
  drawPicture();
  EXPECT_LT(distance(centre(), {255, 255, 255}), 40) << "level: the horizon";
}

// Fixes the handedness: at yaw 90 the camera looks along +x and its right is -z. The boxes span
// 4.5 to 7.5 on either side of the axis, well clear of the middle, which is why the wrong half can
// be required to hold exactly no pixels.
TEST_F(PictureTest, MinusZIsOnTheRightOfACameraAtYaw90) {
  camera({0, 0, 0}, {0, 90, 0});
  shape("Right", "Box", "Red", {20, 0, -6}, {3, 3, 3});
  shape("Left", "Box", "Blue", {20, 0, 6}, {3, 3, 3});
  drawPicture();
  const auto [redLeft, redRight] = leftRight(kRed);
  const auto [blueLeft, blueRight] = leftRight(kBlue);
  EXPECT_EQ(redLeft, 0);
  EXPECT_GT(redRight, 20);
  EXPECT_GT(blueLeft, 20);
  EXPECT_EQ(blueRight, 0);
}

// The first picture, without fog, is the baseline. The box's front face is at 49.5; linear fog
// from 10 to 60 would be 39.5 / 50 = 0.79 there, leaving about a fifth of the distance to the fog
// colour, inside the 0.35 allowed.
TEST_F(PictureTest, FogTintsAFarBoxTowardTheFogColour) {
  camera({0, 0, 0});
  shape("Far", "Box", "Red", {0, 0, 50}, {10, 10, 1});
  settings_->fogColor = {0.8f, 0.8f, 0.8f};
  settings_->fogStart = 10;
  settings_->fogEnd = 60;
  drawPicture();
  const Rgb clear = centre();
  settings_->fog = true;
  drawPicture();
  const Rgb fogged = centre();
  const Rgb fogColour = rgbOf(settings_->fogColor);
  EXPECT_LT(distance(fogged, fogColour), 0.35f * distance(clear, fogColour));
  EXPECT_GT(fogged.r, fogged.g) << "still a little red";
}

TEST_F(PictureTest, DisabledRendererAndInactiveObjectAreNotDrawn) {
  camera({0, 0, 0});
  MeshRenderer* box = shape("Box", "Box", "Red", {0, 0, 10}, {2, 2, 2});
  box->setEnabled(false);
  drawPicture();
  EXPECT_LT(distance(centre(), kSkyA), 6);
  // The renderer is enabled again before the object goes inactive, so the second check depends on
  // the object alone.
  box->setEnabled(true);
  box->object().setActive(false);
  drawPicture();
  EXPECT_LT(distance(centre(), kSkyA), 6);
  box->object().setActive(true);
  drawPicture();
  EXPECT_LT(distance(centre(), kRed), 6);
}

TEST_F(PictureTest, SetSkyboxSwitchesTheSky) {
  camera({0, 0, 0});
  drawPicture();
  EXPECT_LT(distance(at(5, 5), kSkyA), 6);
  settings_->setSkybox("SkyB");
  drawPicture();
  EXPECT_LT(distance(at(5, 5), kSkyB), 6);
}

TEST_F(PictureTest, StripesShowBothColoursAcrossABar) {
  camera({0, 0, 0});
  shape("Bar", "Box", "Warning", {0, 0, 10}, {12, 2, 1});
  drawPicture();
  // Pixels that blend the two colours at a stripe's edge match neither, so the counts need not add
  // up to the width.
  int yellow = 0, black = 0;
  for (int x = 0; x < kWidth; ++x) {
    const Rgb p = at(x, kHeight / 2);
    if (distance(p, {255, 217, 0}) < 30) ++yellow;
    if (distance(p, {0, 0, 0}) < 30) ++black;
  }
  EXPECT_GT(yellow, 10);
  EXPECT_GT(black, 10);
}

// In shade only the ambient light is left: 0.2 * 255 = 51, under the limit of 70. The light's
// forward is the direction it shines in, so turning it to +z lights the face the camera sees.
TEST_F(PictureTest, LightDarkensFacesTurnedAway) {
  settings_->ambientColor = {0.2f, 0.2f, 0.2f};
  camera({0, 0, 0});
  shape("Box", "Box", "White", {0, 0, 10}, {2, 2, 2});
  Light* light = scene_->createObject("Sun")->addComponent<Light>();
  // Shining toward the camera, from behind the box: the face we see is in shade.
  light->transform().setForward({0, 0, -1});
  drawPicture();
  const int shaded = centre().r;
  light->transform().setForward({0, 0, 1});  // from behind the camera: lit full on
  drawPicture();
  EXPECT_LT(shaded, 70);
  EXPECT_GT(centre().r, 240);
}

TEST_F(PictureTest, BlobShadowDarkensTheGroundBelowACaster) {
  // The same set-up with a physics world for the shadow's cast.
  renderer_->disableGraphics();
  // The engine owns the renderer, so graphics are disabled before this and the pointer is cleared
  // after it. The old scene and settings go too, which is why the new settings are set through
  // their own object and not through settings_.
  engine_.reset();
  renderer_ = nullptr;
  EngineOptions options;
  options.contentDir = dir_;
  options.memoryStore = true;
  engine_ = std::make_unique<Engine>(options);
  engine_->addService(std::make_unique<PhysicsWorld>());
  renderer_ = &engine_->addService(std::make_unique<Renderer>());
  engine_->start();
  scene_ = &engine_->newScene();
  std::string why;
  ASSERT_TRUE(renderer_->enableGraphics(PlatformServices::current().shaderVersion(), &why)) << why;
  scene_->createObject("Settings")->addComponent<RenderSettings>()->ambientColor = {1, 1, 1};
  camera({0, 12, -12}, {45, 0, 0});
  MeshRenderer* ground = shape("Ground", "Box", "White", {0, -0.5f, 0}, {40, 1, 40});
  // Only the ground gets a collider, so the downward cast can't stop at the ball itself.
  ground->object().addComponent<BoxCollider>();
  // The camera looks down at 45 degrees toward the origin. The ball hangs 4 above the ground,
  // whose top is at y = 0, so its shadow falls clear of it, lower in the picture.
  MeshRenderer* ball = shape("Ball", "Sphere", "Red", {0, 4, 4}, {2, 2, 2});
  drawPicture();
  const std::vector<uint8_t> without = pixels_;
  ball->castShadow = true;
  drawPicture();
  // Compares green, which the white ground has in full and the red ball lacks, so changes on the
  // ball don't count.
  int darker = 0;
  for (size_t i = 0; i < pixels_.size(); i += 4)
    if (pixels_[i + 1] + 30 < without[i + 1]) ++darker;
  EXPECT_GT(darker, 20) << "a dark disc on the ground";
  EXPECT_EQ(renderer_->lastFrame().shadows, 1);
}

// Below 1 the scene is drawn smaller and stretched over the whole window;
// a picture saved of the game is drawn at full resolution all the same.
TEST_F(PictureTest, AScaledSceneCoversTheWindowAndAFullResolutionPictureIsUnscaled) {
  camera({0, 0, 0});
  shape("Bar", "Box", "Warning", {0, 0, 10}, {12, 2, 1});
  shape("Box", "Box", "Red", {0, 3, 10}, {2, 2, 2});
  drawPicture();
  const std::vector<uint8_t> full = pixels_;
  int redRow = -1;  // the middle of the box's rows
  // Finds the red rows in the middle column: first keeps the topmost one while redRow moves to the
  // midpoint as more are found, so rows 50 to 58 would give 54.
  for (int y = 0, first = -1; y < kHeight; ++y)
    if (distance(at(kWidth / 2, y), kRed) < 6) {
      if (first < 0) first = y;
      redRow = (first + y) / 2;
    }
  ASSERT_GE(redRow, 0);
  renderer_->scale().setSetting(RenderScale::kLastStep);
  ASSERT_LT(renderer_->scale().factor(), 1.0f);
  // Black underneath: a part of the window the scene missed stays black.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  drawPicture();
  // All four corners are checked because a smaller picture that wasn't stretched would leave at
  // least one of them black.
  for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
    EXPECT_LT(distance(at(x, y), kSkyA), 6) << x << ", " << y;
  EXPECT_LT(distance(at(kWidth / 2, redRow), kRed), 12);
  EXPECT_NE(pixels_, full) << "drawn at the window's size";
  // Full resolution overrides the scale without resetting it, and the result must equal the first
  // picture byte for byte.
  renderer_->setFullResolution(true);
  drawPicture();
  EXPECT_EQ(pixels_, full);
}

// Builds each program from its vertex and fragment source but draws nothing. Desktop GL accepts
// GLSL ES 3.00 only with the extension asked for here, so elsewhere the test is skipped, not
// failed.
TEST_F(PictureTest, ShadersAlsoCompileAsGlslEs300) {
  if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) GTEST_SKIP() << "this GL cannot compile GLSL ES";
  using namespace shader_sources;
  std::string why;
  GlProgram lit, plain, sky, disc;
  EXPECT_TRUE(lit.build(kPhoneVersion, litVertex(), litFragment(), &why)) << why;
  EXPECT_TRUE(plain.build(kPhoneVersion, litVertex(), litPlainFragment(), &why)) << why;
  EXPECT_TRUE(sky.build(kPhoneVersion, skyVertex(), skyFragment(), &why)) << why;
  EXPECT_TRUE(disc.build(kPhoneVersion, discVertex(), discFragment(), &why)) << why;
}

}  // namespace
}  // namespace render_test
