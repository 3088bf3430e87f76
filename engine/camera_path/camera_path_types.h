#pragma once
// Registers the camera flight under the names content and the console use:
// CameraPath.points, lookAt, rotations, duration, target; play, stop, isPlaying.
namespace engine {

class TypeRegistry;

void registerCameraPathTypes(TypeRegistry& registry);

}  // namespace engine
