#pragma once
// Resolves the text paths that the console, the buttons and the tools use to
// reach a value or an operation:
//
//   Data._Multiplier                      a static field of a registered class
//   GameController._GameState._IsDie      a field of the class's `instance`, then into a record
//   Player/PlayerRotation:Transform.position   an object path, a component type, a field
//   PanelMainController._lbScore.text     through a component reference
//   PatchesRandomizer.goCurrentPatch:MapScripts.Index   through an object reference
//   Data._ActivePowerUp[2]                an array element
//
// Operations resolve the same way (`PowerUpController.btnBuy`).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/type_info.h"

namespace engine {

class Scene;

// A value found by a path: either storage with an address, or a property
// reached through its owner.
struct ValueRef {
  const TypeDesc* type = nullptr;
  void* address = nullptr;
  const FieldInfo* property = nullptr;
  void* owner = nullptr;

  std::string toText() const;
  bool fromText(std::string_view text, std::string& why) const;
  // Reads the value into a temporary when it is a property; the pointer is
  // valid while `holder` lives.
  const void* read(std::shared_ptr<void>& holder) const;
};

struct MethodRef {
  const MethodInfo* method = nullptr;
  void* owner = nullptr;
  // Calls with the argument given as text (empty for none); the result as
  // text, or nullopt for an operation that returns nothing. False with the
  // reason when the argument does not fit.
  bool call(std::string_view arg, std::optional<std::string>& result, std::string& why) const;
};

class ValuePath {
public:
  // `scene` may be null: then only class paths resolve.
  static std::optional<ValueRef> resolveValue(std::string_view path, Scene* scene, std::string& why);
  static std::optional<MethodRef> resolveMethod(std::string_view path, Scene* scene, std::string& why);

  // A button's binding, "GameController.StartGame" or
  // "PowerUpController.btnBuy(2)": the operation and its argument text.
  struct Binding {
    std::string path;
    std::string arg;
  };
  static std::optional<Binding> parseBinding(std::string_view text, std::string& why);
};

}  // namespace engine
