#pragma once
// Plays the rest of a recorded session beside the input service's replay:
// before each frame what came between frames (the console's commands, the
// window's pause key and focus), after each frame the recorded state hash,
// compared. At the first difference the replay stops the game
// (Application::quit) and says, in one line, at which frame and what
// differs first. Add it after every service that changes the game.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine_service.h"
#include "engine/input/input_recording.h"

namespace engine {

class Engine;

class SessionReplay : public EngineService {
public:
  // `autoplay` takes the recorded "autoplay" items ("on", "off", "slips
  // on"...), which only the program knows; false refuses one.
  SessionReplay(Engine& engine, const InputRecording& recording, std::function<bool(std::string_view)> autoplay);

  // Every frame played and checked.
  bool finished() const { return played_ >= frameCount_ && ended_; }
  // The line that says where the replay went astray, once it has.
  const std::optional<std::string>& divergence() const { return divergence_; }
  int64_t framesPlayed() const { return played_; }

  void frameStarting() override;
  void frameEnded() override;

private:
  void runActions(int64_t frame);
  bool runAction(const InputRecording::Action& action, std::string& why);
  void check(const InputRecording::Check& check);
  void compare(int64_t frame, uint64_t recorded, const char* when);
  std::string firstDifference() const;
  void stop(std::string line);

  Engine& engine_;
  std::vector<InputRecording::Action> actions_;
  std::vector<InputRecording::Check> checks_;
  int64_t frameCount_;
  uint64_t endHash_;
  std::function<bool(std::string_view)> autoplay_;
  size_t nextAction_ = 0, nextCheck_ = 0;
  int64_t played_ = 0;
  bool ended_ = false;
  std::map<std::string, uint64_t> expected_;  // each piece's recorded hash, as of the last check
  std::optional<std::string> divergence_;
};

}  // namespace engine
