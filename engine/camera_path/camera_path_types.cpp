/*
 * Puts CameraPath's fields and three of its calls in a registry by name; onFinished,
 * finishedThisFrame and elapsed are not among them.
 */
#include "engine/camera_path/camera_path_types.h"

#include "engine/camera_path/camera_path.h"
#include "engine/core/type_builder.h"

namespace engine {

void registerCameraPathTypes(TypeRegistry& registry) {
  if (registry.find(typeid(CameraPath))) return;  // once, however many engines a process makes
  // The quoted names stand apart from the C++ ones, so renaming a member leaves them unchanged.
  registry.add<CameraPath>("CameraPath")
      .field("points", &CameraPath::points)
      .field("lookAt", &CameraPath::lookAt)
      .field("rotations", &CameraPath::rotations)
      .field("duration", &CameraPath::duration)
      .field("target", &CameraPath::target)
      .method("play", &CameraPath::play)
      .method("stop", &CameraPath::stop)
      .method("isPlaying", &CameraPath::isPlaying);
}

}  // namespace engine
