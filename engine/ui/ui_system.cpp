/*
 * Places the elements of the registered canvases, draws them and turns the pointer into button
 * clicks. beginFrame renews the layout when something it depends on has changed, then handles the
 * pointer. Layout, drawing and hit tests walk the same sorted root canvases in the same order, so
 * the object visited last is both drawn over the earlier ones and first to take a press. The held
 * button is kept from frame to frame between press and release, and must be dropped when its scene
 * unloads or the button goes away.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/internal/ui_layout.h"
#include "engine/ui/internal/ui_painter.h"

namespace engine {

namespace {

UiSystem* current_ = nullptr;

// Sibling indices from the scene root down: comparing them orders objects as
// the hierarchy lists them.
std::vector<size_t> hierarchyKey(const SceneObject& o) {
  // The climb collects indices from the object upwards, so they are reversed at the end. The third
  // child of the second root is gathered as 2, 1 and returned as 1, 2. A parent's key is the start
  // of its child's, so the parent sorts first.
  std::vector<size_t> key;
  for (const SceneObject* at = &o; at; at = at->parent()) {
    const auto& siblings = at->parent() ? at->parent()->children() : at->scene().roots();
    key.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
  }
  std::reverse(key.begin(), key.end());
  return key;
}

// Interactability is not asked here, so an enabled Button blocks what lies under it even when it
// cannot be clicked.
bool takesPresses(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (dynamic_cast<const Button*>(c.get())) return true;
    if (auto* p = dynamic_cast<const Panel*>(c.get()); p && p->raycastTarget) return true;
    if (auto* i = dynamic_cast<const Image*>(c.get()); i && i->raycastTarget) return true;
  }
  return false;
}

}  // namespace

// Systems stack: each remembers the one that was current before it, and its destructor puts that
// one back only if it is still current itself. They therefore have to be destroyed in the reverse
// order of their creation.
UiSystem::UiSystem() : previous_(current_) { current_ = this; }

UiSystem::~UiSystem() {
  disableGraphics();
  if (current_ == this) current_ = previous_;
}

UiSystem* UiSystem::current() { return current_; }

void UiSystem::start(const std::filesystem::path& contentDir) { sprites_.loadContent(contentDir); }

void UiSystem::beginFrame(double) {
  if (layoutChanged()) layout();
  handlePointer();
}

bool UiSystem::layoutChanged() {
  const int w = Screen::width(), h = Screen::height();
  // The changed flag has to be tested before the loop below: after removeCanvas, roots_ still
  // holds the removed pointer until the next sort.
  if (layoutDue_ || canvasesChanged_ || w != laidOutWidth_ || h != laidOutHeight_) return true;
  // A canvas's reference resolution or match may have been set.
  for (Canvas* canvas : roots_)
    if (canvas->scaleFactorFor(w, h) != canvas->scaleFactor()) return true;
  return false;
}

void UiSystem::draw() {
  if (!painter_) return;
  const int w = Screen::width(), h = Screen::height();
  painter_->begin(w, h);
  for (Canvas* canvas : canvases())
    UiLayout::walk(*canvas, w, h,
                   [&](SceneObject& o, const UiPlace& place) { painter_->drawObject(o, place, sprites_); });
  painter_->end();
}

// The pointer is dropped without a call on the button, so no later frame reaches into the unloaded
// scene.
void UiSystem::sceneUnloading(Scene&) { held_ = nullptr; }

// Once a painter exists, further calls succeed and ignore their arguments. After a failure there
// is no painter, and draw does nothing.
bool UiSystem::enableGraphics(const UiGraphics& graphics, std::string* why) {
  if (painter_) return true;
  painter_ = UiPainter::create(graphics, why);
  return painter_ != nullptr;
}

void UiSystem::disableGraphics() { painter_.reset(); }

void UiSystem::layout() {
  const int w = Screen::width(), h = Screen::height();
  for (Canvas* canvas : canvases()) {
    canvas->setLaidOutScale(canvas->scaleFactorFor(w, h));
    UiLayout::walk(*canvas, w, h, [](SceneObject& o, const UiPlace& place) {
      if (RectTransform* rt = RectTransform::of(o)) rt->setLaidOutRect(place.rect);
      // So that the next move or scale of it or above it tells its elements
      // (a transform that moved says nothing until asked to).
      o.transform().listenAgain();
    });
  }
  // Cleared only after the walk, together with noting the screen size that layoutChanged compares
  // against.
  layoutDue_ = false;
  laidOutWidth_ = w;
  laidOutHeight_ = h;
  ++layouts_;
}

SceneObject* UiSystem::topAt(Vec2 screen) const {
  const int w = Screen::width(), h = Screen::height();
  SceneObject* top = nullptr;
  for (Canvas* canvas : const_cast<UiSystem*>(this)->canvases())
    UiLayout::walk(*canvas, w, h, [&](SceneObject& o, const UiPlace& place) {
      // No early exit: each later hit replaces the earlier one, leaving the topmost.
      if (place.rect.contains(screen) && takesPresses(o)) top = &o;
    });
  return top;
}

Button* UiSystem::buttonAt(Vec2 screen) const {
  // Whatever is on top takes the press: a greyed-out button or a panel over
  // a button keeps the finger from reaching it.
  SceneObject* top = topAt(screen);
  Button* b = top ? top->getComponent<Button>() : nullptr;
  return b && b->enabled() && b->interactable ? b : nullptr;
}

void UiSystem::handlePointer() {
  const Vec2 at = Input::mousePosition();
  if (Input::getMouseButtonDown(0)) {
    // A new press can arrive while a button is still held; the old one must lose its pressed look
    // first.
    if (held_) held_->setPressed(false);
    held_ = buttonAt(at);
    if (held_) held_->setPressed(true);
  } else if (held_) {
    // The pressed look follows the finger on and off the button.
    held_->setPressed(buttonAt(at) == held_);
  }
  // Also entered when the button is up but no release was reported this frame; the hold then ends
  // without a click. A press and release within one frame pass through both blocks and still
  // click.
  if (held_ && (Input::getMouseButtonUp(0) || !Input::getMouseButton(0))) {
    Button* released = held_;
    released->setPressed(false);
    // Cleared before the click runs, so that whatever the handler does, this system no longer
    // holds the button.
    held_ = nullptr;
    if (Input::getMouseButtonUp(0) && buttonAt(at) == released) released->invokeClick();
  }
}

// Needs a pressable button but does not test whether something covers it; tapPoint does.
bool UiSystem::click(SceneObject* object, std::string* why) {
  Button* b = pressable(object, why);
  if (!b) return false;
  b->invokeClick();
  return true;
}

std::optional<Vec2> UiSystem::tapPoint(SceneObject* object, std::string* why) {
  Button* b = pressable(object, why);
  if (!b) return std::nullopt;
  // Where it is now, whatever moved since the frame's layout; the rest of
  // the interface is laid out once a frame, not again for a tap.
  const RectTransform* rt = RectTransform::of(*object);
  const std::optional<UiRect> place = rt ? placeOf(*object) : std::nullopt;
  // An object the walk does not reach falls back to the rect of its last layout.
  const Vec2 at = place ? place->center() : rt ? rt->rect().center() : Vec2{};
  Button* reached = rt ? buttonAt(at) : nullptr;
  if (reached == b) return at;
  if (why)
    *why = object->path() + " is not where a finger can reach it" +
           (reached ? ": " + reached->object().path() + " lies over it" : std::string(": something lies over it"));
  return std::nullopt;
}

std::optional<UiRect> UiSystem::placeOf(const SceneObject& object) {
  const int w = Screen::width(), h = Screen::height();
  std::optional<UiRect> found;
  for (Canvas* canvas : canvases())
    UiLayout::walk(*canvas, w, h, [&](SceneObject& o, const UiPlace& place) {
      if (&o == &object) found = place.rect;
    });
  return found;
}

// The checks run in order and the first to fail gives the reason; the later ones rely on the
// object and its Button being there.
Button* UiSystem::pressable(SceneObject* object, std::string* why) const {
  auto refuse = [why](std::string reason) -> Button* {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  if (!object) return refuse("there is no such object");
  Button* b = object->getComponent<Button>();
  if (!b) return refuse(object->path() + " has no Button");
  if (!object->activeInHierarchy()) return refuse(object->path() + " is inactive");
  if (!b->enabled()) return refuse(object->path() + ": its Button is disabled");
  if (!onLiveCanvas(*object)) return refuse(object->path() + " is not on an active canvas");
  if (!b->interactable) return refuse(object->path() + " is not interactable");
  return b;
}

bool UiSystem::onLiveCanvas(const SceneObject& o) const {
  for (const SceneObject* at = &o; at; at = at->parent())
    if (auto* c = at->getComponent<Canvas>(); c && c->enabled()) return true;
  return false;
}

const std::vector<Canvas*>& UiSystem::canvases() {
  if (canvasesChanged_) sortCanvases();
  return roots_;
}

void UiSystem::addCanvas(Canvas* canvas) {
  // A canvas registered twice would be walked, and so drawn, twice.
  if (std::find(registered_.begin(), registered_.end(), canvas) != registered_.end()) return;
  registered_.push_back(canvas);
  canvasesChanged_ = true;
}

void UiSystem::removeCanvas(Canvas* canvas) {
  registered_.erase(std::remove(registered_.begin(), registered_.end(), canvas), registered_.end());
  canvasesChanged_ = true;
}

void UiSystem::forgetButton(Button* button) {
  if (held_ == button) held_ = nullptr;
}

void UiSystem::sortCanvases() {
  canvasesChanged_ = false;
  roots_.clear();
  for (Canvas* c : registered_) {
    // Only canvases with no registered canvas above them become roots. The search starts at the
    // parent, so two canvases on one object do not rule each other out.
    bool nested = false;
    for (const SceneObject* at = c->object().parent(); at && !nested; at = at->parent())
      nested = std::any_of(registered_.begin(), registered_.end(), [&](Canvas* o) { return &o->object() == at; });
    if (!nested) roots_.push_back(c);
  }
  std::vector<std::pair<std::vector<size_t>, Canvas*>> keyed;
  for (Canvas* c : roots_) keyed.emplace_back(hierarchyKey(c->object()), c);
  // Keys are built once per canvas rather than in every comparison. Canvases with equal keys, such
  // as two on the same object, stay in the order they were registered.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) roots_[i] = keyed[i].second;
}

}  // namespace engine
