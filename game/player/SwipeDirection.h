#pragma once
// A recognised swipe.
enum class SwipeDirection { Null = 0, Duck = 1, Jump = 2, Right = 3, Left = 4 };
