// Placeholder bodies until the run's controllers land; replaced wholesale.
#include "game/player/SwipeControls.h"

#include "engine/core/scene_object.h"

void SwipeControls::start() {}

void SwipeControls::update() {}

SwipeDirection SwipeControls::getSwipeDirection() { return {}; }

SwipeDirection SwipeControls::swipeDirection() { return {}; }
