#pragma once
// The player's progress and the current run's counters, one set for the whole
// process. Every part of the game reads and writes these fields directly; the
// record operations below move groups of them to and from the key-value store
// as short text records whose layouts never change, so a store written by one
// build is read by the next.
#include <array>
#include <cstdint>
#include <string>

class Data {
public:
  // Never instantiated for its state: everything is static.
  Data() {}

  // Record keys, one text record each in the key-value store.
  static std::string _linkMoney;
  static std::string _link1Run;
  static std::string _linkTotal;
  static std::string _linkPowerUpActive;
  static std::string _linkAbititi;
  static std::string _linkUniliti;
  static std::string _linkLegendary;
  static std::string _linkLegendaryCollect;
  static std::string _linkMapActive;  // no record is stored under it
  static std::string _linkSetting;

  // Banks and the run's counters. _CoinCurrent and _GemCurrent hold the run's
  // coins and gems until the next Reset, also after they reached the banks.
  static int32_t _CoinAll;
  static int32_t _CoinCurrent;
  static int32_t _GemAll;
  static int32_t _GemCurrent;
  static int32_t _Multiplier;
  static int32_t _ItemBonusCurrent;
  static int32_t _ItemBonusScoreCurrent;

  // Bests of one run and lifetime totals.
  static int32_t _ScoreMax1Run;
  static int32_t _Score1RunCurrent;
  static int32_t _DistanceMax1Run;
  static int32_t _Distance1RunCurrent;
  static int32_t _CoinMax1Run;
  static int32_t _GemMax1Run;
  static int32_t _LoginTotal;
  static int64_t _DistanceTotal;
  static int64_t _CoinTotal;
  static int64_t _GemTotal;

  // Store: power-ups, abilities (price ladders "p1*p2*p3*p4*p5", levels 0..5),
  // utilities; challenges achieved and collected.
  static std::array<int32_t, 5> _PricePowerUp;
  static std::array<bool, 5> _ActivePowerUp;
  static std::array<bool, 5> _ChoosePowerUp;
  static std::array<std::string, 5> _PriceAbilities;
  static std::array<int32_t, 5> _ValueAbilities;
  static std::array<int32_t, 5> _PriceUtilities;
  static std::array<int32_t, 5> _NumUtilities;
  static std::array<bool, 19> _LegendaryActive;
  static std::array<bool, 19> _LegendaryCollect;

  // New-item badge counts (see LoadNumNew) and the last store tab shown.
  static int32_t _SumLegendary;
  static int32_t _SumPower;
  static int32_t _SumAbititi;
  static int32_t _SumUniliti;
  static int32_t _IndexCurrentPageStore;

  static bool _Music;
  static bool _Sound;

  // Loads every record except the settings, banks first.
  static void LoadAll();
  // Start of a run: zeroes the run's counters and badges, then reloads the
  // banks, which folds the last run's saved coins and gems into them.
  static void Reset();
  // Recounts the four badges from the fields; only _CoinAll is compared.
  static void LoadNumNew();

  // Loads leave the fields as they are when the record is absent or empty,
  // and stop at the first piece they cannot read (the text is kept aside
  // under "<key>.unreadable"). Every save writes its record durably.
  static void LoadMoney();
  static void SaveMoney();
  static void Load1Run();
  static void Save1Run();
  static void LoadTotalRun();
  static void SaveTotalRun();
  static void LoadPowerUpActive();
  static void SavePowerUpActive();
  static void LoadAbilities();
  static void SaveAbilities();
  static void LoadUtilities();
  static void SaveUtilities();
  static void LoadLegendary();
  static void SaveLegendary();
  static void LoadLegendaryCollect();
  static void SaveLegendaryCollect();
  static void LoadSetting();
  static void SaveSetting();

  // Adds into a counter and stops at the type's limits instead of wrapping:
  // a bank that passed 2^31 must not turn negative. Use these for every sum
  // into a 32-bit field or a 64-bit total.
  static void AddSaturated(int32_t& field, int64_t amount);
  static void AddSaturated(int64_t& field, int64_t amount);

  // Puts every field back to the state the process starts with, and forgets
  // which run coins and gems the banks already hold (a fresh record).
  static void RestoreDefaults();

private:
  // How many of _CoinCurrent / _GemCurrent are already inside _CoinAll /
  // _GemAll, because a reload read a Money record that included them.
  static int32_t coinsInBank_;
  static int32_t gemsInBank_;
  // How many of the run's coins and gems our last SaveMoney put into the
  // record, and the text it wrote: a reload marks them as in the bank only
  // when the record still holds exactly that text.
  static int32_t coinsInRecord_;
  static int32_t gemsInRecord_;
  static std::string moneySaved_;
};
