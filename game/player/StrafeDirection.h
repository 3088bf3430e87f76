#pragma once
// A sideways move of the character: a turn chosen at a corner, a lean or a
// step; `straight` between corners.
enum class StrafeDirection { left = 0, right = 1, straight = 2 };
