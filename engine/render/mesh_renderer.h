#pragma once
// Draws one of the built-in meshes (mesh_data.h) with a named material at the
// object's transform. Renderers of the same mesh and material are drawn
// together in one instanced call. A disabled renderer, or one on an inactive
// object, is not drawn.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/math/vec3.h"

namespace engine {

class MeshRenderer : public Component {
public:
  // Layers the blob shadow looks for ground on (all of them by default).
  LayerMask shadowMask{~0u};
  // Throws a blob shadow: a soft dark disc on the first thing below the
  // object (within 200 units, on `shadowMask`); no ground, no shadow.
  bool castShadow = false;

  const std::string& mesh() const { return mesh_; }
  void setMesh(std::string name);
  const std::string& material() const { return material_; }
  void setMaterial(std::string name);

  // A colour that replaces the material's base colour for this object only.
  bool hasColor() const { return color_.has_value(); }
  // The override, or white when there is none (the material's colour shows).
  Vec3 color() const { return color_.value_or(Vec3::one()); }
  void setColor(Vec3 color) { color_ = color; }
  void clearColor() { color_.reset(); }

  MeshRenderer();
  ~MeshRenderer() override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // Every renderer that is enabled on an active object, in the order they
  // came on (any scene; the renderer keeps those of the scene it draws).
  static const std::vector<MeshRenderer*>& live();

  // Mesh and material indices as the drawing side last resolved the names;
  // kUnresolved after a name changes.
  static constexpr int kUnresolved = -2;
  int meshIndex = kUnresolved;
  int materialIndex = kUnresolved;
  const void* resolvedBy = nullptr;  // the material library that resolved them

private:
  std::string mesh_ = "Box";
  std::string material_;
  std::optional<Vec3> color_;
  size_t liveAt_ = 0;  // its place in the live list while it is on
};

}  // namespace engine
