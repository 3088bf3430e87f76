#pragma once
// The pre-run items chosen for one run; a fresh record at every run start.
#include <cstdint>

struct UseItem {
  bool _Multiplier = false;     // score multiplier raised by ability 1's level
  bool _CoinMeter = false;      // element groups laid closer together
  bool _DoubleCoin = false;     // double coins from an earlier distance
  bool _PowerUp = false;        // power-up durations lengthened
  bool _MegaHeadStart = false;  // flies until distance 2500
  bool _HeadStart = false;      // flies until distance 1000
  bool _StubleProof = false;    // single-lane obstacles no longer trip
  bool _ShowPickups = false;    // bonus pickups placed more often
  bool _RunMultiplier = false;  // score multiplier raised by 5
  int32_t _PowerUpIndex = 0;    // the power-up kind chosen in the store
};
