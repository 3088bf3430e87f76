#include "game/progress/Data.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/value_text.h"
#include "game/progress/Leaderboard.h"
#include "game/progress/ReadWriteFileText.h"
#include "game/progress/RecordAside.h"
#include "game/progress/RecordFields.h"

namespace {

// Defaults that are more than a zero, shared by the definitions and by
// RestoreDefaults so the two cannot drift apart.
constexpr int32_t kMultiplier = 10;
constexpr int32_t kNoStorePage = -1;
constexpr std::array<int32_t, 5> kPricePowerUp{0, 500, 1000, 1500, 2000};
constexpr std::array<bool, 5> kFirstPowerUpOnly{true, false, false, false, false};
constexpr std::array<int32_t, 5> kPriceUtilities{500, 1000, 1500, 5000, 7000};

std::array<std::string, 5> priceAbilitiesDefault() {
  return {"5000*10000*17000*27000*40000", "5000*10000*15000*22000*30000", "1500*5000*10000*15000*22000",
          "750*2500*5000*10000*18000", "1000*2500*5000*10000*18000"};
}

// The ranges the game keeps its progress in; a stored value outside one is
// as bad a piece as one that is not a number. Levels run 0 to 5, a utility
// is owned at most 9 times (the utilities store's limit), the multiplier
// starts at 10 and only grows, and banks and totals never go below 0.
constexpr int32_t kTopLevel = 5;
constexpr int32_t kMostUtilities = 9;
constexpr int32_t kLeastMultiplier = 1;

constexpr char kFieldSeparator = '*';
constexpr char kPairSeparator = ':';
constexpr std::string_view kBlanks = " \t\n\r\f\v";

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Decimal with an optional sign and surrounding blanks, and it must fit Int.
template <class Int>
bool parseInt(std::string_view piece, Int& out) {
  piece = trim(piece);
  if (!piece.empty() && piece.front() == '+') {
    piece.remove_prefix(1);
    if (!piece.empty() && piece.front() == '-') return false;
  }
  Int value{};
  const char* end = piece.data() + piece.size();
  const auto [stop, error] = std::from_chars(piece.data(), end, value);
  if (error != std::errc{} || stop != end) return false;
  out = value;
  return true;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord) {
  return std::equal(text.begin(), text.end(), lowerWord.begin(), lowerWord.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

// "True" or "False" in any letter case, with surrounding blanks.
bool parseBool(std::string_view piece, bool& out) {
  piece = trim(piece);
  if (equalsIgnoringCase(piece, "true")) {
    out = true;
    return true;
  }
  if (equalsIgnoringCase(piece, "false")) {
    out = false;
    return true;
  }
  return false;
}

std::string_view boolText(bool value) { return value ? "True" : "False"; }

std::string joinNumbers(std::initializer_list<int64_t> numbers) {
  std::string text;
  for (const int64_t n : numbers) {
    if (!text.empty()) text += kFieldSeparator;
    text += std::to_string(n);
  }
  return text;
}

template <std::size_t N>
std::string joinNumbers(const std::array<int32_t, N>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) text += kFieldSeparator;
    text += std::to_string(numbers[i]);
  }
  return text;
}

template <std::size_t N>
std::string joinFlags(const std::array<bool, N>& flags) {
  std::string text;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) text += kFieldSeparator;
    text += boolText(flags[i]);
  }
  return text;
}

int32_t saturate32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The run's coins (or gems) a reload put into the bank can never be more than
// the run holds now: other code may move the run's amount into the bank
// itself and zero the counter. The count only shrinks, so coins collected
// after such a move are new coins.
int32_t clampInBank(int32_t runAmount, int32_t inBank) {
  return std::clamp(inBank, std::min(0, runAmount), std::max(0, runAmount));
}

