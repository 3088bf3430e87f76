#pragma once
// Every registered class and enumeration, by C++ type and by name. Filled
// once at start by the engine's and the game's registration functions.
#include <deque>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/core/type_info.h"

namespace engine {

template <class C>
class TypeBuilder;

class TypeRegistry {
public:
  static TypeRegistry& global();

  // Starts (or, when called again, continues) the registration of class C.
  template <class C>
  TypeBuilder<C> add(std::string name);

  template <class E>
  void addEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    addEnum<E>(std::move(name), std::span<const std::pair<const char*, E>>(values.begin(), values.size()));
  }
  // The same from a table the game keeps for its own use too.
  template <class E>
  void addEnum(std::string name, std::span<const std::pair<const char*, E>> values);

  const TypeInfo* find(std::type_index type) const;
  const TypeInfo* find(std::string_view name) const;
  const EnumInfo* findEnum(std::type_index type) const;
  // Names of every class, sorted (for messages that list what exists).
  std::vector<std::string> names() const;

  TypeInfo& insert(std::string name, std::type_index type);

private:
  std::deque<TypeInfo> types_;  // stable addresses: descriptions keep pointers
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::deque<EnumInfo> enums_;
  std::unordered_map<std::type_index, EnumInfo*> enumsByType_;
};

template <class E>
void TypeRegistry::addEnum(std::string name, std::span<const std::pair<const char*, E>> values) {
  EnumInfo& e = enums_.emplace_back();
  e.name = std::move(name);
  for (const auto& [n, v] : values) e.values.emplace_back(n, static_cast<int64_t>(v));
  enumsByType_[typeid(E)] = &e;
}

}  // namespace engine
