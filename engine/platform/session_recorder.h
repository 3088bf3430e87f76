#pragma once
// Records a whole session beside the input service's recording: the header
// (the content played, the store the session started from), the state hash
// every InputRecording::kCheckEvery frames with the pieces of the state that
// changed since the last one, and the hash at the end. Add it after every
// service that changes the game, so that it sees each frame finished.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/engine_service.h"
#include "engine/input/input_recording.h"

namespace engine {

class Engine;
class InputSystem;

class SessionRecorder : public EngineService {
public:
  SessionRecorder(Engine& engine, InputSystem& input) : engine_(engine), input_(input) {}

  // Starts recording from the next frame on. `header` carries the seed,
  // frame time, scene, autoplay switch and program; the content's identity
  // and the store's contents are taken here, so call it before the scene
  // loads (the game writes to the store as it starts).
  void start(InputRecording header);
  // The engine's own start (with the content folder) stays callable.
  using EngineService::start;
  // The content's identity and the store's contents, for a header.
  static void describe(Engine& engine, InputRecording& header);
  // Ends the recording and hands it over, with the hash of the state now.
  InputRecording finish();
  bool recording() const;

  void frameEnded() override;

private:
  void checkNow();

  Engine& engine_;
  InputSystem& input_;
  std::map<std::string, uint64_t> last_;  // each piece's hash at the last check
};

}  // namespace engine