// One stored record split at '*' and read piece by piece. The first piece
// that cannot be read stops the record: the pieces before it are applied and
// the remaining fields keep their values (every read after it does nothing).
class RecordReader {
public:
  explicit RecordReader(const std::string& key)
      : key_(key),
        text_(ReadWriteFileText::GetStringFromStore(key)),
        pieces_(RecordFields::split(text_, kFieldSeparator)) {}
  // The pieces look into text_: a copy would look into the wrong string.
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // No record (or an empty one) is a fresh install, not an error.
  bool absent() const { return text_.empty(); }
  const std::string& text() const { return text_; }
  std::size_t size() const { return pieces_.size(); }

  bool read(std::size_t i, int32_t& field) {
    return readWith(i, "is not a whole number that fits 32 bits",
                    [&](std::string_view piece) { return parseInt(piece, field); });
  }
  bool read(std::size_t i, int64_t& field) {
    return readWith(i, "is not a whole number that fits 64 bits",
                    [&](std::string_view piece) { return parseInt(piece, field); });
  }
  // A number that must lie in [least, most]; one outside is bad like one
  // that is not a number, and the field keeps its value.
  template <class Int>
  bool readWithin(std::size_t i, Int& field, Int least, Int most) {
    Int value = field;
    if (!read(i, value)) return false;
    if (value < least || value > most)
      return fail(i, "is outside " + std::to_string(least) + " to " + std::to_string(most));
    field = value;
    return true;
  }
  template <class Int>
  bool readNotNegative(std::size_t i, Int& field) {
    return readWithin(i, field, Int{0}, std::numeric_limits<Int>::max());
  }
  bool read(std::size_t i, bool& field) {
    return readWith(i, "is not True or False", [&](std::string_view piece) { return parseBool(piece, field); });
  }
  // "owned:chosen"; both flags are applied together or not at all.
  bool readPair(std::size_t i, bool& first, bool& second) {
    return readWith(i, "is not a pair of True/False joined by ':'", [&](std::string_view piece) {
      const auto parts = RecordFields::split(piece, kPairSeparator);
      bool a = false;
      bool b = false;
      if (parts.size() != 2 || !parseBool(parts[0], a) || !parseBool(parts[1], b)) return false;
      first = a;
      second = b;
      return true;
    });
  }
  // Array records: a piece beyond the array was not written by this game.
  void rejectPiecesFrom(std::size_t count) {
    if (!bad_ && pieces_.size() > count)
      fail(count, "is beyond the " + std::to_string(count) + " pieces the record holds");
  }

  // Copies the text of a bad record aside before any save can replace it,
  // and says so.
  void keepAsideIfBad() const {
    if (!bad_) return;
    const std::string aside = RecordAside::keep(key_, text_);
    // The piece may hold any byte the store held: the line shows it escaped.
    engine::Debug::log(engine::ValueText::printable(key_ + ": piece " + std::to_string(badIndex_) +
                                                    " (counting from 0) " + badPiece_ + problem_ +
                                                    "; read up to it, the stored text is kept under " + aside));
  }

private:
  template <class Parse>
  bool readWith(std::size_t i, std::string_view problem, Parse parse) {
    if (bad_) return false;
    if (i >= pieces_.size()) return fail(i, "is missing");
    if (!parse(pieces_[i])) return fail(i, std::string(problem));
    return true;
  }
  bool fail(std::size_t i, std::string problem) {
    bad_ = true;
    badIndex_ = i;
    badPiece_ = i < pieces_.size() ? "\"" + std::string(pieces_[i]) + "\" " : std::string();
    problem_ = std::move(problem);
    return false;
  }

  std::string key_;
  std::string text_;
  std::vector<std::string_view> pieces_;  // views into text_
  bool bad_ = false;
  std::size_t badIndex_ = 0;
  std::string badPiece_;
  std::string problem_;
};

template <class ReadPieces>
void loadRecord(const std::string& key, ReadPieces readPieces) {
  RecordReader record(key);
  if (record.absent()) return;
  readPieces(record);
  record.keepAsideIfBad();
}

template <std::size_t N, class Element>
void loadArray(const std::string& key, std::array<Element, N>& elements) {
  loadRecord(key, [&](RecordReader& record) {
    for (std::size_t i = 0; i < N && i < record.size(); ++i) record.read(i, elements[i]);
    record.rejectPiecesFrom(N);
  });
}

