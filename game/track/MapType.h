#pragma once
// The kind of a track piece. 3 to 5 are corners: while one is current the
// next piece is hidden and the turn triggers take the character round.
#include <array>
#include <utility>

enum class MapType {
  None = 0,    // straight
  Simple = 1,  // straight
  Mutil = 2,   // straight
  Ro_TT = 3,   // corner, either way
  Ro_TL = 4,   // corner, left only
  Ro_TR = 5,   // corner, right only
};

inline bool isCorner(MapType t) { return t == MapType::Ro_TT || t == MapType::Ro_TL || t == MapType::Ro_TR; }

// The kinds by the names the templates, the track descriptions and the
// console write them with, in the enum's order.
inline constexpr std::array<std::pair<const char*, MapType>, 6> kMapTypeNames = {{
    {"None", MapType::None},
    {"Simple", MapType::Simple},
    {"Mutil", MapType::Mutil},
    {"Ro_TT", MapType::Ro_TT},
    {"Ro_TL", MapType::Ro_TL},
    {"Ro_TR", MapType::Ro_TR},
}};

// The name of a kind; "None" for a value outside the enum.
inline const char* mapTypeName(MapType t) {
  for (const auto& entry : kMapTypeNames)
    if (entry.second == t) return entry.first;
  return "None";
}
