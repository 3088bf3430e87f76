#pragma once
// What kind of area a placed element takes. Only the two obstacle kinds are
// tested: a single-lane obstacle trips and may be moved to a side lane, a
// multi-lane obstacle kills.
enum class ElementType { SingleLaneObstacle = 0, MultiLaneObstacle = 1, Currency = 3, Powerup = 4, Null = 5 };
