#pragma once
// Plays a recording back: each frame gets the events recorded for the frame
// with the same index, counted from the first frame of the replay.
#include <cstddef>

#include "engine/input/input_recording.h"
#include "engine/input/input_source.h"

namespace engine {

class ReplayInput : public InputSource {
public:
  explicit ReplayInput(InputRecording recording) : recording_(std::move(recording)) {}

  void poll(std::vector<RawEvent>& out) override;
  // Every frame the recording covers has been played.
  bool finished() const { return frame_ >= recording_.frameCount; }
  int64_t frame() const { return frame_; }
  const InputRecording& recording() const { return recording_; }

private:
  InputRecording recording_;
  int64_t frame_ = 0;
  size_t next_ = 0;
};

}  // namespace engine
