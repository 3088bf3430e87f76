#pragma once
// The user-interface service. Add it after the input service: at the start
// of every frame, once the input has been sampled, it lays out every live
// canvas at the screen's size and handles the primary pointer:
//
//   - a press lands on the topmost element under the pointer that takes
//     presses (a button, a panel, an image with raycastTarget on); when that
//     is an interactable button on a live object, the button is held;
//   - a release over the held button clicks it; a release anywhere else only
//     lets it go.
//
// The pointer comes in pixels with y up, and layout keeps y up too (see
// ui_layout.h); only drawing turns it over for ImGui.
//
// All of that works headless: buttons are pressed in tests and from the
// console (`click PATH`) without any graphics. Drawing starts once
// enableGraphics() has been called with an OpenGL 3.3 context current; the
// service then draws every live canvas over the 3D picture with Dear ImGui
// draw lists, and owns the ImGui context, its fonts and its OpenGL backend.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_service.h"
#include "engine/math/vec2.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Button;
class Canvas;
class SceneObject;
class UiPainter;

// What the interface's drawing needs from the platform: the GLSL version line
// its backend compiles with (without the line end) and the font files.
struct UiGraphics {
  std::string shaderVersion;
  std::filesystem::path regularFont;
  std::filesystem::path boldFont;
};

class UiSystem : public EngineService {
public:
  // Binds the facade (current()) to this service.
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The service of the running engine, or null (canvases and buttons reach
  // it through here).
  static UiSystem* current();

  // Reads the sprites (content/sprites/*.json). Throws ContentError.
  void start(const std::filesystem::path& contentDir) override;
  void beginFrame(double unscaledDt) override;
  void draw() override;
  void sceneUnloading(Scene&) override;

  // With an OpenGL context current: makes the ImGui context, the font atlas
  // and the backend, with what the platform gives (PlatformServices). False,
  // with the reason, when that fails (a font missing); the service then keeps
  // working without drawing.
  bool enableGraphics(const UiGraphics& graphics, std::string* why = nullptr);
  // Frees the GL objects; the context they were made in must be current.
  void disableGraphics();
  bool graphicsEnabled() const { return painter_ != nullptr; }

  // Lays out every live canvas at Screen::width() x Screen::height(). A frame
  // does it when something it is laid out from changed since the last time
  // (layoutDue(), the screen's size, the live canvases or their scale);
  // tests may call it after moving things.
  void layout();
  // An element's place may have changed (rect_transform.h says when).
  void layoutDue() { layoutDue_ = true; }
  bool isLayoutDue() const { return layoutDue_; }
  // How many times the interface has been laid out (for the console and tests).
  uint64_t layouts() const { return layouts_; }
  // The button a press at `screen` (pixels, y up) would hold, or null.
  Button* buttonAt(Vec2 screen) const;
  // Whether something of the interface (a button, a panel) takes a press
  // at `screen`, live or greyed out: the press is then the interface's.
  bool takesPressAt(Vec2 screen) const { return topAt(screen) != nullptr; }
  // Presses and releases the button on `object` as a finger would; false,
  // with the reason, when it has no button, the button is not on a live
  // canvas, is inactive or disabled, or is not interactable.
  bool click(SceneObject* object, std::string* why);
  // Where a finger taps the button on `object` (the centre of its place on
  // the screen), after the same checks as click() and one more: that the
  // tap reaches this button, not something over it. Nullopt, with the
  // reason, otherwise.
  std::optional<Vec2> tapPoint(SceneObject* object, std::string* why);

  const SpriteLibrary& sprites() const { return sprites_; }
  SpriteLibrary& sprites() { return sprites_; }

  // Live canvases, outermost only, in hierarchy order.
  const std::vector<Canvas*>& canvases();
  void addCanvas(Canvas* canvas);
  void removeCanvas(Canvas* canvas);
  // A button going away: a press it held is dropped.
  void forgetButton(Button* button);

private:
  bool layoutChanged();
  void handlePointer();
  // The uppermost element at `screen` that takes presses, or null.
  SceneObject* topAt(Vec2 screen) const;
  // Where `object` is on the screen now, or nullopt if no live canvas shows it.
  std::optional<UiRect> placeOf(const SceneObject& object);
  // The button on `object` when click() or a tap may press it.
  Button* pressable(SceneObject* object, std::string* why) const;
  void sortCanvases();
  bool onLiveCanvas(const SceneObject& o) const;

  SpriteLibrary sprites_;
  std::vector<Canvas*> registered_;  // every live canvas, as they came
  std::vector<Canvas*> roots_;       // the outermost ones, in hierarchy order
  bool canvasesChanged_ = false;
  bool layoutDue_ = true;
  int laidOutWidth_ = -1, laidOutHeight_ = -1;
  uint64_t layouts_ = 0;
  Button* held_ = nullptr;
  std::unique_ptr<UiPainter> painter_;
  UiSystem* previous_ = nullptr;
};

}  // namespace engine
