#pragma once
// The services every run of the game has, added in the order their frame
// hooks must run: input first (it is sampled as the frame begins), then the
// simulation's and the presentation's.
namespace engine {

class Engine;

struct ServiceOptions {
  bool window = false;  // a window shows ads as overlays and opens web addresses
};

void addStandardServices(Engine& engine, ServiceOptions options = {});

}  // namespace engine
