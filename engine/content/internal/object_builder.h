#pragma once
// Turns the JSON of objects into scene objects: their components, field
// values and, once every object exists, their references by path.
#include <string>
#include <string_view>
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
  // Where a value sits in the file, kept as a chain of steps on the stack and
  // written out ("/templates/Coin/components/0/speed") only for a message:
  // most values are right, and building their places cost more than the rest.
  struct Place {
    explicit Place(const std::string& root) : root(&root) {}
    Place(const Place& parent, std::string_view key) : parent(&parent), key(key) {}
    Place(const Place& parent, size_t index) : parent(&parent), index(index), isIndex(true) {}
    std::string text() const;

    const std::string* root = nullptr;
    const Place* parent = nullptr;
    std::string_view key;
    size_t index = 0;
    bool isIndex = false;
  };

  struct PendingRef {
    const TypeDesc* type;
    void* address;
    std::string path;
    std::string place;
  };

  // The values of an object's keys, null where a key is not given.
  struct ObjectKeys {
    const nlohmann::json* name = nullptr;
    const nlohmann::json* tag = nullptr;
    const nlohmann::json* layer = nullptr;
    const nlohmann::json* active = nullptr;
    const nlohmann::json* position = nullptr;
    const nlohmann::json* rotation = nullptr;
    const nlohmann::json* scale = nullptr;
    const nlohmann::json* components = nullptr;
    const nlohmann::json* children = nullptr;
    const nlohmann::json* templateName = nullptr;
    // Where the value of `key` goes; null for a key an object does not have.
    const nlohmann::json** slot(std::string_view key);
  };

  SceneObject* buildAt(const nlohmann::json& node, const Place& place, SceneObject* parent,
                       const std::string* defaultName);
  void applyObjectKeys(SceneObject& o, const ObjectKeys& keys, const Place& place);
  void buildComponent(SceneObject& o, const nlohmann::json& node, const Place& place);
  void setNamedField(const TypeInfo& info, void* owner, const std::string& key, const nlohmann::json& value,
                     const Place& place);
  void setField(const FieldInfo& f, void* owner, const nlohmann::json& value, const Place& place);
  void setValue(const TypeDesc& type, void* address, const nlohmann::json& value, const Place& place);
  [[noreturn]] void fail(const Place& place, const std::string& expected) const;
  [[noreturn]] void fail(const std::string& place, const std::string& expected) const;

  const ContentLibrary& library_;
  Scene& scene_;
  std::string file_;
  std::vector<PendingRef> refs_;
};

}  // namespace engine
