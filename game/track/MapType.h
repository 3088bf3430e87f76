#pragma once
// The kind of a track piece. 3 to 5 are corners: while one is current the
// next piece is hidden and the turn triggers take the character round.
enum class MapType {
  None = 0,    // straight
  Simple = 1,  // straight
  Mutil = 2,   // straight
  Ro_TT = 3,   // corner, either way
  Ro_TL = 4,   // corner, left only
  Ro_TR = 5,   // corner, right only
};

inline bool isCorner(MapType t) { return t == MapType::Ro_TT || t == MapType::Ro_TL || t == MapType::Ro_TR; }
