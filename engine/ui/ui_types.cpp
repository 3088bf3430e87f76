/*
 * Binds the engine's interface classes to names in the type registry, so that code holding only
 * strings can read, write and call them. registerUiTypes is the one entry point; it passes its
 * registry through three file-local steps: values, then placement, then widgets. A name is tied to
 * an enumerator, a member pointer, a getter with or without a setter, or a method. The strings are
 * a contract with content and console: renaming a C++ member leaves them alone, while changing a
 * string breaks whatever uses the old one.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_bar.h"

namespace engine {

namespace {

// An enumerator is reachable by name only if it is listed here, so a new one must be added to its
// list as well as to its enum.
void registerValues(TypeRegistry& registry) {
  registry.add<Color>("Color").field("r", &Color::r).field("g", &Color::g).field("b", &Color::b).field("a", &Color::a);
  registry.addEnum<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                                    {"UpperCenter", TextAlignment::UpperCenter},
                                                    {"UpperRight", TextAlignment::UpperRight},
                                                    {"MiddleLeft", TextAlignment::MiddleLeft},
                                                    {"MiddleCenter", TextAlignment::MiddleCenter},
                                                    {"MiddleRight", TextAlignment::MiddleRight},
                                                    {"LowerLeft", TextAlignment::LowerLeft},
                                                    {"LowerCenter", TextAlignment::LowerCenter},
                                                    {"LowerRight", TextAlignment::LowerRight}});
  registry.addEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                              {"Vertical", FillMethod::Vertical},
                                              {"Radial360", FillMethod::Radial360}});
  registry.addEnum<ScrollDirection>("ScrollDirection", {{"LeftToRight", ScrollDirection::LeftToRight},
                                                        {"RightToLeft", ScrollDirection::RightToLeft},
                                                        {"BottomToTop", ScrollDirection::BottomToTop},
                                                        {"TopToBottom", ScrollDirection::TopToBottom}});
}

void registerLayout(TypeRegistry& registry) {
  // The five placement values go through the getters and setters, so a write by name does the same
  // work as a call from C++. screenMin and screenSize come from rect() at each read and get no
  // setter.
  registry.add<RectTransform>("RectTransform")
      .property(
          "anchorMin", [](RectTransform& t) { return t.anchorMin(); },
          [](RectTransform& t, Vec2 v) { t.setAnchorMin(v); })
      .property(
          "anchorMax", [](RectTransform& t) { return t.anchorMax(); },
          [](RectTransform& t, Vec2 v) { t.setAnchorMax(v); })
      .property(
          "pivot", [](RectTransform& t) { return t.pivot(); }, [](RectTransform& t, Vec2 v) { t.setPivot(v); })
      .property(
          "anchoredPosition", [](RectTransform& t) { return t.anchoredPosition(); },
          [](RectTransform& t, Vec2 v) { t.setAnchoredPosition(v); })
      .property(
          "sizeDelta", [](RectTransform& t) { return t.sizeDelta(); },
          [](RectTransform& t, Vec2 v) { t.setSizeDelta(v); })
      .property("screenMin", [](RectTransform& t) { return t.rect().min(); })
      .property("screenSize", [](RectTransform& t) { return t.rect().size(); })
      .method("stretch", &RectTransform::stretch);
  registry.add<Canvas>("Canvas")
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .property("scaleFactor", [](Canvas& c) { return c.scaleFactor(); });
}

void registerWidgets(TypeRegistry& registry) {
  // Members bound by pointer have no setter to run: a rule on a value, such as a range for
  // fontSize, has to be kept where the value is used.
  registry.add<Label>("Label")
      .field("text", &Label::text)
      .field("fontSize", &Label::fontSize)
      .field("color", &Label::color)
      .field("alignment", &Label::alignment)
      .field("bold", &Label::bold)
      .field("wrap", &Label::wrap)
      .field("outline", &Label::outline)
      .field("outlineColor", &Label::outlineColor)
      .field("outlineWidth", &Label::outlineWidth)
      .field("shadow", &Label::shadow)
      .field("shadowColor", &Label::shadowColor)
      .field("shadowOffset", &Label::shadowOffset);
  // With raycastTarget on, an image takes presses, so one laid over a button receives the press in
  // the button's place. Decorative images need it off.
  registry.add<Image>("Image")
      .field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("fillAmount", &Image::fillAmount)
      .field("fillMethod", &Image::fillMethod)
      .field("fillClockwise", &Image::fillClockwise)
      .field("preserveAspect", &Image::preserveAspect)
      .field("raycastTarget", &Image::raycastTarget);
  registry.add<ScrollBar>("ScrollBar")
      .field("size", &ScrollBar::size)
      .field("value", &ScrollBar::value)
      .field("direction", &ScrollBar::direction)
      .field("trackColor", &ScrollBar::trackColor)
      .field("handleColor", &ScrollBar::handleColor);
  // isPressed has a getter alone, so a press can be observed by name but not faked. Turning
  // interactable off stops a press from holding the button, though the button still takes that
  // press from whatever lies beneath it.
  registry.add<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .property("isPressed", [](Button& b) { return b.isPressed(); });
  registry.add<Panel>("Panel")
      .field("color", &Panel::color)
      .field("cornerRadius", &Panel::cornerRadius)
      .field("raycastTarget", &Panel::raycastTarget);
}

}  // namespace

void registerUiTypes(TypeRegistry& registry) {
  // Values go first, so that Color and the enumerations are already registered when the components
  // are.
  registerValues(registry);
  registerLayout(registry);
  registerWidgets(registry);
}

}  // namespace engine
