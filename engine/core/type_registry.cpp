/*
 * Keeps one record for each registered class and finds it by C++ type or by name; lookups return
 * null for an unknown key.
 */
#include "engine/core/type_registry.h"

namespace engine {

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::insert(std::string name, std::type_index type) {
  // A type already present keeps its record and its first name; the name passed now is dropped, so
  // registration can continue on the same entry.
  if (auto it = byType_.find(type); it != byType_.end()) return *it->second;
  TypeInfo& info = types_.emplace_back();
  info.name = std::move(name);
  info.type = type;
  byType_[type] = &info;
  byName_[info.name] = &info;
  return info;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::findEnum(std::type_index type) const {
  auto it = enumsByType_.find(type);
  return it == enumsByType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [n, _] : byName_) out.push_back(n);
  return out;
}

}  // namespace engine
