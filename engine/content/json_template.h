#pragma once
// A template read from a content file: the JSON of its root object, built
// afresh into the scene at every instantiation.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/content_library.h"
#include "engine/core/template.h"

namespace engine {

struct ContentLibrary::Document {
  std::string file;  // as messages name it
  nlohmann::json json;
};

class JsonTemplate : public Template {
public:
  JsonTemplate(const ContentLibrary& library, std::shared_ptr<const ContentLibrary::Document> doc, std::string name,
               std::string place);

  const std::string& name() const override { return name_; }
  SceneObject* instantiate(Scene& scene, SceneObject* parent) const override;
  // Builds a copy with its references set, inside a build the caller has
  // opened (nothing wakes here). Throws ContentError.
  SceneObject* buildCopy(Scene& scene, SceneObject* parent) const;
  // True while a copy is being built: a copy of this template met meanwhile
  // would hold itself, without end.
  bool isBuilding() const { return building_; }
  // True once a copy was built without a fault (inside another template's
  // copy too): checking it again would find what that build found.
  bool hasBeenBuilt() const { return built_; }

  const std::string& file() const { return doc_->file; }
  const std::string& place() const { return place_; }
  const nlohmann::json& node() const { return *node_; }

private:
  const ContentLibrary& library_;
  std::shared_ptr<const ContentLibrary::Document> doc_;
  const nlohmann::json* node_;
  std::string name_;
  std::string place_;
  mutable bool building_ = false;
  mutable bool built_ = false;
};

}  // namespace engine
