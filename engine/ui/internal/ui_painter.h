#pragma once
// Draws the user interface with Dear ImGui draw lists: the one place that
// knows ImGui. It owns the ImGui context, the font atlas (DejaVu Sans,
// regular and bold, Latin and Vietnamese, at a few sizes; text is drawn from
// the nearest size above and scaled down) and the ImGui OpenGL3 backend.
// Made only with an OpenGL 3.3 context current.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/color.h"
#include "engine/ui/ui_rect.h"

struct ImDrawList;
struct ImFont;
struct ImVec2;
struct ImGuiContext;

namespace engine {

class Image;
class Label;
class Panel;
class SceneObject;
class ScrollBar;
class SpriteLibrary;
struct Sprite;
struct UiGraphics;
struct UiPlace;

class UiPainter {
public:
  // Null, with the reason, when the fonts or the backend cannot be set up.
  static std::unique_ptr<UiPainter> create(const UiGraphics& graphics, std::string* why);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // A frame over a screen of w x h pixels.
  void begin(int width, int height);
  // The widgets of one object, in the order of its components.
  void drawObject(const SceneObject& o, const UiPlace& place, const SpriteLibrary& sprites);
  // Renders what was drawn into the current framebuffer.
  void end();

private:
  UiPainter() = default;
  bool setUp(const UiGraphics& graphics, std::string* why);

  void drawPanel(const Panel& p, const UiPlace& place, Color tint);
  void drawImage(const Image& image, const UiPlace& place, Color tint, const SpriteLibrary& sprites);
  void drawLabel(const Label& label, const UiPlace& place);
  void drawScrollBar(const ScrollBar& bar, const UiPlace& place);
  void drawSprite(ImDrawList* list, const Sprite& sprite, const UiRect& box, Color tint);
  ImFont* font(float pixels, bool bold) const;

  ImGuiContext* context_ = nullptr;
  bool backend_ = false;
  std::vector<ImFont*> regular_, bold_;                     // by size, smallest first
  ImDrawList* list_ = nullptr;                              // this frame's
  std::unique_ptr<ImDrawList> scratch_;                     // partly filled images are drawn here, then clipped
  std::vector<std::string> missing_;                        // sprite names already reported
  std::vector<ImVec2> points_;                              // reused for polygons
  std::vector<std::pair<const char*, const char*>> lines_;  // reused for a label's lines
  float screenHeight_ = 0.0f;
};

}  // namespace engine