template <std::size_t N>
void loadArrayWithin(const std::string& key, std::array<int32_t, N>& elements, int32_t least, int32_t most) {
  loadRecord(key, [&](RecordReader& record) {
    for (std::size_t i = 0; i < N && i < record.size(); ++i) record.readWithin(i, elements[i], least, most);
    record.rejectPiecesFrom(N);
  });
}

}  // namespace

std::string Data::_linkMoney = "Money.txt";
std::string Data::_link1Run = "D1Run.txt";
std::string Data::_linkTotal = "Total.txt";
std::string Data::_linkPowerUpActive = "PowerUpActive.txt";
std::string Data::_linkAbititi = "Abititi.txt";
std::string Data::_linkUniliti = "Uniliti.txt";
std::string Data::_linkLegendary = "Legendary.txt";
std::string Data::_linkLegendaryCollect = "LegendaryCollect.txt";
std::string Data::_linkMapActive = "MapActive.txt";
std::string Data::_linkSetting = "Setting.txt";

int32_t Data::_CoinAll = 0;
int32_t Data::_CoinCurrent = 0;
int32_t Data::_GemAll = 0;
int32_t Data::_GemCurrent = 0;
int32_t Data::_Multiplier = kMultiplier;
int32_t Data::_ItemBonusCurrent = 0;
int32_t Data::_ItemBonusScoreCurrent = 0;
int32_t Data::_ScoreMax1Run = 0;
int32_t Data::_Score1RunCurrent = 0;
int32_t Data::_DistanceMax1Run = 0;
int32_t Data::_Distance1RunCurrent = 0;
int32_t Data::_CoinMax1Run = 0;
int32_t Data::_GemMax1Run = 0;
int32_t Data::_LoginTotal = 0;
int64_t Data::_DistanceTotal = 0;
int64_t Data::_CoinTotal = 0;
int64_t Data::_GemTotal = 0;

std::array<int32_t, 5> Data::_PricePowerUp = kPricePowerUp;
std::array<bool, 5> Data::_ActivePowerUp = kFirstPowerUpOnly;
std::array<bool, 5> Data::_ChoosePowerUp = kFirstPowerUpOnly;
std::array<std::string, 5> Data::_PriceAbilities = priceAbilitiesDefault();
std::array<int32_t, 5> Data::_ValueAbilities{};
std::array<int32_t, 5> Data::_PriceUtilities = kPriceUtilities;
std::array<int32_t, 5> Data::_NumUtilities{};
std::array<bool, 19> Data::_LegendaryActive{};
std::array<bool, 19> Data::_LegendaryCollect{};

int32_t Data::_SumLegendary = 0;
int32_t Data::_SumPower = 0;
int32_t Data::_SumAbititi = 0;
int32_t Data::_SumUniliti = 0;
int32_t Data::_IndexCurrentPageStore = kNoStorePage;

bool Data::_Music = true;
bool Data::_Sound = true;

int32_t Data::coinsInBank_ = 0;
int32_t Data::gemsInBank_ = 0;
int32_t Data::coinsInRecord_ = 0;
int32_t Data::gemsInRecord_ = 0;
std::string Data::moneySaved_;

void Data::RestoreDefaults() {
  _linkMoney = "Money.txt";
  _link1Run = "D1Run.txt";
  _linkTotal = "Total.txt";
  _linkPowerUpActive = "PowerUpActive.txt";
  _linkAbititi = "Abititi.txt";
  _linkUniliti = "Uniliti.txt";
  _linkLegendary = "Legendary.txt";
  _linkLegendaryCollect = "LegendaryCollect.txt";
  _linkMapActive = "MapActive.txt";
  _linkSetting = "Setting.txt";

  _CoinAll = _CoinCurrent = _GemAll = _GemCurrent = 0;
  _Multiplier = kMultiplier;
  _ItemBonusCurrent = _ItemBonusScoreCurrent = 0;
  _ScoreMax1Run = _Score1RunCurrent = _DistanceMax1Run = _Distance1RunCurrent = 0;
  _CoinMax1Run = _GemMax1Run = _LoginTotal = 0;
  _DistanceTotal = _CoinTotal = _GemTotal = 0;

  _PricePowerUp = kPricePowerUp;
  _ActivePowerUp = _ChoosePowerUp = kFirstPowerUpOnly;
  _PriceAbilities = priceAbilitiesDefault();
  _ValueAbilities = {};
  _PriceUtilities = kPriceUtilities;
  _NumUtilities = {};
  _LegendaryActive = {};
  _LegendaryCollect = {};

  _SumLegendary = _SumPower = _SumAbititi = _SumUniliti = 0;
  _IndexCurrentPageStore = kNoStorePage;
  _Music = _Sound = true;

  coinsInBank_ = gemsInBank_ = coinsInRecord_ = gemsInRecord_ = 0;
  moneySaved_.clear();
  Leaderboard::Forget();
}

