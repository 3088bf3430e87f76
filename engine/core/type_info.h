#pragma once
// The reflection registry's records: how a value of a C++ type is read and
// written (TypeDesc), and which fields and operations a registered class has
// (TypeInfo). One registry serves the content loader, the buttons of the user
// interface, the console and the replay and autopilot tools.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class Template;
struct TypeInfo;

enum class ValueKind { Bool, Int, Float, Text, Vector, Enum, Record, ObjectRef, ComponentRef, TemplateRef, Array };

struct TypeDesc {
  ValueKind kind = ValueKind::Int;
  std::string name;
  // A fresh default value (for properties and call arguments).
  std::function<std::shared_ptr<void>()> make;
  // Text as the console prints it and reads it back.
  std::function<std::string(const void*)> toText;
  // False, with the reason in `why`, when the text is not a value of this type.
  // References are not parsed from text: their users resolve a path first.
  std::function<bool(void*, std::string_view, std::string& why)> fromText;

  // Arrays: element type, length, element address; resize is false for fixed lengths.
  const TypeDesc* element = nullptr;
  std::function<size_t(const void*)> size;
  std::function<void*(void*, size_t)> at;
  std::function<bool(void*, size_t)> resize;

  // Records and component references: the registered class behind them.
  std::function<const TypeInfo*()> info;

  // References.
  std::function<SceneObject*(const void*)> getObject;
  std::function<Component*(const void*)> getComponent;
  // An object reference takes the object; a component reference takes the
  // object's component of its class and is false when there is none.
  std::function<bool(void*, SceneObject*)> setObject;
  std::function<const Template*(const void*)> getTemplate;
  std::function<void(void*, const Template*)> setTemplate;
};

struct FieldInfo {
  std::string name;
  const TypeDesc* type = nullptr;
  bool isStatic = false;
  // A plain field has an address; a property has a getter and maybe a setter.
  std::function<void*(void* owner)> address;
  std::function<void(void* owner, void* out)> get;
  std::function<void(void* owner, const void* in)> set;

  bool writable() const { return static_cast<bool>(address) || static_cast<bool>(set); }
  // The field as text, and set from text (false with the reason when the
  // text does not fit or the field is read-only).
  std::string toText(void* owner) const;
  bool fromText(void* owner, std::string_view text, std::string& why) const;
};

struct MethodInfo {
  std::string name;
  const TypeDesc* arg = nullptr;     // null: takes nothing
  const TypeDesc* result = nullptr;  // null: returns nothing
  bool isStatic = false;
  std::function<void(void* owner, const void* arg, void* result)> call;
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int64_t>> values;
  const std::string* nameOf(int64_t v) const;
  const int64_t* valueOf(std::string_view name) const;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  const TypeInfo* base = nullptr;
  // Turns a pointer to this class into a pointer to its base class.
  std::function<void*(void*)> toBase;

  bool isComponent = false;
  std::function<std::unique_ptr<Component>()> create;
  uint32_t hooks = 0;
  // A component of this class, as a pointer to this class.
  std::function<void*(Component*)> fromComponent;
  std::function<bool(const Component*)> isInstance;
  // The object the class publishes in its `instance`, if it has one.
  std::function<void*()> instance;

  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Fields known only at run time, by the object that has them (an
  // animator's parameters come from its controller): asked, with an owner of
  // this class, for a name no registered field of the class has. Gives a
  // field that lives as long as the owner, and may move `owner` to what the
  // field reads; null when there is none.
  std::function<const FieldInfo*(std::string_view name, void*& owner)> dynamicField;

  // Looks in this class, then its bases; `owner` is moved to the class that
  // declares the member. With an owner, a class's dynamic fields are asked
  // after its registered ones.
  const FieldInfo* field(std::string_view name, void*& owner) const;
  const FieldInfo* field(std::string_view name) const;
  const MethodInfo* method(std::string_view name, void*& owner) const;
  const MethodInfo* method(std::string_view name) const;
  bool isA(std::string_view typeName) const;
};

}  // namespace engine
