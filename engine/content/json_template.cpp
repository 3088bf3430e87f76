#include "engine/content/json_template.h"

#include "engine/content/object_builder.h"
#include "engine/core/scene.h"

namespace engine {

JsonTemplate::JsonTemplate(const ContentLibrary& library, std::shared_ptr<const ContentLibrary::Document> doc,
                           std::string name, std::string place)
    : library_(library),
      doc_(std::move(doc)),
      node_(&doc_->json.at("templates").at(name)),
      name_(std::move(name)),
      place_(std::move(place)) {}

SceneObject* JsonTemplate::instantiate(Scene& scene, SceneObject* parent) const {
  scene.beginBuild();
  ObjectBuilder builder(library_, scene, doc_->file);
  SceneObject* root = builder.build(*node_, place_, parent, &name_);
  builder.resolve(root);
  scene.endBuild();
  return root;
}

}  // namespace engine