void Data::LoadAll() {
  LoadMoney();
  Load1Run();
  LoadTotalRun();
  LoadPowerUpActive();
  LoadAbilities();
  LoadUtilities();
  LoadLegendary();
  LoadLegendaryCollect();
}

void Data::Reset() {
  _CoinCurrent = _GemCurrent = 0;
  _ItemBonusCurrent = _ItemBonusScoreCurrent = 0;
  _Score1RunCurrent = _Distance1RunCurrent = 0;
  _SumLegendary = _SumAbititi = _SumPower = _SumUniliti = 0;
  // A new run has no coins or gems of its own, in the bank or in the record.
  coinsInBank_ = gemsInBank_ = coinsInRecord_ = gemsInRecord_ = 0;
  // Nor a place on the leaderboard yet: a run given up for the store never gets one.
  Leaderboard::Forget();
  LoadMoney();
}

void Data::LoadNumNew() {
  _SumLegendary = _SumAbititi = _SumPower = _SumUniliti = 0;
  for (std::size_t i = 0; i < _LegendaryActive.size(); ++i)
    if (_LegendaryActive[i] && !_LegendaryCollect[i]) ++_SumLegendary;
  // A power-up counts when the bank just covers it; the others need more.
  for (std::size_t i = 0; i < _ActivePowerUp.size(); ++i)
    if (!_ActivePowerUp[i] && _CoinAll >= _PricePowerUp[i]) ++_SumPower;
  for (std::size_t i = 0; i < _ValueAbilities.size(); ++i) {
    const int32_t level = _ValueAbilities[i];
    if (level < 0 || level > 4) continue;
    const auto ladder = RecordFields::split(_PriceAbilities[i], kFieldSeparator);
    int64_t nextPrice = 0;
    if (static_cast<std::size_t>(level) < ladder.size() && parseInt(ladder[level], nextPrice) && nextPrice < _CoinAll)
      ++_SumAbititi;
  }
  for (const int32_t price : _PriceUtilities)
    if (price < _CoinAll) ++_SumUniliti;
}

void Data::LoadMoney() {
  loadRecord(_linkMoney, [](RecordReader& record) {
    // Only the record our last save wrote is known to hold the run's coins
    // and gems; one written elsewhere holds none of them.
    const bool ours = record.text() == moneySaved_;
    if (record.readNotNegative(0, _CoinAll)) coinsInBank_ = ours ? coinsInRecord_ : 0;
    if (record.readNotNegative(1, _GemAll)) gemsInBank_ = ours ? gemsInRecord_ : 0;
    record.readWithin(2, _Multiplier, kLeastMultiplier, std::numeric_limits<int32_t>::max());
  });
}

void Data::SaveMoney() {
  // The record holds each coin and gem once: the bank plus the run's amount
  // that no reload has put into the bank yet.
  coinsInBank_ = clampInBank(_CoinCurrent, coinsInBank_);
  gemsInBank_ = clampInBank(_GemCurrent, gemsInBank_);
  int32_t coins = _CoinAll;
  int32_t gems = _GemAll;
  AddSaturated(coins, int64_t{_CoinCurrent} - coinsInBank_);
  AddSaturated(gems, int64_t{_GemCurrent} - gemsInBank_);
  moneySaved_ = joinNumbers({coins, gems, _Multiplier});
  coinsInRecord_ = _CoinCurrent;
  gemsInRecord_ = _GemCurrent;
  ReadWriteFileText::SaveStringToStore(_linkMoney, moneySaved_);
}

