/*
 * Describes scene objects and transforms to the type registry as named properties, each built from
 * small stateless lambdas that call the object's own getters and setters. A write by name
 * therefore goes through the same setter as a write from code. The names are what content and the
 * console look up, so renaming one breaks whatever refers to it.
 */
#include "engine/core/core_types.h"

#include "engine/core/type_builder.h"

namespace engine {

void registerCoreTypes(TypeRegistry& registry) {
  // "active" is the object's own flag and can be set, while "activeInHierarchy" has a getter
  // alone, as does "path".
  registry.add<SceneObject>("SceneObject")
      .property(
          "active", [](SceneObject& o) { return o.activeSelf(); }, [](SceneObject& o, bool v) { o.setActive(v); })
      .property("activeInHierarchy", [](SceneObject& o) { return o.activeInHierarchy(); })
      .property(
          "name", [](SceneObject& o) { return o.name(); }, [](SceneObject& o, const std::string& v) { o.setName(v); })
      .property(
          "tag", [](SceneObject& o) { return o.tag(); }, [](SceneObject& o, const std::string& v) { o.setTag(v); })
      .property(
          "layer", [](SceneObject& o) { return o.layer(); }, [](SceneObject& o, int v) { o.setLayer(v); })
      .property("path", [](SceneObject& o) { return o.path(); });

  // Rotation is offered both as Euler angles in a Vec3 and as a Quat, each in a plain and a local
  // form. Of the three direction properties only "up" has a setter.
  registry.add<Transform>("Transform")
      .property(
          "position", [](Transform& t) { return t.position(); }, [](Transform& t, Vec3 v) { t.setPosition(v); })
      .property(
          "localPosition", [](Transform& t) { return t.localPosition(); },
          [](Transform& t, Vec3 v) { t.setLocalPosition(v); })
      .property(
          "eulerAngles", [](Transform& t) { return t.eulerAngles(); },
          [](Transform& t, Vec3 v) { t.setEulerAngles(v); })
      .property(
          "localEulerAngles", [](Transform& t) { return t.localEulerAngles(); },
          [](Transform& t, Vec3 v) { t.setLocalEulerAngles(v); })
      .property(
          "rotation", [](Transform& t) { return t.rotation(); }, [](Transform& t, Quat q) { t.setRotation(q); })
      .property(
          "localRotation", [](Transform& t) { return t.localRotation(); },
          [](Transform& t, Quat q) { t.setLocalRotation(q); })
      .property(
          "localScale", [](Transform& t) { return t.localScale(); }, [](Transform& t, Vec3 v) { t.setLocalScale(v); })
      .property("forward", [](Transform& t) { return t.forward(); })
      .property("right", [](Transform& t) { return t.right(); })
      .property(
          "up", [](Transform& t) { return t.up(); }, [](Transform& t, Vec3 v) { t.setUp(v); });
}

}  // namespace engine
