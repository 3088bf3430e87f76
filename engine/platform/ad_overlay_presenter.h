#pragma once
// Shows a simulated advertisement in the window: while a network has an
// interstitial or a rewarded video up, a full-screen canvas over the game
// with what is showing, its countdown and a close control (for an
// interstitial once the countdown is over; for a video at once, closing it
// early skips it). Made of the interface's own widgets, added to the active
// scene when the overlay goes up and removed when it comes down. Headless
// runs never show one: there a shown advertisement completes by itself.
#include "engine/core/engine_service.h"

namespace engine {

class Button;
class Label;
class SceneObject;

class AdOverlayPresenter : public EngineService {
public:
  void endFrame(double unscaledDt) override;
  void sceneUnloading(Scene&) override;

  // The overlay's root object while it is up (tests, the console).
  SceneObject* root() const { return root_; }
  static constexpr const char* kRootName = "AdOverlay";

private:
  void build(Scene& scene);
  void refresh();
  void takeDown();

  SceneObject* root_ = nullptr;
  Label* title_ = nullptr;
  Label* countdown_ = nullptr;
  Button* close_ = nullptr;
};

}  // namespace engine
