/*
 * Carries out commands given as text: calling a method, setting a value, writing to the store and
 * loading a scene. Callers cut the text with firstWord and pass the pieces on; method and value
 * paths are resolved against the current scene at each call. Where a command returns false, the
 * reason is left in why.
 */
#include "engine/platform/internal/state_commands.h"

#include "engine/content/content_error.h"
#include "engine/core/value_path.h"
#include "engine/core/value_text.h"
#include "engine/platform/engine.h"
#include "engine/storage/key_value_store.h"

namespace engine {

// Returns a view into the caller's text, so that text must outlive it. From "  A/B   1 2" it
// returns "A/B" and leaves "1 2"; blank text gives an empty word and an empty rest.
std::string_view StateCommands::firstWord(std::string_view& s) {
  s = ValueText::trim(s);
  size_t n = 0;
  while (n < s.size() && s[n] != ' ' && s[n] != '\t') ++n;
  std::string_view word = s.substr(0, n);
  s = ValueText::trim(s.substr(n));
  return word;
}

bool StateCommands::call(Engine& engine, std::string_view path, std::string_view arg,
                         std::optional<std::string>& result, std::string& why) {
  auto method = ValuePath::resolveMethod(path, engine.scene(), why);
  if (!method) return false;
  if (method->call(arg, result, why)) return true;
  why = std::string(path) + ": " + why;
  return false;
}

bool StateCommands::set(Engine& engine, std::string_view path, std::string_view value, std::string& why) {
  // The scale belongs to the engine's time and not to the scene, so it is handled before the path
  // lookup.
  if (path == "time.scale") {
    auto s = ValueText::parseFloat(value);
    if (!s || *s < 0) {
      why = "time.scale needs a number of at least 0";
      return false;
    }
    engine.time().setTimeScale(*s);
    return true;
  }
  auto ref = ValuePath::resolveValue(path, engine.scene(), why);
  if (!ref) return false;
  if (ref->fromText(value, why)) return true;
  why = std::string(path) + ": " + why;
  return false;
}

bool StateCommands::storeSet(Engine& engine, std::string_view key, std::string_view text, std::string&) {
  engine.store().setString(key, text);
  engine.store().flush();
  return true;
}

bool StateCommands::storeSetInt(Engine& engine, std::string_view key, std::string_view number, std::string& why) {
  auto n = ValueText::parseInt(number, INT64_MIN, INT64_MAX);
  if (!n) {
    why = "store setint needs a whole number, got \"" + std::string(number) + "\"";
    return false;
  }
  engine.store().setInt(key, *n);
  engine.store().flush();
  return true;
}

bool StateCommands::load(Engine& engine, std::string_view scene, std::string& why) {
  // Only ContentError becomes a refusal; other exceptions go on to the caller.
  try {
    engine.loadScene(std::string(scene));
  } catch (const ContentError& e) {
    why = e.what();
    return false;
  }
  return true;
}

}  // namespace engine
