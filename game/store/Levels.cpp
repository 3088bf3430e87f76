#include "game/store/Levels.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/storage/store.h"

namespace {

// The stored choice: 0 when nothing is stored, none when what is stored is
// no whole number.
std::optional<int64_t> storedChoice() {
  if (!engine::Store::hasKey(Levels::kChosenKey)) return 0;
  constexpr int64_t kNotANumber = INT64_MIN;
  const int64_t v = engine::Store::getInt(Levels::kChosenKey, kNotANumber);
  if (v == kNotANumber) return std::nullopt;
  return v;
}

}  // namespace

void Levels::awake() {
  instance = this;
  CheckPlayer();
}

void Levels::onDestroy() {
  if (instance == this) instance = nullptr;
}

std::optional<size_t> Levels::figureFor(std::optional<int64_t> stored, size_t count) {
  if (!stored || *stored < 0 || static_cast<uint64_t>(*stored) >= count) return std::nullopt;
  return static_cast<size_t>(*stored);
}

void Levels::CheckPlayer() {
  if (players.empty()) return;
  const std::optional<int64_t> stored = storedChoice();
  const std::optional<size_t> figure = figureFor(stored, players.size());
  // A choice no figure matches (a store written by hand, or by a build with
  // more characters) shows the first character rather than none.
  if (!figure)
    engine::Debug::log("Levels: the stored character \"" + engine::Store::getString(kChosenKey) +
                       "\" is not one of the " + std::to_string(players.size()) + "; showing character 0");
  const size_t v = figure.value_or(0);
  for (size_t i = 0; i < players.size(); ++i)
    if (players[i]) players[i]->setActive(i == v);
  player = players[v];
  engine::Debug::log("Player_" + std::to_string(v + 1) + " Selected.....");
}
