/*
 * Forwards each static call to the one store whose address bind() last kept, and drops the success
 * flags that writes and flush return.
 */
#include "engine/storage/store.h"

#include "engine/storage/key_value_store.h"

namespace engine {

namespace {
// Borrowed, not owned: bind(nullptr) has to come before the bound store is destroyed, or later
// calls would follow a dangling pointer.
KeyValueStore* bound = nullptr;
}  // namespace

void Store::bind(KeyValueStore* store) { bound = store; }
KeyValueStore* Store::current() { return bound; }

bool Store::hasKey(std::string_view key) { return bound && bound->hasKey(key); }

std::string Store::getString(std::string_view key) { return bound ? bound->getString(key) : std::string(); }

int64_t Store::getInt(std::string_view key, int64_t fallback) {
  return bound ? bound->getInt(key, fallback) : fallback;
}

void Store::setString(std::string_view key, std::string_view value) {
  if (bound) bound->setString(key, value);
}

void Store::setInt(std::string_view key, int64_t value) {
  if (bound) bound->setInt(key, value);
}

void Store::deleteKey(std::string_view key) {
  if (bound) bound->deleteKey(key);
}

void Store::flush() {
  if (bound) bound->flush();
}

}  // namespace engine
