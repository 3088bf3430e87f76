#pragma once
// The run state the game controller owns for the life of the scene. Other
// controllers only read it.
struct GameState {
  bool _GameActive = false;  // a run is in progress and the world moves
  bool _IsDie = true;        // the character is dead, or no run has started yet
  bool _GamePause = true;    // paused; true until the first run starts
};
