#include "engine/platform/standard_services.h"

#include <memory>

#include "engine/ads/ad_service.h"
#include "engine/animation/animation_library.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_world.h"
#include "engine/input/input_system.h"
#include "engine/platform/ad_overlay_presenter.h"
#include "engine/platform/internal/application_service.h"
#include "engine/platform/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {

void addStandardServices(Engine& engine, ServiceOptions options) {
  engine.addService(std::make_unique<InputSystem>());
  engine.addService(std::make_unique<PhysicsWorld>());
  engine.addService(std::make_unique<AnimationLibrary>());
  AudioOptions audio;
  // Headless runs are silent, with the same timing, unless asked for sound.
  audio.headless = !options.window && !options.sound;
  engine.addService(std::make_unique<AudioSystem>(audio));
  const bool overlays = options.window || options.adOverlays;
  engine.addService(std::make_unique<AdService>(overlays ? AdService::Display::Window : AdService::Display::Headless));
  ApplicationService::Options app;
  app.display = options.window ? ApplicationService::Display::Window : ApplicationService::Display::Headless;
  engine.addService(std::make_unique<ApplicationService>(app));
  // Drawing comes last, the interface over the picture; neither draws
  // anything until a window enables graphics.
  engine.addService(std::make_unique<Renderer>());
  // Its pointer handling comes after the input service has sampled.
  engine.addService(std::make_unique<UiSystem>());
  // A window shows advertisements as overlays made of interface widgets.
  if (overlays) engine.addService(std::make_unique<AdOverlayPresenter>());
}

}  // namespace engine
