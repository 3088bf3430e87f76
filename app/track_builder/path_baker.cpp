/*
 * Lets the drawer component resample the checkpoints in a scene that lives only for the call, and
 * copies the points and length out before it goes.
 */
#include "path_baker.h"

#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "game/track/PathLineDrawer.h"

namespace track_builder {

std::string PathBaker::checkpointName(size_t number) { return (number < 10 ? "CP_0" : "CP_") + std::to_string(number); }

BakedPath PathBaker::bake(const std::vector<engine::Vec3>& checkpoints) {
  engine::GameTime clock;
  engine::Scene scene(clock, "bake");
  engine::SceneObject* group = scene.createObject("CheckPoints");
  for (size_t i = 0; i < checkpoints.size(); ++i)
    scene.createObject(checkpointName(i + 1), group)->transform().setLocalPosition(checkpoints[i]);
  // The children must already be in place, as SetCPValues works from the group as it then stands.
  auto* drawer = group->addComponent<PathLineDrawer>();
  drawer->SetCPValues();
  return {drawer->Parameterized_CPPositions, drawer->fPathLengthReality};
}

}  // namespace track_builder
