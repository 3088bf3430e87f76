/*
 * Fills a TypeInfo with callbacks that reach into a C through untyped pointers, so that callers
 * can read fields and run operations without knowing the class. TypeRegistry::add inserts the
 * record and returns a builder pointing at it; each registering call writes to that record at once
 * and returns the builder, so a chain needs no closing call. The callbacks cast void* straight
 * back to C*, so an owner passed to them must be the address of the C itself, not of one of its
 * bases.
 */
#pragma once
// Registers the fields and operations of class C under their given names:
//
//   TypeRegistry::global().add<GameController>("GameController")
//       .instance(&GameController::instance)
//       .field("_distanceNoti", &GameController::_distanceNoti)
//       .method("StartGame", &GameController::StartGame);
//
// Operations take zero or one argument and may return a value.
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/core/type_desc_of.h"

namespace engine {

template <class C>
class TypeBuilder {
public:
  explicit TypeBuilder(TypeInfo& info) : info_(&info) {
    if constexpr (std::is_base_of_v<Component, C>) {
      info.isComponent = true;
      // Goes through C* because a C may start at another address than its Component part, and the
      // field callbacks expect the C's.
      info.fromComponent = [](Component* c) -> void* { return static_cast<C*>(c); };
      info.isInstance = [](const Component* c) { return dynamic_cast<const C*>(c) != nullptr; };
      // An abstract class, or one without a default constructor, gets no create and no hooks here,
      // but can still be recognized and described.
      if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
        info.hooks = Component::hooksOf<C>();
      }
    }
  }

  TypeInfo& info() const { return *info_; }

  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, C>);
    // Looked up now and not on use, so B has to be registered before this call.
    info_->base = TypeRegistry::global().find(typeid(B));
    // The step through C* shifts the address when B does not lie at the start of C.
    info_->toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<C*>(p)); };
    return *this;
  }

  // The class's published `instance` (a static pointer).
  template <class P>
  TypeBuilder& instance(P* slot) {
    // Keeps the slot's address and reads it at each call, so an instance published or replaced
    // after registration is seen; a null pointer in the slot comes back as null.
    info_->instance = [slot]() -> void* { return static_cast<C*>(*slot); };
    return *this;
  }

  template <class T>
  TypeBuilder& field(std::string name, T C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = &typeDescOf<T>();
    f.address = [member](void* owner) -> void* { return &(static_cast<C*>(owner)->*member); };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  template <class T>
  TypeBuilder& field(std::string name, T* staticField) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = &typeDescOf<T>();
    f.isStatic = true;
    // The class has one such value, so the owner is ignored.
    f.address = [staticField](void*) -> void* { return staticField; };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  // A value behind a getter and an optional setter, given as callables taking C&.
  template <class Get, class Set = std::nullptr_t>
  TypeBuilder& property(std::string name, Get get, Set set = nullptr) {
    using T = std::decay_t<std::invoke_result_t<Get, C&>>;
    FieldInfo f;
    f.name = std::move(name);
    f.type = &typeDescOf<T>();
    // Assigns to out, which must therefore already hold a T, such as one from the description's
    // make. What arrives there is a copy: changing it does not change the object, which takes the
    // setter.
    f.get = [get](void* owner, void* out) { *static_cast<T*>(out) = get(*static_cast<C*>(owner)); };
    // Without a setter the property gets no set callback.
    if constexpr (!std::is_same_v<Set, std::nullptr_t>)
      f.set = [set](void* owner, const void* in) { set(*static_cast<C*>(owner), *static_cast<const T*>(in)); };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& method(std::string name, R (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "operations take zero or one argument");
    addMethod<R, A...>(std::move(name), false, [fn](void* owner, auto&&... a) {
      return (static_cast<C*>(owner)->*fn)(std::forward<decltype(a)>(a)...);
    });
    return *this;
  }

  // A pointer to a const member function is a different type, which the overload above does not
  // match.
  template <class R, class... A>
  TypeBuilder& method(std::string name, R (C::*fn)(A...) const) {
    static_assert(sizeof...(A) <= 1, "operations take zero or one argument");
    addMethod<R, A...>(std::move(name), false, [fn](void* owner, auto&&... a) {
      return (static_cast<const C*>(owner)->*fn)(std::forward<decltype(a)>(a)...);
    });
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& method(std::string name, R (*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "operations take zero or one argument");
    addMethod<R, A...>(std::move(name), true, [fn](void*, auto&&... a) { return fn(std::forward<decltype(a)>(a)...); });
    return *this;
  }

private:
  // Brings an operation into one untyped form. The result pointer must lead to a live object of
  // the decayed return type, since it is assigned to: an operation returning `const std::string&`
  // has its text copied into a std::string.
  template <class R, class... A, class Invoke>
  void addMethod(std::string name, bool isStatic, Invoke invoke) {
    MethodInfo m;
    m.name = std::move(name);
    m.isStatic = isStatic;
    if constexpr (!std::is_void_v<R>) m.result = &typeDescOf<std::decay_t<R>>();
    if constexpr (sizeof...(A) == 1) {
      // A text argument may be taken as a view; it is held as a string.
      using Declared = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
      using Arg = std::conditional_t<std::is_same_v<Declared, std::string_view>, std::string, Declared>;
      // For a std::string_view parameter this describes a std::string. The view the operation
      // receives looks into that string, so it must not be kept beyond the argument's life.
      m.arg = &typeDescOf<Arg>();
      m.call = [invoke](void* owner, const void* arg, void* result) {
        const Arg& a = *static_cast<const Arg*>(arg);
        if constexpr (std::is_void_v<R>) {
          invoke(owner, a);
          (void)result;
        } else {
          *static_cast<std::decay_t<R>*>(result) = invoke(owner, a);
        }
      };
    } else {
      // With no parameter m.arg is not set, and the argument pointer is ignored.
      m.call = [invoke](void* owner, const void*, void* result) {
        if constexpr (std::is_void_v<R>) {
          invoke(owner);
          (void)result;
        } else {
          *static_cast<std::decay_t<R>*>(result) = invoke(owner);
        }
      };
    }
    info_->methods.push_back(std::move(m));
  }

  TypeInfo* info_;
};

template <class C>
TypeBuilder<C> TypeRegistry::add(std::string name) {
  // The builder holds the address of the inserted record, which has to stay put while calls are
  // chained.
  return TypeBuilder<C>(insert(std::move(name), typeid(C)));
}

}  // namespace engine
