/*
 * Writes references, arrays and records as text for the descriptions built in the header. Arrays
 * and records call the toText of each element or field, so nested values are written by recursion.
 */
#include "engine/core/type_desc_of.h"

namespace engine::reflect_detail {

std::string objectText(const SceneObject* o) { return o ? o->path() : "none"; }

std::string formatArray(const TypeDesc& desc, const void* value) {
  std::string out = "[";
  const size_t n = desc.size(value);
  for (size_t i = 0; i < n; ++i) {
    if (i) out += ", ";
    out += desc.element->toText(desc.at(const_cast<void*>(value), i));
  }
  return out + "]";
}

std::string formatRecord(const TypeInfo* info, void* value) {
  if (!info) return "{}";
  std::string out = "{";
  bool first = true;
  for (const TypeInfo* t = info; t; t = t->base) {
    for (const FieldInfo& f : t->fields) {
      if (!first) out += ", ";
      first = false;
      out += f.name + " = " + f.toText(value);
    }
    // The base's fields expect the base's own address, so value is shifted before the walk moves
    // up; a class's own fields thus come before inherited ones.
    if (t->base) value = t->toBase(value);
  }
  return out + "}";
}

}  // namespace engine::reflect_detail
