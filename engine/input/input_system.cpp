#include "engine/input/input_system.h"

#include "engine/input/input.h"
#include "engine/input/screen.h"

namespace engine {

InputSystem::InputSystem() {
  // Room for more events than a frame brings, so that a busy frame in play
  // does not grow the lists.
  for (auto* list : {&submitted_, &queued_, &dropped_}) list->reserve(64);
  previousBound_ = Input::bound();
  Input::bind(&state_);
}

InputSystem::~InputSystem() {
  if (Input::bound() == &state_) Input::bind(previousBound_);
}

void InputSystem::replay(InputRecording recording) {
  Screen::setSize(recording.screenWidth, recording.screenHeight);
  submitted_.clear();
  queued_.clear();
  replay_.emplace(std::move(recording));
}

void InputSystem::startRecording(uint64_t seed, double frameDt) {
  InputRecording header;
  header.seed = seed;
  header.frameDt = frameDt;
  startRecording(std::move(header));
}

void InputSystem::startRecording(InputRecording header) {
  recording_.emplace(std::move(header));
  recording_->entries.clear();
  recording_->actions.clear();
  recording_->checks.clear();
  recording_->frameCount = 0;
  recording_->screenWidth = Screen::width();
  recording_->screenHeight = Screen::height();
  recordingStart_ = frame_;
}

void InputSystem::recordAction(InputRecording::ActionKind kind, std::string_view text) {
  if (recording_) recording_->actions.push_back({recording_->frameCount, kind, std::string(text)});
}

void InputSystem::recordCheck(uint64_t hash, std::vector<InputRecording::Part> changed) {
  if (!recording_ || recording_->frameCount == 0) return;
  recording_->checks.push_back({recording_->frameCount - 1, hash, std::move(changed)});
}

const InputRecording& InputSystem::recording() const {
  static const InputRecording none;
  return recording_ ? *recording_ : none;
}

InputRecording InputSystem::stopRecording() {
  InputRecording out = recording_ ? std::move(*recording_) : InputRecording{};
  recording_.reset();
  return out;
}

void InputSystem::beginFrame(double /*unscaledDt*/) {
  state_.beginFrame();
  gather();
  applyQueued();
  ++frame_;
  if (recording_) recording_->frameCount = frame_ - recordingStart_;
}

void InputSystem::gather() {
  if (!replay_) {
    queued_.insert(queued_.end(), submitted_.begin(), submitted_.end());
    submitted_.clear();
    script_.poll(queued_);
    return;
  }
  // The script keeps its pace while a replay runs, so that a script played
  // beside its own recording stays in step with it; what it plays is lost.
  submitted_.clear();
  script_.poll(dropped_);
  dropped_.clear();
  replay_->poll(queued_);
  if (replay_->finished()) replay_.reset();
}

void InputSystem::applyQueued() {
  // What is recorded is what took effect in this frame, so a replay meets no
  // event that has to wait and every event lands in the same frame again.
  size_t applied = 0;
  while (applied < queued_.size() && state_.apply(queued_[applied])) {
    if (recording_) recording_->add(frame_ - recordingStart_, queued_[applied]);
    ++applied;
  }
  queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(applied));
}

}  // namespace engine
