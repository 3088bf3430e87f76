#pragma once
// The services every run of the game has, added in the order their frame
// hooks must run: input first (it is sampled as the frame begins), then the
// simulation's and the presentation's.
namespace engine {

class Engine;

struct ServiceOptions {
  // A window plays sound, shows ads as overlays and opens web addresses;
  // headless runs do none of these, with the same timing.
  bool window = false;
  // Open the sound device even without a window (a headless run recorded
  // through the device's output, e.g. OpenAL's wave-file driver).
  bool sound = false;
  // Advertisements stay up as overlays until the player closes them, as in
  // a window, without one (tests of what the player sees).
  bool adOverlays = false;
};

void addStandardServices(Engine& engine, ServiceOptions options = {});

}  // namespace engine
