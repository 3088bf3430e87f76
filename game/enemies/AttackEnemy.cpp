/*
 * Answers the proximity trigger's spring by dropping at its own `_Speed`.
 */
#include "game/enemies/AttackEnemy.h"

void AttackEnemy::spring() { dropAt(_Speed); }
