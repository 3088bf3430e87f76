#pragma once
// Static facade over the store the engine has bound, so game code reads
// Store::setInt("Env", 1) the way its rules are written. With no store bound,
// reads answer absent or empty and writes are dropped: a game that runs
// without a data folder still plays, it just remembers nothing.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore;

class Store {
public:
  // The engine binds the store it owns; null unbinds.
  static void bind(KeyValueStore* store);
  static KeyValueStore* current();

  static bool hasKey(std::string_view key);
  static std::string getString(std::string_view key);
  static int64_t getInt(std::string_view key, int64_t fallback = 0);
  // A write the file refuses now is not reported here: the game carries on
  // with what it has in hand, the store keeps it in memory and saves it with
  // a later flush (and says so once through the engine's notices).
  static void setString(std::string_view key, std::string_view value);
  static void setInt(std::string_view key, int64_t value);
  static void deleteKey(std::string_view key);
  static void flush();
};

}  // namespace engine
