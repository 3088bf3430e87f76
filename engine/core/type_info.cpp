/*
 * Reads and writes fields as text and finds members and enum entries by name. Field and method
 * lookups climb the chain of base classes and convert the caller's owner pointer at each level, so
 * a record that comes back belongs with the owner as the lookup left it. Enum lookups scan the
 * list in order, so the first match wins among duplicates.
 */
#include "engine/core/type_info.h"

namespace engine {

std::string FieldInfo::toText(void* owner) const {
  if (address) return type->toText(address(owner));
  std::shared_ptr<void> tmp = type->make();
  get(owner, tmp.get());
  return type->toText(tmp.get());
}

bool FieldInfo::fromText(void* owner, std::string_view text, std::string& why) const {
  if (address) return type->fromText(address(owner), text, why);
  if (!set) {
    why = "the field " + name + " cannot be set";
    return false;
  }
  // Parsing goes into a temporary first, so text that does not fit never reaches the setter.
  std::shared_ptr<void> tmp = type->make();
  if (!type->fromText(tmp.get(), text, why)) return false;
  set(owner, tmp.get());
  return true;
}

const std::string* EnumInfo::nameOf(int64_t v) const {
  for (const auto& [n, value] : values)
    if (value == v) return &n;
  return nullptr;
}

const int64_t* EnumInfo::valueOf(std::string_view n) const {
  for (const auto& [name, value] : values)
    if (name == n) return &value;
  return nullptr;
}

const FieldInfo* TypeInfo::field(std::string_view n, void*& owner) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const FieldInfo& f : t->fields)
      if (f.name == n) return &f;
    if (t->dynamicField && owner) {
      // The callback gets a copy, so a miss leaves `owner` fit for the base conversion below.
      void* fieldOwner = owner;
      if (const FieldInfo* f = t->dynamicField(n, fieldOwner)) {
        owner = fieldOwner;
        return f;
      }
    }
    if (t->base && owner) owner = t->toBase(owner);
  }
  return nullptr;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  void* none = nullptr;
  return field(n, none);
}

const MethodInfo* TypeInfo::method(std::string_view n, void*& owner) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const MethodInfo& m : t->methods)
      if (m.name == n) return &m;
    if (t->base && owner) owner = t->toBase(owner);
  }
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
  void* none = nullptr;
  return method(n, none);
}

bool TypeInfo::isA(std::string_view typeName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t->name == typeName) return true;
  return false;
}

}  // namespace engine
