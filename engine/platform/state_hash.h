#pragma once
// One number for the state of a run: every object of the scene (path, active
// flag, world pose), every registered field of its components and every
// registered static field (the progress record). Two runs that end with the
// same hash ended in the same state; replays and determinism checks compare it.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Scene;

class StateHash {
public:
  static uint64_t of(const Scene* scene);
  // The hash as the console and the run summary print it: 16 hex digits.
  static std::string text(const Scene* scene);

  // The same state in pieces that a replay can name when it goes astray:
  // each object of the scene down to kPartDepth (the objects below it count
  // in their ancestor's piece), named by its path, then each registered
  // static field ("Data._CoinAll"), in that order.
  static constexpr int kPartDepth = 2;
  struct Part {
    std::string name;
    uint64_t hash = 0;
  };
  static std::vector<Part> parts(const Scene* scene);
};

}  // namespace engine
