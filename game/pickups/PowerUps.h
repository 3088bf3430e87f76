#pragma once
// The kinds of pickup.
enum class PowerUps { Currency = 0, ItemBonus = 1, Gem = 3 };
