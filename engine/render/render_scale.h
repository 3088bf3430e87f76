#pragma once
// How finely the 3D scene is drawn: a fraction of the window's pixels in each
// direction, drawn off screen and stretched over the window, while the
// interface is always drawn at the window's full resolution. Under a
// software rasteriser the scene's pixels are most of a frame's cost, so a
// smaller scene keeps the frame rate where the machine is slow. It changes
// pixels only, never what the game does.
//
// The player's setting is a fixed step or "auto". In auto the scale follows
// the frame rate: it steps down when the frames have been slow for a while
// and back up when they leave ample headroom for the larger picture. A step
// down right after a step up makes the next try wait twice as long, so a
// machine at the edge of a step settles instead of swinging between two.
// Where even the coarsest step leaves the frames nearly as slow as the full
// picture did, pixels are not what is slow: it goes back to full resolution
// and stays there for a while.
//
//   render.scale   text in the store: "auto", or one of the steps ("0.7")
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RenderScale {
public:
  static constexpr const char* kStoreKey = "render.scale";
  // The fractions offered, finest first.
  static constexpr std::array<float, 4> kSteps{1.0f, 0.85f, 0.7f, 0.5f};
  static constexpr int kLastStep = static_cast<int>(kSteps.size()) - 1;
  static constexpr int kAuto = -1;  // a setting: the scale follows the frame rate
  // Frames are judged in windows of this many, by their median, so that a
  // single hitch (a scene loading, the window moved) never moves the scale.
  static constexpr int kWindowFrames = 60;

  // The setting as the store keeps it, and back; nullopt for a text that is
  // neither "auto" nor a step.
  static std::string settingText(int setting);
  static std::optional<int> parseSetting(std::string_view text);
  // The setting after `setting`, as the window's key steps it: auto, then
  // each step from the finest, then auto again.
  static int nextSetting(int setting);

  // The size of the scene drawn at `factor` of a screen: rounded, at least
  // a pixel each way.
  struct Size {
    int width, height;
  };
  static Size sizeAt(float factor, int width, int height);

  // A fixed step (0 .. kLastStep) or kAuto. A fixed step applies at once;
  // auto starts from the step in use.
  void setSetting(int setting);
  int setting() const { return setting_; }
  // The step in use and its fraction.
  int step() const { return step_; }
  float factor() const { return kSteps[static_cast<size_t>(step_)]; }

  // The frame rate auto aims at (frames per second).
  void setTarget(double framesPerSecond) { targetSeconds_ = 1.0 / framesPerSecond; }
  // One frame's busy time in wall-clock seconds: what the frame took to
  // run, draw and show, without the rest the loop takes to keep a cap. In
  // auto it may change the step; true when it did.
  bool frameTook(double seconds);

private:
  double median();
  bool judge(double median);
  void change(int step, bool down);

  int setting_ = 0;
  int step_ = 0;
  double targetSeconds_ = 1.0 / 60.0;
  std::array<double, kWindowFrames> window_{};
  int filled_ = 0;
  int slowWindows_ = 0;     // windows in a row whose median was too slow
  int ampleWindows_ = 0;    // windows in a row that left room for the next finer step
  int holdWindows_ = 0;     // windows to wait after a change before stepping up
  int settledWindows_ = 0;  // windows in a row that were not slow
  int stayWindows_ = 0;     // windows to stay at full resolution, the coarse steps having not paid
  double fullMedian_ = 0;   // the median that last stepped down from full resolution
  int backoff_ = 0;         // the hold after the next step down
  bool lastWasUp_ = false;
};

}  // namespace engine
