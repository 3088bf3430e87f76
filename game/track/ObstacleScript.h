#pragma once
// Carried by every collider on the obstacle layers: what the obstacle blocks
// and what the character must do about it.
#include <cstdint>

#include "engine/core/component.h"
#include "game/track/ElementType.h"

enum class Action { Jump = 0, Turn = 1, Down = 2 };

class ObstacleScript : public engine::Component {
public:
  ElementType obstacleAreaType = ElementType::SingleLaneObstacle;
  // Down: duck under it; coin rows run on under such an obstacle.
  Action _Action = Action::Jump;
  int32_t frequency = 0;  // not used by the game
};
