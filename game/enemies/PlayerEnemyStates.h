/*
 * The pursuer's cue values; none means no cue is waiting.
 */
#pragma once
enum class PlayerEnemyStates { Idle = 0, chasing = 1, attack = 2, movingBack = 3, none = 4 };
