/*
 * Plays a recording through a forward-only cursor, so an entry out of frame order holds back those
 * behind it.
 */
#include "engine/input/replay_input.h"

namespace engine {

void ReplayInput::poll(std::vector<RawEvent>& out) {
  const auto& entries = recording_.entries;
  while (next_ < entries.size() && entries[next_].frame <= frame_) out.push_back(entries[next_++].event);
  ++frame_;
}

}  // namespace engine
