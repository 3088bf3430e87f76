/*
 * Fills in a recording's header, then adds state hashes to the input service's recording as the
 * frames go by. start notes the content and the store, frameEnded takes a check at a fixed
 * interval, and finish adds a last check where one is due and the closing hash. The piece hashes
 * kept between checks let each one list just what changed.
 */
#include "engine/platform/session_recorder.h"

#include "engine/content/content_identity.h"
#include "engine/input/input_system.h"
#include "engine/platform/engine.h"
#include "engine/platform/state_hash.h"
#include "engine/storage/key_value_store.h"

namespace engine {

void SessionRecorder::describe(Engine& engine, InputRecording& header) {
  header.content = ContentIdentity::of(engine.options().contentDir);
  header.store.clear();
  for (const auto& [key, value] : engine.store().contents()) {
    InputRecording::StoredValue v;
    v.key = key;
    if (const auto* n = std::get_if<int64_t>(&value)) {
      v.isInt = true;
      v.number = *n;
    } else {
      v.text = std::get<std::string>(value);
    }
    header.store.push_back(std::move(v));
  }
  header.freshStore = header.store.empty();
}

void SessionRecorder::start(InputRecording header) {
  describe(engine_, header);
  // With nothing remembered, the first check lists every piece, which gives a replay its complete
  // starting picture.
  last_.clear();
  input_.startRecording(std::move(header));
}

bool SessionRecorder::recording() const { return input_.isRecording(); }

void SessionRecorder::frameEnded() {
  if (input_.isRecording() && input_.recordedFrames() % InputRecording::kCheckEvery == 0) checkNow();
}

void SessionRecorder::checkNow() {
  std::vector<InputRecording::Part> changed;
  for (StateHash::Part& part : StateHash::parts(engine_.scene())) {
    auto [at, added] = last_.try_emplace(part.name, part.hash);
    if (!added && at->second == part.hash) continue;
    at->second = part.hash;
    changed.push_back({std::move(part.name), part.hash});
  }
  input_.recordCheck(StateHash::of(engine_.scene()), std::move(changed));
}

InputRecording SessionRecorder::finish() {
  // The last frames since a check get one of their own, so that a replay
  // can name what differs there too; not when commands came after the last
  // frame, as the state then is no longer the frame's.
  const InputRecording& sofar = input_.recording();
  const int64_t frames = sofar.frameCount;
  // Frames count from zero: after 130 frames the last one is 129, so a check marked 129 already
  // covers the end, and an action marked 130 came after it.
  const bool checked = !sofar.checks.empty() && sofar.checks.back().frame == frames - 1;
  const bool after = !sofar.actions.empty() && sofar.actions.back().frame == frames;
  if (input_.isRecording() && frames > 0 && !checked && !after) checkNow();
  InputRecording rec = input_.stopRecording();
  rec.endHash = StateHash::of(engine_.scene());
  return rec;
}

}  // namespace engine
