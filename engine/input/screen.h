#pragma once
// The size of the screen in pixels. The window sets it as it is resized;
// headless runs keep the phone's portrait size.
namespace engine {

class Screen {
public:
  static constexpr int kDefaultWidth = 720;
  static constexpr int kDefaultHeight = 1280;

  static int width() { return width_; }
  static int height() { return height_; }
  static void setSize(int width, int height);
  // How long before the screen may sleep; the game keeps it awake in a run.
  static int sleepTimeout() { return sleepTimeout_; }
  static void setSleepTimeout(int seconds) { sleepTimeout_ = seconds; }
  static constexpr int kNeverSleep = -1;

private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
  static inline int sleepTimeout_ = 0;
};

}  // namespace engine
