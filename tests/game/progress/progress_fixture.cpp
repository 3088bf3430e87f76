/*
 * Puts the game's progress into a known state for each test and lets tests read, change and
 * compare it. Data's fields and the bound store are shared by the whole process, so ProgressTest
 * binds a new in-memory store and restores the defaults before a test, then restores and unbinds
 * again after it. The record table pairs each storage key with its load, its save and a reader for
 * its fields, so one test can loop over the records. For comparing whole states, dumpFields turns
 * the fields into text, and a googletest environment takes such a dump before the first test runs.
 */
#include "progress_fixture.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/core/debug.h"
#include "engine/storage/store.h"

namespace {

// Copies element by element into int64_t, so flags become 0 and 1 and records of different types
// can be compared as the same kind of list.
template <class Array>
std::vector<int64_t> numbers(const Array& values) {
  return std::vector<int64_t>(values.begin(), values.end());
}

// The two arrays are interleaved slot by slot, active flag first. With the values from
// setEveryRecordAway the list is 1,0, 0,0, 1,1, 0,0, 1,0. The loop runs to the length of
// _ActivePowerUp, so _ChoosePowerUp must be at least as long.
std::vector<int64_t> powerUpFields() {
  std::vector<int64_t> out;
  for (std::size_t i = 0; i < Data::_ActivePowerUp.size(); ++i) {
    out.push_back(Data::_ActivePowerUp[i]);
    out.push_back(Data::_ChoosePowerUp[i]);
  }
  return out;
}

// Writes one line with a comma after each value, the last included, such as
// "_NumUtilities=5,6,7,8,9,".
template <class Array>
void dumpArray(std::ostringstream& out, const char* name, const Array& values) {
  out << name << '=';
  for (const auto& v : values) out << v << ',';
  out << '\n';
}

// Taken before the first test runs, which is after every static field of the
// program has been initialised.
std::string startFields;
class StartStateSnapshot : public ::testing::Environment {
public:
  void SetUp() override { startFields = dumpFields(); }
};
// Registered while statics are being initialised, so it is in place before the test run starts.
// Googletest takes ownership of the object, so it must not be deleted here. The variable exists
// only to make the call happen.
[[maybe_unused]] auto* const snapshot = ::testing::AddGlobalTestEnvironment(new StartStateSnapshot);

}  // namespace

const std::vector<RecordKind>& allRecords() {
  // Built on the first call and kept until the program ends, so references into it stay valid. The
  // lambdas capture nothing, which lets them convert to plain function pointers, and they read
  // Data when called, not when the table is built.
  static const std::vector<RecordKind> records{
      {"Money.txt", Data::LoadMoney, Data::SaveMoney,
       [] {
         return std::vector<int64_t>{Data::_CoinAll, Data::_GemAll, Data::_Multiplier};
       }},
      {"D1Run.txt", Data::Load1Run, Data::Save1Run,
       [] {
         return std::vector<int64_t>{Data::_ScoreMax1Run, Data::_DistanceMax1Run, Data::_CoinMax1Run,
                                     Data::_GemMax1Run};
       }},
      {"Total.txt", Data::LoadTotalRun, Data::SaveTotalRun,
       [] {
         return std::vector<int64_t>{Data::_LoginTotal, Data::_DistanceTotal, Data::_CoinTotal, Data::_GemTotal};
       }},
      {"PowerUpActive.txt", Data::LoadPowerUpActive, Data::SavePowerUpActive, powerUpFields},
      {"Abititi.txt", Data::LoadAbilities, Data::SaveAbilities, [] { return numbers(Data::_ValueAbilities); }},
      {"Uniliti.txt", Data::LoadUtilities, Data::SaveUtilities, [] { return numbers(Data::_NumUtilities); }},
      {"Legendary.txt", Data::LoadLegendary, Data::SaveLegendary, [] { return numbers(Data::_LegendaryActive); }},
      {"LegendaryCollect.txt", Data::LoadLegendaryCollect, Data::SaveLegendaryCollect,
       [] { return numbers(Data::_LegendaryCollect); }},
      {"Setting.txt", Data::LoadSetting, Data::SaveSetting,
       [] {
         return std::vector<int64_t>{Data::_Music, Data::_Sound};
       }},
  };
  return records;
}

// Throws on an unknown key, because there is no entry to return a reference to. A mistyped key
// then fails the test with its name in the message.
const RecordKind& recordFor(std::string_view key) {
  const auto& records = allRecords();
  const auto it = std::find_if(records.begin(), records.end(), [&](const RecordKind& r) { return r.key == key; });
  if (it == records.end()) throw std::invalid_argument("no record " + std::string(key));
  return *it;
}