void Data::Load1Run() {
  loadRecord(_link1Run, [](RecordReader& record) {
    record.read(0, _ScoreMax1Run);
    record.read(1, _DistanceMax1Run);
    record.read(2, _CoinMax1Run);
    record.read(3, _GemMax1Run);
  });
}

void Data::Save1Run() {
  ReadWriteFileText::SaveStringToStore(_link1Run,
                                       joinNumbers({_ScoreMax1Run, _DistanceMax1Run, _CoinMax1Run, _GemMax1Run}));
}

void Data::LoadTotalRun() {
  loadRecord(_linkTotal, [](RecordReader& record) {
    record.readNotNegative(0, _LoginTotal);
    record.readNotNegative(1, _DistanceTotal);
    record.readNotNegative(2, _CoinTotal);
    record.readNotNegative(3, _GemTotal);
  });
}

void Data::SaveTotalRun() {
  ReadWriteFileText::SaveStringToStore(_linkTotal, joinNumbers({_LoginTotal, _DistanceTotal, _CoinTotal, _GemTotal}));
}

void Data::LoadPowerUpActive() {
  loadRecord(_linkPowerUpActive, [](RecordReader& record) {
    const std::size_t count = _ActivePowerUp.size();
    for (std::size_t i = 0; i < count && i < record.size(); ++i)
      record.readPair(i, _ActivePowerUp[i], _ChoosePowerUp[i]);
    record.rejectPiecesFrom(count);
  });
}

void Data::SavePowerUpActive() {
  std::string text;
  for (std::size_t i = 0; i < _ActivePowerUp.size(); ++i) {
    if (i > 0) text += kFieldSeparator;
    text += boolText(_ActivePowerUp[i]);
    text += kPairSeparator;
    text += boolText(_ChoosePowerUp[i]);
  }
  ReadWriteFileText::SaveStringToStore(_linkPowerUpActive, text);
}

void Data::LoadAbilities() { loadArrayWithin(_linkAbititi, _ValueAbilities, 0, kTopLevel); }
void Data::SaveAbilities() { ReadWriteFileText::SaveStringToStore(_linkAbititi, joinNumbers(_ValueAbilities)); }

void Data::LoadUtilities() { loadArrayWithin(_linkUniliti, _NumUtilities, 0, kMostUtilities); }
void Data::SaveUtilities() { ReadWriteFileText::SaveStringToStore(_linkUniliti, joinNumbers(_NumUtilities)); }

void Data::LoadLegendary() { loadArray(_linkLegendary, _LegendaryActive); }
void Data::SaveLegendary() { ReadWriteFileText::SaveStringToStore(_linkLegendary, joinFlags(_LegendaryActive)); }

void Data::LoadLegendaryCollect() { loadArray(_linkLegendaryCollect, _LegendaryCollect); }
void Data::SaveLegendaryCollect() {
  ReadWriteFileText::SaveStringToStore(_linkLegendaryCollect, joinFlags(_LegendaryCollect));
}

void Data::LoadSetting() {
  loadRecord(_linkSetting, [](RecordReader& record) {
    record.read(0, _Music);
    record.read(1, _Sound);
  });
}

void Data::SaveSetting() {
  ReadWriteFileText::SaveStringToStore(_linkSetting,
                                       std::string(boolText(_Music)) + kFieldSeparator + std::string(boolText(_Sound)));
}

void Data::AddSaturated(int32_t& field, int64_t amount) {
  // Both halves are within 64 bits unless amount is near the int64 limits,
  // where the 64-bit overload's own saturation takes over.
  int64_t sum = field;
  AddSaturated(sum, amount);
  field = saturate32(sum);
}

void Data::AddSaturated(int64_t& field, int64_t amount) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  if (amount > 0 && field > kMax - amount) field = kMax;
  else if (amount < 0 && field < kMin - amount) field = kMin;
  else field += amount;
}
