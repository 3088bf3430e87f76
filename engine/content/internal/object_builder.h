#pragma once
// Turns the JSON of objects into scene objects: their components, field
// values and, once every object exists, their references by path.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/type_info.h"

namespace engine {

class ContentLibrary;
class Scene;
class SceneObject;

class ObjectBuilder {
public:
  ObjectBuilder(const ContentLibrary& library, Scene& scene, std::string file);

  // Builds one object and its children. `defaultName` names an object whose
  // JSON gives none (a template's root). Throws ContentError.
  SceneObject* build(const nlohmann::json& node, const std::string& place, SceneObject* parent,
                     const std::string* defaultName = nullptr);
  // Sets every reference met so far. Paths are relative to `base` (a
  // template's root), or from the scene root when base is null.
  void resolve(SceneObject* base);

private:
  struct PendingRef {
    const TypeDesc* type;
    void* address;
    std::string path;
    std::string place;
  };

  void applyObjectKeys(SceneObject& o, const nlohmann::json& node, const std::string& place);
  void buildComponent(SceneObject& o, const nlohmann::json& node, const std::string& place);
  void setNamedField(const TypeInfo& info, void* owner, const std::string& key, const nlohmann::json& value,
                     const std::string& place);
  void setField(const FieldInfo& f, void* owner, const nlohmann::json& value, const std::string& place);
  void setValue(const TypeDesc& type, void* address, const nlohmann::json& value, const std::string& place);
  [[noreturn]] void fail(const std::string& place, const std::string& expected) const;

  const ContentLibrary& library_;
  Scene& scene_;
  std::string file_;
  std::vector<PendingRef> refs_;
};

}  // namespace engine
