/*
 * Builds a TypeDesc for a type: a kind, a name and callbacks that work on values through untyped
 * pointers. build picks one of the set functions by the shape of the type, and typeDescOf keeps
 * the result for the rest of the program. Scalars, enums and layer masks are read from text;
 * references are set through an object, arrays by element and records by field, so their fromText
 * just fills in why and returns false. Type and enum records are looked up in the registry when a
 * callback runs, so they may be registered after the description is built.
 */
#pragma once
// typeDescOf<T>(): how the registry reads, writes and walks a value of type T.
// Built once per type, on first use.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/type_info.h"
#include "engine/core/type_registry.h"
#include "engine/core/value_text.h"

namespace engine {

// Declared ahead because setArray asks for the description of its element type.
template <class T>
const TypeDesc& typeDescOf();

namespace reflect_detail {

// Tells build which types are vectors, whatever their allocator, and gives their element type.
template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {
  using Element = T;
};

std::string formatRecord(const TypeInfo* info, void* value);
std::string formatArray(const TypeDesc& desc, const void* value);
std::string objectText(const SceneObject* o);

// The cast is unchecked: p must point to a live T, the same type the description was built for.
template <class T>
T& as(void* p) {
  return *static_cast<T*>(p);
}
template <class T>
const T& as(const void* p) {
  return *static_cast<const T*>(p);
}

// Fills in the types whose whole value fits in one piece of text. Their fromText writes the value
// when parsing succeeds; on failure it leaves the value as it was, explains in why and returns
// false.
template <class T>
void setScalar(TypeDesc& d) {
  d.make = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
  // Tested before the integers because bool counts as an integral type too and would be read and
  // shown as a number.
  if constexpr (std::is_same_v<T, bool>) {
    d.kind = ValueKind::Bool;
    d.name = "bool";
    d.toText = [](const void* v) { return ValueText::formatBool(as<bool>(v)); };
    d.fromText = [](void* v, std::string_view s, std::string& why) {
      auto b = ValueText::parseBool(s);
      if (!b) why = "expected True or False, got \"" + std::string(s) + "\"";
      if (b) as<bool>(v) = *b;
      return b.has_value();
    };
  } else if constexpr (std::is_integral_v<T>) {
    d.kind = ValueKind::Int;
    // The name comes from the width and sign, so a 4-byte signed type is "int32" and a 1-byte
    // unsigned one "uint8".
    d.name = std::is_signed_v<T> ? "int" + std::to_string(8 * sizeof(T)) : "uint" + std::to_string(8 * sizeof(T));
    d.toText = [](const void* v) { return std::to_string(as<T>(v)); };
    d.fromText = [](void* v, std::string_view s, std::string& why) {
      constexpr int64_t lo = static_cast<int64_t>(std::numeric_limits<T>::min());
      // The parsed number travels as an int64_t, so an unsigned 64-bit type takes text up to the
      // int64_t maximum. Narrower types use their own limits: for uint8_t the range is 0 to 255,
      // and 256 is refused, not wrapped to 0.
      constexpr int64_t hi = sizeof(T) >= 8 && !std::is_signed_v<T>
                                 ? std::numeric_limits<int64_t>::max()
                                 : static_cast<int64_t>(std::numeric_limits<T>::max());
      auto n = ValueText::parseInt(s, lo, hi);
      if (!n)
        why = "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got \"" +
              std::string(s) + "\"";
      if (n) as<T>(v) = static_cast<T>(*n);
      return n.has_value();
    };
  } else if constexpr (std::is_floating_point_v<T>) {
    d.kind = ValueKind::Float;
    d.name = std::is_same_v<T, float> ? "float" : "double";
    d.toText = [](const void* v) {
      return ValueText::formatFloat(static_cast<double>(as<T>(v)), std::is_same_v<T, double>);
    };
    d.fromText = [](void* v, std::string_view s, std::string& why) {
      auto f = ValueText::parseFloat(s);
      if (!f) {
        why = "expected a number, got \"" + std::string(s) + "\"";
        return false;
      }
      // Beyond the type's range the value would turn into infinity (or worse:
      // the conversion is undefined), never a number the game can use.
      if (std::abs(*f) > static_cast<double>(std::numeric_limits<T>::max())) {
        why = std::string("expected a number that fits a ") + (std::is_same_v<T, float> ? "float" : "double") +
              ", got \"" + std::string(s) + "\"";
        return false;
      }
      as<T>(v) = static_cast<T>(*f);
      return true;
    };
  } else if constexpr (std::is_same_v<T, std::string>) {
    d.kind = ValueKind::Text;
    d.name = "text";
    d.toText = [](const void* v) { return as<std::string>(v); };
    d.fromText = [](void* v, std::string_view s, std::string&) {
      as<std::string>(v) = std::string(s);
      return true;
    };
  } else if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, Vec2> || std::is_same_v<T, Quat>) {
    d.kind = ValueKind::Vector;
    if constexpr (std::is_same_v<T, Vec3>) {
      d.name = "Vec3";
      d.toText = [](const void* v) { return ValueText::formatVec3(as<Vec3>(v)); };
    } else if constexpr (std::is_same_v<T, Vec2>) {
      d.name = "Vec2";
      d.toText = [](const void* v) { return ValueText::formatVec2(as<Vec2>(v)); };
    } else {
      d.name = "Quat";
      d.toText = [](const void* v) { return ValueText::formatQuat(as<Quat>(v)); };
    }
    // One body serves the three vector types; T picks the parser, and the hint in why has the same
    // three-number form for each.
    d.fromText = [](void* v, std::string_view s, std::string& why) {
      std::optional<T> parsed;
      if constexpr (std::is_same_v<T, Vec3>) parsed = ValueText::parseVec3(s);
      else if constexpr (std::is_same_v<T, Vec2>) parsed = ValueText::parseVec2(s);
      else parsed = ValueText::parseQuat(s);
      if (!parsed) why = "expected a vector like (1, 2, 3), got \"" + std::string(s) + "\"";
      if (parsed) as<T>(v) = *parsed;
      return parsed.has_value();
    };
  }
}

// An enum shows its registered name, or its number when the enum or that value has none. The
// registry is asked on each call, so names registered later still appear.
template <class E>
void setEnum(TypeDesc& d) {
  d.kind = ValueKind::Enum;
  d.make = [] { return std::shared_ptr<void>(std::make_shared<E>()); };
  d.name = "enum";
  d.toText = [](const void* v) {
    const auto n = static_cast<int64_t>(as<E>(v));
    const EnumInfo* e = TypeRegistry::global().findEnum(typeid(E));
    const std::string* name = e ? e->nameOf(n) : nullptr;
    return name ? *name : std::to_string(n);
  };
  d.fromText = [](void* v, std::string_view s, std::string& why) {
    const EnumInfo* e = TypeRegistry::global().findEnum(typeid(E));
    s = ValueText::trim(s);
    if (e)
      if (const int64_t* n = e->valueOf(s)) {
        as<E>(v) = static_cast<E>(*n);
        return true;
      }
    using U = std::underlying_type_t<E>;
    // Numbers are accepted as well, within the underlying type's range and not just the named
    // values, so the number toText shows for an unnamed value can be typed back.
    if (auto n = ValueText::parseInt(s, std::numeric_limits<U>::min(), std::numeric_limits<U>::max())) {
      as<E>(v) = static_cast<E>(*n);
      return true;
    }
    // Lists the choices when the enum is registered, as in "Blue" is not a value of Color (Red,
    // Green).
    why = "\"" + std::string(s) + "\" is not a value of " + (e ? e->name : std::string("this enumeration"));
    if (e) {
      why += " (";
      for (size_t i = 0; i < e->values.size(); ++i) why += (i ? ", " : "") + e->values[i].first;
      why += ")";
    }
    return false;
  };
}

// P is the pointer type itself, and a value is the pointer, not what it points to. make therefore
// gives a null reference, and setting one changes where it points without touching the object.
template <class P>
void setReference(TypeDesc& d) {
  d.make = [] { return std::shared_ptr<void>(std::make_shared<P>(nullptr)); };
  d.fromText = [](void*, std::string_view, std::string& why) {
    why = "a reference is set by the path of an object";
    return false;
  };
  using T = std::remove_cv_t<std::remove_pointer_t<P>>;
  if constexpr (std::is_same_v<T, SceneObject>) {
    d.kind = ValueKind::ObjectRef;
    d.name = "object";
    d.getObject = [](const void* v) { return as<P>(v); };
    // A null object clears the reference and counts as success.
    d.setObject = [](void* v, SceneObject* o) {
      as<P>(v) = o;
      return true;
    };
    d.toText = [](const void* v) { return objectText(as<P>(v)); };
  } else if constexpr (std::is_same_v<T, Transform>) {
    // A transform is named by its object's path and shows as that object.
    d.kind = ValueKind::ObjectRef;
    d.name = "transform";
    d.getObject = [](const void* v) -> SceneObject* { return as<P>(v) ? &as<P>(v)->object() : nullptr; };
    d.setObject = [](void* v, SceneObject* o) {
      as<P>(v) = o ? &o->transform() : nullptr;
      return true;
    };
    d.toText = [](const void* v) { return objectText(as<P>(v) ? &as<P>(v)->object() : nullptr); };
  } else if constexpr (std::is_same_v<T, Template>) {
    d.kind = ValueKind::TemplateRef;
    d.name = "template";
    d.getTemplate = [](const void* v) { return as<P>(v); };
    d.setTemplate = [](void* v, const Template* t) { as<P>(v) = t; };
    d.toText = [](const void* v) { return as<P>(v) ? as<P>(v)->name() : std::string("none"); };
  } else {
    // Any other pointer type ends here, so what it points to has to derive from Component;
    // otherwise the conversions below do not compile.
    d.kind = ValueKind::ComponentRef;
    d.name = "component";
    // Asked for on use, so a class can hold a reference to a component type that is registered
    // after it.
    d.info = [] { return TypeRegistry::global().find(typeid(T)); };
    d.getComponent = [](const void* v) -> Component* { return as<P>(v); };
    d.getObject = [](const void* v) -> SceneObject* { return as<P>(v) ? &as<P>(v)->object() : nullptr; };
    d.setObject = [](void* v, SceneObject* o) {
      if (!o) {
        as<P>(v) = nullptr;
        return true;
      }
      // Takes the object's first component of this type. When there is none the reference becomes
      // null and the call returns false, so the former component is not kept after a failed set.
      T* c = o->getComponent<T>();
      as<P>(v) = c;
      return c != nullptr;
    };
    d.toText = [](const void* v) { return objectText(as<P>(v) ? &as<P>(v)->object() : nullptr); };
  }
}

// Serves vectors, std::array and built-in arrays alike through std::size and indexing. The
// element's description is built first and lends its name, so a vector of vectors of int32_t is
// called "int32[][]".
template <class A, class E>
void setArray(TypeDesc& d, bool resizable) {
  d.kind = ValueKind::Array;
  d.element = &typeDescOf<E>();
  d.name = d.element->name + "[]";
  d.make = [] { return std::shared_ptr<void>(std::make_shared<A>()); };
  d.size = [](const void* v) { return std::size(as<A>(v)); };
  // There is no bounds check, so i must be below size. The address points into the container, and
  // resizing a vector may leave it dangling.
  d.at = [](void* v, size_t i) -> void* { return &as<A>(v)[i]; };
  if (resizable)
    d.resize = [](void* v, size_t n) {
      // The lambda is compiled for fixed arrays too, which have no resize member, so the call
      // needs this compile-time test.
      if constexpr (IsStdVector<A>::value) as<A>(v).resize(n);
      // A fixed array accepts its own length and nothing else: with 3 elements, 3 succeeds and 4
      // is refused.
      return true;
    };
  else d.resize = [](void* v, size_t n) { return n == std::size(as<A>(v)); };
  // typeDescOf<A>() is called when the text is wanted, not now: its static is still being
  // initialized while this function runs, and entering it again would be undefined.
  d.toText = [](const void* v) { return formatArray(typeDescOf<A>(), v); };
  d.fromText = [](void*, std::string_view, std::string& why) {
    why = "set an array element by its index, as in field[0]";
    return false;
  };
}

// Has the Text kind because a mask is read and written as text, although it is stored as a
// LayerMask. parseMask receives why, so the reason for a refusal comes from there.
inline void setLayerMask(TypeDesc& d) {
  d.kind = ValueKind::Text;
  d.name = "layer mask";
  d.make = [] { return std::shared_ptr<void>(std::make_shared<LayerMask>()); };
  d.toText = [](const void* v) { return Layers::formatMask(as<LayerMask>(v)); };
  d.fromText = [](void* v, std::string_view s, std::string& why) {
    auto m = Layers::parseMask(s, why);
    if (m) as<LayerMask>(v) = *m;
    return m.has_value();
  };
}

template <class R>
void setRecord(TypeDesc& d) {
  d.kind = ValueKind::Record;
  d.name = "record";
  // A record without a default constructor gets no make, but can still be shown and walked in
  // place.
  if constexpr (std::is_default_constructible_v<R>)
    d.make = [] { return std::shared_ptr<void>(std::make_shared<R>()); };
  d.info = [] { return TypeRegistry::global().find(typeid(R)); };
  // formatRecord takes a null type and writes "{}" for it. The const_cast is there because the
  // walk through base classes hands on plain void pointers.
  d.toText = [](const void* v) { return formatRecord(TypeRegistry::global().find(typeid(R)), const_cast<void*>(v)); };
  d.fromText = [](void*, std::string_view, std::string& why) {
    why = "set a record's fields one by one, as in record.field";
    return false;
  };
}

// The first matching branch wins and the last takes what is left, so a new kind of value needs its
// own branch above setRecord. LayerMask has one for that reason: without it, it would be treated
// as a record and refuse text.
template <class T>
TypeDesc build() {
  TypeDesc d;
  if constexpr (std::is_enum_v<T>) {
    setEnum<T>(d);
  } else if constexpr (std::is_pointer_v<T>) {
    setReference<T>(d);
  } else if constexpr (IsStdVector<T>::value) {
    setArray<T, typename IsStdVector<T>::Element>(d, true);
  } else if constexpr (IsStdArray<T>::value) {
    setArray<T, typename IsStdArray<T>::Element>(d, false);
  } else if constexpr (std::is_array_v<T>) {
    setArray<T, std::remove_extent_t<T>>(d, false);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Vec3> ||
                       std::is_same_v<T, Vec2> || std::is_same_v<T, Quat>) {
    setScalar<T>(d);
  } else if constexpr (std::is_same_v<T, LayerMask>) {
    setLayerMask(d);
  } else {
    // A record's fields are not visited while its description is built, so a record holding a
    // vector of its own type does not recurse.
    setRecord<T>(d);
  }
  return d;
}

}  // namespace reflect_detail

template <class T>
const TypeDesc& typeDescOf() {
  // A local static is built on the first call, once even when threads race, and keeps its address,
  // so fields and arrays can hold plain pointers to it. const T and T share their content but have
  // separate descriptions, so compare kinds, not addresses.
  static const TypeDesc desc = reflect_detail::build<std::remove_cv_t<T>>();
  return desc;
}

}  // namespace engine
