#include "engine/render/render_types.h"

#include "engine/core/type_builder.h"
#include "engine/render/camera.h"

namespace engine {

void registerRenderTypes(TypeRegistry& registry) {
  registry.add<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace engine
