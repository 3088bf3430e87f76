/*
 * Reduces a scene and the registered static fields to 64-bit hashes. of folds everything into one
 * number, while parts gives separate hashes for objects and static fields; both go through the
 * same helpers, so they read the same state. The result depends on the order of roots, children,
 * components and registry names, which must therefore agree between the runs compared.
 */
#include "engine/platform/state_hash.h"

#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

// FNV-1a, 64 bits: simple, and the same on every platform.
class Hasher {
public:
  // The closing zero byte marks where a text ends: "ab" then "c" hashes differently from "a" then
  // "bc".
  void add(std::string_view text) {
    for (unsigned char c : text) {
      h_ ^= c;
      h_ *= 1099511628211ull;
    }
    add('\0');
  }
  void add(char c) {
    h_ ^= static_cast<unsigned char>(c);
    h_ *= 1099511628211ull;
  }
  uint64_t value() const { return h_; }

private:
  uint64_t h_ = 1469598103934665603ull;
};

void addFields(Hasher& h, const TypeInfo* info, void* owner) {
  for (const TypeInfo* t = info; t; t = t->base) {
    for (const FieldInfo& f : t->fields) {
      if (f.isStatic) continue;
      h.add(f.name);
      h.add(f.toText(owner));
    }
    // Each base's fields expect a pointer to that base, which need not share the derived object's
    // address, so owner is converted as the walk climbs.
    if (t->base) owner = t->toBase(owner);
  }
}

void addOwnState(Hasher& h, const SceneObject& o) {
  h.add(o.name());
  h.add(o.activeSelf() ? '1' : '0');
  const Transform& t = o.transform();
  const Vec3 p = t.position();
  const Quat q = t.rotation();
  // Raw bytes make the comparison exact: a change in the last bit shows, and so does 0.0 against
  // -0.0.
  for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
    h.add(std::string_view(reinterpret_cast<const char*>(&v), sizeof v));
  for (const auto& c : o.components()) {
    h.add(c->enabled() ? 'e' : 'd');
    const TypeInfo* info = c->typeInfo();
    // A component without type information still counts through its enabled flag.
    if (!info || !info->fromComponent) continue;
    h.add(info->name);
    addFields(h, info, info->fromComponent(c.get()));
  }
}

void addObject(Hasher& h, const SceneObject& o) {
  addOwnState(h, o);
  for (const SceneObject* child : o.children()) addObject(h, *child);
}

// With kPartDepth at 2, roots (depth 0) and their children (depth 1) get pieces for their own
// state; an object at depth 2 gets one piece for its whole subtree.
void addParts(std::vector<StateHash::Part>& parts, const SceneObject& o, int depth) {
  Hasher h;
  if (depth < StateHash::kPartDepth) {
    addOwnState(h, o);
    // The children's pieces follow; their names (and order) are in this one.
    for (const SceneObject* child : o.children()) h.add(child->name());
    parts.push_back({o.path(), h.value()});
    for (const SceneObject* child : o.children()) addParts(parts, *child, depth + 1);
    return;
  }
  addObject(h, o);
  parts.push_back({o.path(), h.value()});
}

template <class Visit>
void forEachStatic(Visit&& visit) {
  for (const std::string& name : TypeRegistry::global().names()) {
    const TypeInfo* info = TypeRegistry::global().find(name);
    for (const FieldInfo& f : info->fields)
      if (f.isStatic) visit(name + "." + f.name, f.toText(nullptr));
  }
}

}  // namespace

uint64_t StateHash::of(const Scene* scene) {
  Hasher h;
  if (scene)
    for (const SceneObject* root : scene->roots()) addObject(h, *root);
  forEachStatic([&h](const std::string& field, const std::string& value) {
    h.add(field);
    h.add(value);
  });
  return h.value();
}

std::vector<StateHash::Part> StateHash::parts(const Scene* scene) {
  std::vector<Part> parts;
  if (scene)
    for (const SceneObject* root : scene->roots()) addParts(parts, *root, 0);
  // Siblings of one name are told apart by their place among their namesakes.
  std::unordered_map<std::string, int> seen;
  // A second Canvas/Item becomes "Canvas/Item (2)", so that a map keyed by name keeps the two
  // apart.
  for (Part& part : parts)
    if (const int n = ++seen[part.name]; n > 1) part.name += " (" + std::to_string(n) + ")";
  forEachStatic([&parts](const std::string& field, const std::string& value) {
    Hasher h;
    h.add(value);
    parts.push_back({field, h.value()});
  });
  return parts;
}

std::string StateHash::text(const Scene* scene) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(of(scene)));
  return digits;
}

}  // namespace engine
