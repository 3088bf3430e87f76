#pragma once
// The game scene's characters: the figures under the runner, of which only
// the one chosen on the selection screen (its index stored under "v") is
// shown. The runner's animator is the shown figure's.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

class Levels : public engine::Component {
public:
  static inline Levels* instance = nullptr;
  static constexpr const char* kChosenKey = "v";

  std::vector<engine::SceneObject*> players;  // scene: one figure per character
  engine::SceneObject* player = nullptr;      // the one shown

  void awake() override;
  void onDestroy() override;

  void CheckPlayer();

  // The figure to show for a stored choice: the index itself when it names
  // one of `count` figures, none otherwise (character 0 is shown then).
  static std::optional<size_t> figureFor(std::optional<int64_t> stored, size_t count);
};
