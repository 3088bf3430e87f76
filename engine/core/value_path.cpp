/*
 * Turns a text path into something that can be read, written or called. The walk splits the path
 * at `.`, `:` and `[` and moves a cursor between three states: the members of a class, a scene
 * object, or a value. A delimiter that does not suit the current state ends the walk with the
 * reason in `why`. resolveValue needs the walk to end on a value, while resolveMethod has it stop
 * before the last name and looks that up as an operation. The results hold raw pointers, so they
 * must not outlive what they point to.
 */
#include "engine/core/value_path.h"

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/core/value_text.h"

namespace engine {

std::string ValueRef::toText() const {
  if (address) return type->toText(address);
  return property->toText(owner);
}

bool ValueRef::fromText(std::string_view text, std::string& why) const {
  if (address) return type->fromText(address, text, why);
  return property->fromText(owner, text, why);
}

const void* ValueRef::read(std::shared_ptr<void>& holder) const {
  if (address) return address;
  holder = type->make();
  property->get(owner, holder.get());
  return holder.get();
}

bool MethodRef::call(std::string_view arg, std::optional<std::string>& result, std::string& why) const {
  std::shared_ptr<void> argValue;
  if (method->arg) {
    // The text is parsed before the call, so an argument that does not fit never runs the
    // operation.
    argValue = method->arg->make();
    if (!method->arg->fromText(argValue.get(), arg, why)) return false;
  } else if (!ValueText::trim(arg).empty()) {
    why = method->name + " takes no argument";
    return false;
  }
  std::shared_ptr<void> out = method->result ? method->result->make() : nullptr;
  method->call(owner, argValue.get(), out.get());
  result.reset();
  if (method->result) result = method->result->toText(out.get());
  return true;
}

namespace {

// Where the walk along a path stands.
struct Cursor {
  // Only the members of the current kind count; a step may leave those of an earlier kind in
  // place, so check `kind` before reading them.
  enum Kind { Members, Object, Value } kind = Members;
  const TypeInfo* info = nullptr;  // Members: the class whose fields come next
  void* owner = nullptr;
  SceneObject* object = nullptr;  // Object
  ValueRef value;                 // Value
  std::string where;              // the path so far, for messages
};

bool isDelimiter(char c) { return c == '.' || c == ':' || c == '['; }

std::string_view takeName(std::string_view& rest) {
  size_t n = 0;
  while (n < rest.size() && !isDelimiter(rest[n])) ++n;
  std::string_view name = rest.substr(0, n);
  rest.remove_prefix(n);
  return name;
}

bool enterComponent(Cursor& cur, Component* c, std::string& why) {
  if (!c) {
    why = cur.where + " is none";
    return false;
  }
  const TypeInfo* info = c->typeInfo();
  if (!info || !info->fromComponent) {
    why = cur.where + " is a component of an unregistered class";
    return false;
  }
  cur.kind = Cursor::Members;
  cur.info = info;
  cur.owner = info->fromComponent(c);
  return true;
}

bool enterObjectMember(Cursor& cur, std::string_view typeName, std::string& why) {
  SceneObject* o = cur.object;
  const TypeRegistry& reg = TypeRegistry::global();
  // These two names are tested first, then components, and the object's own properties last, so a
  // component type hides a property of the same name.
  if (typeName == "Transform") {
    cur = {Cursor::Members, reg.find(typeid(Transform)), &o->transform(), nullptr, {}, cur.where};
  } else if (typeName == "SceneObject") {
    cur = {Cursor::Members, reg.find(typeid(SceneObject)), o, nullptr, {}, cur.where};
  } else if (Component* c = o->getComponent(typeName)) {
    return enterComponent(cur, c, why);
  } else if (const TypeInfo* objectInfo = reg.find(typeid(SceneObject)); objectInfo && objectInfo->field(typeName)) {
    // Shorthand for the object's own properties: "Panel:active".
    const FieldInfo* f = objectInfo->field(typeName);
    cur.kind = Cursor::Value;
    cur.value = {f->type, f->address ? f->address(o) : nullptr, f->address ? nullptr : f, o};
    return true;
  } else {
    why = o->path() + " has no component " + std::string(typeName);
    return false;
  }
  if (!cur.info) {
    why = std::string(typeName) + " is not registered";
    return false;
  }
  return true;
}

bool enterField(Cursor& cur, const FieldInfo* f, void* owner) {
  cur.kind = Cursor::Value;
  // Stores one of two routes: a plain field keeps the address of its storage and no property,
  // while a property keeps its FieldInfo and owner, so that reads and writes go through the getter
  // and setter. ValueRef picks the route by testing `address`.
  cur.value = {f->type, f->address ? f->address(owner) : nullptr, f->address ? nullptr : f, owner};
  return true;
}

// A record or a component reference, opened so that its fields come next.
bool toMembers(Cursor& cur, std::string& why) {
  const TypeDesc* t = cur.value.type;
  if (t->kind == ValueKind::Record) {
    const TypeInfo* info = t->info ? t->info() : nullptr;
    // A record behind a getter has no address, so its fields cannot be reached.
    if (!info || !cur.value.address) {
      why = cur.where + " cannot be entered";
      return false;
    }
    cur.kind = Cursor::Members;
    cur.info = info;
    cur.owner = cur.value.address;
    return true;
  }
  if (t->kind == ValueKind::ComponentRef) {
    std::shared_ptr<void> holder;
    // `holder` keeps a property's temporary alive while the component pointer is taken from it.
    return enterComponent(cur, t->getComponent(cur.value.read(holder)), why);
  }
  why = cur.where + " has no fields";
  return false;
}

// One step of the walk: `.name`, `:Type` or `[i]`.
bool step(Cursor& cur, char delimiter, std::string_view name, std::string& why) {
  if (cur.kind == Cursor::Object) {
    if (delimiter != ':') {
      why = "after the object " + cur.where + " comes :Component";
      return false;
    }
    return enterObjectMember(cur, name, why);
  }
  if (cur.kind == Cursor::Members) {
    if (delimiter != '.') {
      why = "after " + cur.where + " comes .field";
      return false;
    }
    // The lookup moves this copy to the class that declares the field; `cur.owner` must keep
    // matching `cur.info`.
    void* owner = cur.owner;
    const FieldInfo* f = cur.info->field(name, owner);
    if (!f) {
      why = cur.info->name + " has no field " + std::string(name);
      return false;
    }
    // Static fields need no instance, so a null owner is an error only for the others.
    if (!f->isStatic && !owner) {
      why = cur.info->name + " has no instance in this scene";
      return false;
    }
    return enterField(cur, f, owner);
  }
  // A value: go into it.
  const TypeDesc* t = cur.value.type;
  std::shared_ptr<void> holder;
  if (delimiter == '[') {
    if (t->kind != ValueKind::Array || !cur.value.address) {
      why = cur.where + " is not an array";
      return false;
    }
    // With 3 elements, "2" gives the last one and "3" fails the length check; text that does not
    // parse gets the same message.
    auto index = ValueText::parseInt(name, 0, INT64_MAX);
    const size_t n = t->size(cur.value.address);
    if (!index || static_cast<size_t>(*index) >= n) {
      why =
          "index " + std::string(name) + " is out of range for " + cur.where + " (" + std::to_string(n) + " elements)";
      return false;
    }
    cur.value = {t->element, t->at(cur.value.address, static_cast<size_t>(*index)), nullptr, nullptr};
    return true;
  }
  if (delimiter == '.') {
    // Opening the value switches the cursor to Members, so the repeated step takes the field
    // branch and the recursion ends there.
    if (!toMembers(cur, why)) return false;
    return step(cur, '.', name, why);
  }
  // A component reference leads to its object here, which lets a path go on to another component
  // of that object.
  if (delimiter == ':' && (t->kind == ValueKind::ObjectRef || t->kind == ValueKind::ComponentRef)) {
    SceneObject* o = t->getObject(cur.value.read(holder));
    if (!o) {
      why = cur.where + " is none";
      return false;
    }
    cur.kind = Cursor::Object;
    cur.object = o;
    return step(cur, ':', name, why);
  }
  why = "cannot go into " + cur.where + " with " + std::string(1, delimiter) + std::string(name);
  return false;
}

// Walks everything but the last `.name`, which the caller resolves as a
// field or an operation. `last` receives that name (empty when the path ends
// otherwise).
bool walk(std::string_view path, Scene* scene, Cursor& cur, std::string_view* last, std::string& why) {
  std::string_view rest = path;
  const std::string_view head = takeName(rest);
  if (head.empty()) {
    why = "empty path";
    return false;
  }
  cur.where = std::string(head);
  // The character after the head decides its meaning: "Data._Multiplier" starts at a class, while
  // "Player/PlayerRotation:Transform.position" starts at an object, because `/` is no delimiter
  // and stays in the head. A class without an instance starts with a null owner, which still
  // serves its static members.
  if (!rest.empty() && rest.front() == '.') {
    const TypeInfo* info = TypeRegistry::global().find(head);
    if (!info) {
      why = "no class named " + std::string(head);
      return false;
    }
    cur.kind = Cursor::Members;
    cur.info = info;
    cur.owner = info->instance ? info->instance() : nullptr;
  } else {
    SceneObject* o = scene ? scene->findPath(head) : nullptr;
    if (!o) {
      why = "no object at " + std::string(head);
      return false;
    }
    cur.kind = Cursor::Object;
    cur.object = o;
  }
  while (!rest.empty()) {
    const char delimiter = rest.front();
    rest.remove_prefix(1);
    std::string_view name;
    if (delimiter == '[') {
      const size_t close = rest.find(']');
      if (close == std::string_view::npos) {
        why = "missing ] in " + std::string(path);
        return false;
      }
      name = rest.substr(0, close);
      rest.remove_prefix(close + 1);
    } else {
      name = takeName(rest);
    }
    if (name.empty()) {
      why = "missing name after " + cur.where;
      return false;
    }
    // For an operation, the last name must not be looked up as a field. A value before it is
    // opened first, so the caller finds `cur.info` set whenever `last` is filled.
    if (last && rest.empty() && delimiter == '.') {
      if (cur.kind == Cursor::Value && !toMembers(cur, why)) return false;
      if (cur.kind == Cursor::Members) {
        *last = name;
        return true;
      }
    }
    if (!step(cur, delimiter, name, why)) return false;
    // Extended only after the step succeeds, so messages name the last place that was reached.
    cur.where.push_back(delimiter);
    cur.where.append(name);
    if (delimiter == '[') cur.where.push_back(']');
  }
  return true;
}

}  // namespace

std::optional<ValueRef> ValuePath::resolveValue(std::string_view path, Scene* scene, std::string& why) {
  Cursor cur;
  if (!walk(path, scene, cur, nullptr, why)) return std::nullopt;
  if (cur.kind != Cursor::Value) {
    why = std::string(path) + " names no value";
    return std::nullopt;
  }
  return cur.value;
}

std::optional<MethodRef> ValuePath::resolveMethod(std::string_view path, Scene* scene, std::string& why) {
  Cursor cur;
  std::string_view last;
  if (!walk(path, scene, cur, &last, why)) return std::nullopt;
  // Empty when the path is a bare object or ends in `:Type` or `[i]`; `cur.info` may be null then,
  // so this test comes before its use.
  if (last.empty()) {
    why = std::string(path) + " names no operation";
    return std::nullopt;
  }
  void* owner = cur.owner;
  const MethodInfo* m = cur.info->method(last, owner);
  if (!m) {
    why = cur.info->name + " has no operation " + std::string(last);
    return std::nullopt;
  }
  if (!m->isStatic && !owner) {
    why = cur.info->name + " has no instance in this scene";
    return std::nullopt;
  }
  return MethodRef{m, owner};
}

std::optional<ValuePath::Binding> ValuePath::parseBinding(std::string_view text, std::string& why) {
  text = ValueText::trim(text);
  const size_t open = text.find('(');
  if (open == std::string_view::npos) {
    if (text.empty()) why = "an empty binding";
    if (text.empty()) return std::nullopt;
    return Binding{std::string(text), {}};
  }
  if (text.back() != ')' || open == 0) {
    why = "a binding is Class.operation or Class.operation(argument), not \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  // For "PowerUpController.btnBuy(2)", `open` is 24 and the size 27, so the argument is 27 - 24 -
  // 2 = 1 character from position 25: "2". The split is at the first parenthesis, so later ones
  // belong to the argument, and "()" gives the same empty argument as no parentheses.
  return Binding{std::string(ValueText::trim(text.substr(0, open))),
                 std::string(ValueText::trim(text.substr(open + 1, text.size() - open - 2)))};
}

}  // namespace engine
