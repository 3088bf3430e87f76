#include "engine/content/json_template.h"

#include "engine/content/internal/object_builder.h"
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
  SceneObject* root = buildCopy(scene, parent);
  scene.endBuild();
  return root;
}

SceneObject* JsonTemplate::buildCopy(Scene& scene, SceneObject* parent) const {
  // The mark is off again before the build closes, so a component that makes
  // a copy of its own template as it wakes is not taken for a loop.
  struct Mark {
    bool& on;
    explicit Mark(bool& flag) : on(flag) { on = true; }
    ~Mark() { on = false; }
  } mark(building_);
  ObjectBuilder builder(library_, scene, doc_->file);
  SceneObject* root = builder.build(*node_, place_, parent, &name_);
  builder.resolve(root);
  built_ = true;
  return root;
}

}  // namespace engine
