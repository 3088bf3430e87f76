#pragma once
// The input service. At the start of every frame it gathers the events that
// arrived since the last one, from the window (submit), from the script
// (the console, tests, desktop controls, the autopilot) or, while a
// recording replays, from the recording alone, and samples the state the
// game reads through Input for the whole frame.
//
// It can record what reached it, frame by frame, so that the run can be
// played again with the same seed; start the recording and the replay at the
// same point of the run (before its first frame) for an identical run.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/engine_service.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_state.h"
#include "engine/input/replay_input.h"
#include "engine/input/scripted_input.h"

namespace engine {

class InputSystem : public EngineService {
public:
  // Binds the Input facade to this system's state.
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // An event from the window, delivered with the next frame. The window only
  // translates its platform's events into these (see desktop_controls.h for
  // keys and gamepads).
  void submit(const RawEvent& event) { submitted_.push_back(event); }
  ScriptedInput& script() { return script_; }

  // From the next frame on, the input comes from `recording` alone: the
  // window's and the script's events are dropped until it has played out.
  // The screen takes the recorded size, which swipes are measured against.
  void replay(InputRecording recording);
  bool replaying() const { return replay_.has_value(); }

  // Records from the next frame on; `seed` and `frameDt` go in the header.
  void startRecording(uint64_t seed, double frameDt);
  // The same with the rest of the header filled in (the screen is taken now).
  void startRecording(InputRecording header);
  bool isRecording() const { return recording_.has_value(); }
  // What reached the game between two frames (a console command, the
  // window's pause key), in the recording before the next frame.
  void recordAction(InputRecording::ActionKind kind, std::string_view text);
  // The state after the frame that has just ended.
  void recordCheck(uint64_t hash, std::vector<InputRecording::Part> changed);
  // Frames recorded so far (the index of the next frame).
  int64_t recordedFrames() const { return recording_ ? recording_->frameCount : 0; }
  // What has been recorded so far (empty when not recording).
  const InputRecording& recording() const;
  // Ends the recording and hands it over.
  InputRecording stopRecording();

  const InputState& state() const { return state_; }
  // Frames sampled so far.
  int64_t frameIndex() const { return frame_; }

  void beginFrame(double unscaledDt) override;

private:
  void gather();
  void applyQueued();

  InputState state_;
  ScriptedInput script_;
  std::optional<ReplayInput> replay_;
  std::optional<InputRecording> recording_;
  int64_t recordingStart_ = 0;
  int64_t frame_ = 0;
  // Events submitted since the last frame; events that must wait for the
  // next frame (a second edge), ahead of the new ones; what the script plays
  // while a replay runs, dropped.
  std::vector<RawEvent> submitted_, queued_, dropped_;
  const InputState* previousBound_ = nullptr;
};

}  // namespace engine
