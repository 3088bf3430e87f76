/*
 * Keeps a set of widgets in step with the state that Ads reports. At the end of a frame the
 * overlay is looked at: if it is down the widgets are removed, otherwise they are built once and
 * their texts and close button refreshed. The root pointer says whether they exist, so it and the
 * widget pointers are set and cleared together.
 */
#include "engine/platform/ad_overlay_presenter.h"

#include <cmath>
#include <string>

#include "engine/ads/ads.h"
#include "engine/core/scene.h"
#include "engine/platform/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

RectTransform* place(SceneObject* o, Vec2 anchorMin, Vec2 anchorMax) {
  auto* rt = o->addComponent<RectTransform>();
  rt->setAnchorMin(anchorMin);
  rt->setAnchorMax(anchorMax);
  rt->setSizeDelta({0, 0});
  return rt;
}

Label* label(Scene& scene, SceneObject* parent, const char* name, Vec2 min, Vec2 max, float size) {
  SceneObject* o = scene.createObject(name, parent);
  place(o, min, max);
  auto* l = o->addComponent<Label>();
  l->fontSize = size;
  l->color = {1, 1, 1, 1};
  l->alignment = TextAlignment::MiddleCenter;
  return l;
}

}  // namespace

void AdOverlayPresenter::endFrame(double) {
  const AdOverlay& overlay = Ads::overlay();
  if (!overlay.up) {
    takeDown();
    return;
  }
  // Without an active scene there is nowhere to put the widgets; the next frame tries again.
  Scene* scene = SceneManager::activeScene();
  if (!scene) return;
  if (!root_) build(*scene);
  refresh();
}

void AdOverlayPresenter::build(Scene& scene) {
  root_ = scene.createObject(kRootName);
  root_->addComponent<Canvas>();  // made last, so drawn over every other canvas
  SceneObject* shade = scene.createObject("Shade", root_);
  place(shade, {0, 0}, {1, 1});
  shade->addComponent<Panel>()->color = {0.05f, 0.05f, 0.08f, 0.96f};  // takes every press below it

  title_ = label(scene, shade, "Title", {0.05f, 0.55f}, {0.95f, 0.7f}, 44);
  title_->bold = true;
  countdown_ = label(scene, shade, "Countdown", {0.05f, 0.42f}, {0.95f, 0.52f}, 32);

  SceneObject* close = scene.createObject("Close", shade);
  place(close, {0.78f, 0.88f}, {0.95f, 0.97f});
  close->addComponent<Image>();
  close_ = close->addComponent<Button>();
  close_->normalColor = {0.85f, 0.2f, 0.2f, 1};
  close_->disabledColor = {0.35f, 0.35f, 0.35f, 1};
  // This only tells Ads; the widgets go in endFrame, once the overlay is no longer up.
  close_->addListener([] { Ads::closeOverlay(); });
  Label* x = label(scene, close, "X", {0, 0}, {1, 1}, 40);
  x->text = std::string(1, 'X');  // not = "X": GCC 12 warns falsely (-Wrestrict) on that assignment
  x->bold = true;
}

void AdOverlayPresenter::refresh() {
  const AdOverlay& o = Ads::overlay();
  std::string title = o.kind == AdKind::Rewarded ? "Video" : "Advertisement";
  title.append(" · network ").append(o.network);
  if (o.testMode) title.append(" · test");
  title_->text = std::move(title);
  // Rounded up, so 4.2 seconds left reads "5 s" and the number goes away only when the time has
  // run out.
  const int left = static_cast<int>(std::ceil(o.secondsLeft));
  countdown_->text = left > 0 ? std::to_string(left) + " s" : (o.kind == AdKind::Rewarded ? "reward earned" : "");
  close_->interactable = o.closable;
}

// Does nothing when no overlay is built, so endFrame can call it every frame. The pointers must be
// cleared along with the objects, or the next overlay would refresh widgets that are gone.
void AdOverlayPresenter::takeDown() {
  if (!root_) return;
  root_->scene().destroy(root_);
  root_ = nullptr;
  title_ = countdown_ = nullptr;
  close_ = nullptr;
}

// Forgets the widgets without destroying them. If the advertisement is still up, the next endFrame
// with an active scene builds them anew there.
void AdOverlayPresenter::sceneUnloading(Scene&) {
  // The scene takes the overlay's objects with it.
  root_ = nullptr;
  title_ = countdown_ = nullptr;
  close_ = nullptr;
}

}  // namespace engine
