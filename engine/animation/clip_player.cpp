/*
 * Plays library clips by local name, each with its own time, speed and weight, and blends those
 * that are playing. resolve() turns the configured names into states_, either on waking or at the
 * first lookup that needs it. The control calls only change that state, except that rewinding a
 * stopped clip poses it at once. Otherwise update() does the posing, stepping the playing clips
 * between one begin and one apply so that their weights mix.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_library.h"
#include "engine/core/debug.h"
#include "engine/core/game_time.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
constexpr double kEpsilon = GameTime::kEpsilon;

// Clips with other wrap modes are not ended by step(); they run until stopped or faded out.
bool stopsAtEnd(const AnimationClip& clip) { return clip.wrap == WrapMode::Once || clip.wrap == WrapMode::Clamp; }
}  // namespace

ClipPlayer::ClipPlayer() : pose_(false) {}

void ClipPlayer::awake() { resolve(); }

void ClipPlayer::start() {
  if (playAutomatically && !defaultClip.empty()) play(defaultClip);
}

// "Fly=Mount_Fly": the player knows the library's clip Mount_Fly as "Fly".
std::string ClipPlayer::localName(const std::string& entry) {
  // Splits at the first '=', so a later one belongs to the library name. Without one, both names
  // are the whole entry.
  const size_t eq = entry.find('=');
  return eq == std::string::npos ? entry : entry.substr(0, eq);
}

std::string ClipPlayer::libraryName(const std::string& entry) {
  const size_t eq = entry.find('=');
  return eq == std::string::npos ? entry : entry.substr(eq + 1);
}

void ClipPlayer::resolve() {
  // Must be set before the loop below: it calls find(), which would otherwise call resolve() again
  // without end.
  resolved_ = true;
  states_.clear();
  pose_.clear(false);
  const AnimationLibrary* library = AnimationLibrary::current();
  std::vector<std::string> names = clips;
  // Compared by local name, so a default of "Fly" is already covered by the entry "Fly=Mount_Fly"
  // and is not added again.
  if (!defaultClip.empty() && std::find_if(names.begin(), names.end(), [&](const std::string& entry) {
                                return localName(entry) == defaultClip;
                              }) == names.end())
    names.push_back(defaultClip);
  for (const std::string& entry : names) {
    const std::string name = localName(entry);
    const std::string shared = libraryName(entry);
    const AnimationClip* clip = library ? library->findClip(shared) : nullptr;
    if (!clip) {
      if (firstReport(shared)) Debug::log(who() + ": no clip named \"" + shared + "\"");
      continue;
    }
    // The first entry to claim a local name keeps it.
    if (find(name)) continue;
    ClipState s;
    s.name = name;
    s.clip = clip;
    states_.push_back(std::move(s));
  }
  pose_.reserveFor(states_, [](const ClipState& s) { return s.clip; });
}

ClipPlayer::ClipState* ClipPlayer::find(std::string_view name) {
  // Lets the control calls work before awake(). The returned pointer leads into states_, so it
  // holds only until the next resolve().
  if (!resolved_) resolve();
  for (ClipState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

// Cannot resolve, being const, so before that the getters answer 0 or false.
const ClipPlayer::ClipState* ClipPlayer::find(std::string_view name) const {
  for (const ClipState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

ClipPlayer::ClipState* ClipPlayer::findOrReport(std::string_view name) {
  ClipState* s = find(name);
  if (!s && firstReport(name)) Debug::log(who() + ": it has no clip named \"" + std::string(name) + "\"");
  return s;
}

bool ClipPlayer::firstReport(std::string_view name) {
  // Library names and local names share this list, so a clip reported as missing while resolving
  // is not reported again when played under that same name.
  if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return false;
  reported_.emplace_back(name);
  return true;
}

// ---- control

void ClipPlayer::play(std::string_view name) {
  ClipState* s = findOrReport(name);
  if (!s) return;
  for (ClipState& other : states_)
    if (&other != s && other.playing) halt(other);
  startPlaying(*s);
  // Full weight at once, which also ends a fade this clip was in.
  s->weight = s->targetWeight = 1;
  s->fadeRate = 0;
}

void ClipPlayer::playDefault() {
  if (!defaultClip.empty()) play(defaultClip);
}

void ClipPlayer::startPlaying(ClipState& s) {
  // A clamped clip that ran to its end would have nothing left to play.
  if (!s.playing && s.clip->wrap == WrapMode::Clamp && s.speed >= 0 && s.time >= s.clip->length - kEpsilon) s.time = 0;
  // Gives crossFade() a silent start; a clip already playing keeps its weight, so a fade can turn
  // round without a jump.
  if (!s.playing) s.weight = 0;
  s.playing = true;
}

void ClipPlayer::crossFade(std::string_view name, float duration) {
  if (duration <= 0) {
    play(name);
    return;
  }
  ClipState* s = findOrReport(name);
  if (!s) return;
  for (ClipState& other : states_)
    if (&other != s && other.playing) {
      other.targetWeight = 0;
      // Each rate comes from the clip's present weight, so all fades end together: a weight of 0.5
      // over 0.25 seconds falls by 2 per second.
      other.fadeRate = other.weight / duration;
    }
  startPlaying(*s);
  s->targetWeight = 1;
  s->fadeRate = (1 - s->weight) / duration;
}

// Keeps speed and binding, so the next play uses them again. Nothing is posed here.
void ClipPlayer::halt(ClipState& s) {
  s.playing = false;
  s.time = 0;
  s.weight = s.targetWeight = 0;
  s.fadeRate = 0;
}

void ClipPlayer::stop() {
  for (ClipState& s : states_) halt(s);
}

void ClipPlayer::stop(std::string_view name) {
  if (ClipState* s = findOrReport(name)) halt(*s);
}

void ClipPlayer::rewind(std::string_view name) {
  if (ClipState* s = findOrReport(name)) rewindState(*s);
}

void ClipPlayer::rewind() {
  // The named calls resolve through find(); this loop does not use it.
  if (!resolved_) resolve();
  for (ClipState& s : states_) rewindState(s);
}

void ClipPlayer::rewindState(ClipState& s) {
  s.time = 0;
  if (s.playing) return;  // the next frame poses it
  pose_.begin();
  pose_.add(bindingOf(s), 0, 1);
  pose_.apply();
}

void ClipPlayer::setSpeed(std::string_view name, float speed) {
  if (ClipState* s = findOrReport(name)) s->speed = speed;
}

float ClipPlayer::speed(std::string_view name) const {
  const ClipState* s = find(name);
  return s ? s->speed : 0.0f;
}

bool ClipPlayer::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const ClipState& s) { return s.playing; });
}

bool ClipPlayer::isPlaying(std::string_view name) const {
  const ClipState* s = find(name);
  return s && s->playing;
}

double ClipPlayer::time(std::string_view name) const {
  const ClipState* s = find(name);
  return s ? s->time : 0.0;
}

// ---- the frame

void ClipPlayer::update() {
  const double dt = Time::current().deltaTime();
  pose_.begin();
  for (ClipState& s : states_)
    if (s.playing) step(s, dt);
  pose_.apply();
}

void ClipPlayer::step(ClipState& s, double dt) {
  if (s.weight != s.targetWeight) {
    const float delta = s.fadeRate * static_cast<float>(dt);
    // Clamped so that a long frame cannot overshoot: weight 0.9 plus a delta of 0.2 gives 1, not
    // 1.1.
    s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + delta)
                                         : std::max(s.targetWeight, s.weight - delta);
  }
  // A clip that has finished fading out adds no pose this frame.
  if (s.targetWeight == 0 && s.weight <= 0) {
    halt(s);  // faded out
    return;
  }
  s.time += dt * s.speed;
  const AnimationClip& clip = *s.clip;
  if (stopsAtEnd(clip)) {
    const bool forward = s.speed >= 0;
    // Backwards, the end is the start of the clip. Going forwards with length 2, a step from 1.95
    // to 2.05 stops here, and clamp leaves the time at 2.
    if (forward ? s.time >= clip.length - kEpsilon : s.time <= kEpsilon) {
      // Once goes back to its first pose, ready for the next play; clamp holds the end.
      const double end = forward ? clip.length : 0.0;
      s.time = clip.wrap == WrapMode::Once ? 0.0 : end;
      pose_.add(bindingOf(s), s.time, s.weight);
      // Comes after the pose is added, which still needs the weight. halt() would not do, as it
      // would reset the time that clamp keeps.
      s.playing = false;
      s.weight = s.targetWeight = 0;
      return;
    }
  }
  // Only the sampled time is wrapped; s.time keeps counting, and time() returns it as it is.
  pose_.add(bindingOf(s), clip.wrapTime(s.time), s.weight);
}

size_t ClipPlayer::bindingOf(ClipState& s) {
  // Bound on first use and remembered; resolve() builds new states, whose bindings start at -1
  // again.
  if (s.binding < 0) s.binding = static_cast<int>(pose_.bind(*s.clip, object(), "ClipPlayer"));
  return static_cast<size_t>(s.binding);
}

std::string ClipPlayer::who() const { return "ClipPlayer on " + object().path(); }

}  // namespace engine
