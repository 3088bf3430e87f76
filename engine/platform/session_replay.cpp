/*
 * Steps through a recording's actions and checks in time with the engine's frames. frameStarting
 * runs the actions due before the frame; frameEnded compares the state with any check due,
 * advances the count and, after the last frame, runs trailing actions and compares the closing
 * hash. The first failed action or unequal hash sets the divergence, after which both hooks return
 * at once.
 */
#include "engine/platform/session_replay.h"

#include "engine/platform/application.h"
#include "engine/platform/engine.h"
#include "engine/platform/internal/state_commands.h"
#include "engine/platform/state_hash.h"

namespace engine {

SessionReplay::SessionReplay(Engine& engine, const InputRecording& recording,
                             std::function<bool(std::string_view)> autoplay)
    : engine_(engine),
      actions_(recording.actions),
      checks_(recording.checks),
      frameCount_(recording.frameCount),
      endHash_(recording.endHash),
      autoplay_(std::move(autoplay)) {}

void SessionReplay::frameStarting() {
  if (divergence_ || ended_) return;
  runActions(played_);
  if (played_ < frameCount_) return;
  // A recording of no frames at all: only what came before its end.
  compare(played_, endHash_, "at the end");
  ended_ = true;
}

void SessionReplay::frameEnded() {
  if (divergence_ || ended_) return;
  // Checks are matched before played_ moves on, so one marked 0 is compared once the first frame
  // has run.
  for (; nextCheck_ < checks_.size() && checks_[nextCheck_].frame == played_ && !divergence_; ++nextCheck_)
    check(checks_[nextCheck_]);
  ++played_;
  if (divergence_ || played_ < frameCount_) return;
  // With three recorded frames, played_ is now 3: actions marked 3 came after the last frame and
  // must run before the closing hash is compared, while the message names frame 2.
  runActions(played_);
  if (!divergence_) compare(played_ - 1, endHash_, "at the end, after frame");
  ended_ = true;
}

void SessionReplay::runActions(int64_t frame) {
  // The list must be in frame order: the cursor passes an entry only when its frame equals this
  // one, so an entry out of place would hold up those behind it.
  for (; nextAction_ < actions_.size() && actions_[nextAction_].frame == frame && !divergence_; ++nextAction_) {
    const InputRecording::Action& action = actions_[nextAction_];
    std::string why;
    if (!runAction(action, why))
      stop("the replay cannot play the recorded \"" + std::string(InputRecording::actionName(action.kind)) + " " +
           action.text + "\" before frame " + std::to_string(frame) + ": " + why);
  }
}

bool SessionReplay::runAction(const InputRecording::Action& action, std::string& why) {
  using K = InputRecording::ActionKind;
  std::string_view rest = action.text;
  switch (action.kind) {
    case K::Call: {
      // The word is taken in a statement of its own because firstWord also shortens rest, and C++
      // does not fix the order in which a call's arguments are evaluated.
      const std::string_view path = StateCommands::firstWord(rest);
      std::optional<std::string> result;
      return StateCommands::call(engine_, path, rest, result, why);
    }
    case K::Set: {
      const std::string_view path = StateCommands::firstWord(rest);
      return StateCommands::set(engine_, path, rest, why);
    }
    case K::StoreSet: {
      const std::string_view key = StateCommands::firstWord(rest);
      return StateCommands::storeSet(engine_, key, rest, why);
    }
    case K::StoreSetInt: {
      const std::string_view key = StateCommands::firstWord(rest);
      return StateCommands::storeSetInt(engine_, key, rest, why);
    }
    case K::Load: return StateCommands::load(engine_, action.text, why);
    case K::Autoplay:
      if (autoplay_ && autoplay_(action.text)) return true;
      why = "the autopilot is not here";
      return false;
    case K::AppPause: engine_.setApplicationPaused(action.text == "on"); return true;
  }
  return false;
}

void SessionReplay::check(const InputRecording::Check& check) {
  // A check carries only changed pieces, so they are merged into the map first; a difference can
  // then be named against the full recorded state.
  for (const InputRecording::Part& part : check.changed) expected_[part.name] = part.hash;
  compare(check.frame, check.hash, "at frame");
}

void SessionReplay::compare(int64_t frame, uint64_t recorded, const char* when) {
  const uint64_t now = StateHash::of(engine_.scene());
  if (now == recorded) return;
  stop("the replay differs from the recording " + std::string(when) + " " + std::to_string(frame) + ": " +
       firstDifference() + " (state hash " + InputRecording::hex(now) + ", recorded " + InputRecording::hex(recorded) +
       ")");
}

// Walks the pieces present now; one that only the recording has is not met here, and leads to the
// general line at the end.
std::string SessionReplay::firstDifference() const {
  for (const StateHash::Part& part : StateHash::parts(engine_.scene())) {
    const auto it = expected_.find(part.name);
    if (it == expected_.end()) return part.name + " is there, and was not in the recording";
    if (it->second != part.hash) return part.name + " differs";
  }
  return "the state differs in a piece the recording does not name";
}

void SessionReplay::stop(std::string line) {
  divergence_ = std::move(line);
  Application::quit();
}

}  // namespace engine