// Goes beyond the records in the table: prices, current-run values, sums and the store page index
// are printed too, so a change to a field that no listed record holds still shows up in a
// comparison.
std::string dumpFields() {
  std::ostringstream out;
  out << "_linkMoney=" << Data::_linkMoney << "\n_link1Run=" << Data::_link1Run << "\n_linkTotal=" << Data::_linkTotal
      << "\n_linkPowerUpActive=" << Data::_linkPowerUpActive << "\n_linkAbititi=" << Data::_linkAbititi
      << "\n_linkUniliti=" << Data::_linkUniliti << "\n_linkLegendary=" << Data::_linkLegendary
      << "\n_linkLegendaryCollect=" << Data::_linkLegendaryCollect << "\n_linkMapActive=" << Data::_linkMapActive
      << "\n_linkSetting=" << Data::_linkSetting << "\n_CoinAll=" << Data::_CoinAll
      << "\n_CoinCurrent=" << Data::_CoinCurrent << "\n_GemAll=" << Data::_GemAll
      << "\n_GemCurrent=" << Data::_GemCurrent << "\n_Multiplier=" << Data::_Multiplier
      << "\n_ItemBonusCurrent=" << Data::_ItemBonusCurrent
      << "\n_ItemBonusScoreCurrent=" << Data::_ItemBonusScoreCurrent << "\n_ScoreMax1Run=" << Data::_ScoreMax1Run
      << "\n_Score1RunCurrent=" << Data::_Score1RunCurrent << "\n_DistanceMax1Run=" << Data::_DistanceMax1Run
      << "\n_Distance1RunCurrent=" << Data::_Distance1RunCurrent << "\n_CoinMax1Run=" << Data::_CoinMax1Run
      << "\n_GemMax1Run=" << Data::_GemMax1Run << "\n_LoginTotal=" << Data::_LoginTotal
      << "\n_DistanceTotal=" << Data::_DistanceTotal << "\n_CoinTotal=" << Data::_CoinTotal
      << "\n_GemTotal=" << Data::_GemTotal << '\n';
  dumpArray(out, "_PricePowerUp", Data::_PricePowerUp);
  dumpArray(out, "_ActivePowerUp", Data::_ActivePowerUp);
  dumpArray(out, "_ChoosePowerUp", Data::_ChoosePowerUp);
  dumpArray(out, "_PriceAbilities", Data::_PriceAbilities);
  dumpArray(out, "_ValueAbilities", Data::_ValueAbilities);
  dumpArray(out, "_PriceUtilities", Data::_PriceUtilities);
  dumpArray(out, "_NumUtilities", Data::_NumUtilities);
  dumpArray(out, "_LegendaryActive", Data::_LegendaryActive);
  dumpArray(out, "_LegendaryCollect", Data::_LegendaryCollect);
  out << "_SumLegendary=" << Data::_SumLegendary << "\n_SumPower=" << Data::_SumPower
      << "\n_SumAbititi=" << Data::_SumAbititi << "\n_SumUniliti=" << Data::_SumUniliti
      << "\n_IndexCurrentPageStore=" << Data::_IndexCurrentPageStore << "\n_Music=" << Data::_Music
      << "\n_Sound=" << Data::_Sound << '\n';
  return out.str();
}

// Empty until the environment's SetUp has run, so call it from a test and not from a static
// initialiser.
const std::string& processStartFields() { return startFields; }

// Neighbouring numbers differ, such as 4001 to 4004, so two fields swapped in a save or load show
// up. Only the fields in memory change; nothing is saved here.
void setEveryRecordAway() {
  Data::_CoinAll = 7001;
  Data::_GemAll = 71;
  Data::_Multiplier = 17;
  Data::_ScoreMax1Run = 4001;
  Data::_DistanceMax1Run = 4002;
  Data::_CoinMax1Run = 4003;
  Data::_GemMax1Run = 4004;
  Data::_LoginTotal = 41;
  // The three totals are too big for 32 bits. Cut to 32 bits, 5000000001 would come back as
  // 705032705.
  Data::_DistanceTotal = 5000000001;
  Data::_CoinTotal = 5000000002;
  Data::_GemTotal = 5000000003;
  Data::_ActivePowerUp = {true, false, true, false, true};
  Data::_ChoosePowerUp = {false, false, true, false, false};
  Data::_ValueAbilities = {1, 2, 3, 4, 5};
  Data::_NumUtilities = {5, 6, 7, 8, 9};
  // Every second flag is set in one array and every third in the other, so the two differ from
  // index 2 on and cannot be mistaken for each other. Both are indexed by the length of
  // _LegendaryActive.
  for (std::size_t i = 0; i < Data::_LegendaryActive.size(); ++i) {
    Data::_LegendaryActive[i] = i % 2 == 0;
    Data::_LegendaryCollect[i] = i % 3 == 0;
  }
  Data::_Music = false;
  Data::_Sound = false;
}

// The fixture owns the store, while Store is handed only a raw pointer to it.
void ProgressTest::SetUp() {
  store_ = engine::KeyValueStore::openInMemory();
  engine::Store::bind(store_.get());
  Data::RestoreDefaults();
  log().setCapture(true);
}

// The store is destroyed with the fixture, after this returns, so it is unbound here; otherwise
// Store would keep a pointer to a dead object.
void ProgressTest::TearDown() {
  log().setCapture(false);
  Data::RestoreDefaults();
  engine::Store::bind(nullptr);
}

// Writes straight to the store, past Data's own saves, so a test can plant text that the game
// would not write itself.
void ProgressTest::put(std::string_view key, std::string_view text) { engine::Store::setString(key, text); }
std::string ProgressTest::stored(std::string_view key) { return engine::Store::getString(key); }
bool ProgressTest::has(std::string_view key) { return engine::Store::hasKey(key); }
engine::Log& ProgressTest::log() { return engine::Debug::current(); }
