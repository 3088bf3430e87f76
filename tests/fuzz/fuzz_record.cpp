// The progress records' texts as a damaged or edited store may hold them:
// loading never stops the game, leaves every field inside its range, and
// what the saves write loads back to the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "engine/storage/store.h"
#include "engine/storage/store_transaction.h"
#include "game/progress/Data.h"
#include "game/progress/Leaderboard.h"

namespace {

// The fields the records keep, as one text to compare.
std::string fields() {
  std::string all = std::to_string(Data::_CoinAll) + " " + std::to_string(Data::_GemAll) + " " +
                    std::to_string(Data::_Multiplier) + " " + std::to_string(Data::_ScoreMax1Run) + " " +
                    std::to_string(Data::_DistanceMax1Run) + " " + std::to_string(Data::_CoinMax1Run) + " " +
                    std::to_string(Data::_GemMax1Run) + " " + std::to_string(Data::_LoginTotal) + " " +
                    std::to_string(Data::_DistanceTotal) + " " + std::to_string(Data::_CoinTotal) + " " +
                    std::to_string(Data::_GemTotal);
  for (size_t i = 0; i < 5; ++i)
    all += " " + std::to_string(Data::_ActivePowerUp[i]) + std::to_string(Data::_ChoosePowerUp[i]) + " " +
           std::to_string(Data::_ValueAbilities[i]) + " " + std::to_string(Data::_NumUtilities[i]);
  for (size_t i = 0; i < 19; ++i)
    all += std::to_string(Data::_LegendaryActive[i]) + std::to_string(Data::_LegendaryCollect[i]);
  return all + std::to_string(Data::_Music) + std::to_string(Data::_Sound);
}

void loadEverything() {
  Data::LoadAll();
  Data::LoadSetting();
}

void saveEverything() {
  engine::StoreTransaction action;  // one commit, not nine
  Data::SaveMoney();
  Data::Save1Run();
  Data::SaveTotalRun();
  Data::SavePowerUpActive();
  Data::SaveAbilities();
  Data::SaveUtilities();
  Data::SaveLegendary();
  Data::SaveLegendaryCollect();
  Data::SaveSetting();
}

bool inRange() {
  if (Data::_CoinAll < 0 || Data::_GemAll < 0 || Data::_Multiplier < 1) return false;
  if (Data::_DistanceTotal < 0 || Data::_CoinTotal < 0 || Data::_GemTotal < 0) return false;
  for (int32_t level : Data::_ValueAbilities)
    if (level < 0 || level > 5) return false;
  for (int32_t count : Data::_NumUtilities)
    if (count < 0) return false;
  return true;
}

// The leaderboard as read: each board best first and at most ten long, and
// what its save writes reads back the same.
bool leaderboardHolds() {
  const Leaderboard::Boards boards = Leaderboard::Load();
  const auto ordered = [](const std::vector<Leaderboard::Entry>& board, int32_t Leaderboard::Entry::*key) {
    if (board.size() > Leaderboard::kSize) return false;
    for (size_t i = 1; i < board.size(); ++i)
      if (board[i - 1].*key < board[i].*key) return false;
    return true;
  };
  if (!ordered(boards.byScore, &Leaderboard::Entry::score) ||
      !ordered(boards.byDistance, &Leaderboard::Entry::distance))
    return false;
  Leaderboard::Save(boards);
  const Leaderboard::Boards back = Leaderboard::Load();
  return back.byScore == boards.byScore && back.byDistance == boards.byDistance;
}

}  // namespace

// The input is the nine records' texts, separated by newlines, in the order of
// their keys, then the leaderboard's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One store for every input, emptied of what the last one left.
  static const std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::openInMemory();
  engine::Store::bind(store.get());
  Data::RestoreDefaults();
  const std::vector<std::string*> keys = {
      &Data::_linkMoney,   &Data::_link1Run,    &Data::_linkTotal,     &Data::_linkPowerUpActive,
      &Data::_linkAbititi, &Data::_linkUniliti, &Data::_linkLegendary, &Data::_linkLegendaryCollect,
      &Data::_linkSetting};
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto clearAside = [&](const std::string& key) {
    for (int n = 2; store->hasKey(key + ".unreadable-" + std::to_string(n)); ++n)
      store->deleteKey(key + ".unreadable-" + std::to_string(n));
    store->deleteKey(key + ".unreadable");
  };
  for (std::string* key : keys) {
    clearAside(*key);
    const size_t end = text.find('\n');
    store->setString(*key, text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  clearAside(Leaderboard::_linkLeaderboard);
  store->setString(Leaderboard::_linkLeaderboard, text.substr(0, text.find('\n')));
  if (!leaderboardHolds()) std::abort();
  loadEverything();
  if (!inRange()) std::abort();
  const std::string loaded = fields();
  saveEverything();
  Data::RestoreDefaults();
  loadEverything();
  if (fields() != loaded) std::abort();
  engine::Store::bind(nullptr);
  return 0;
}
