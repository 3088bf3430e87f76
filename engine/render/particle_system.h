#pragma once
// A particle effect: splashes, sparks, dust. Particles are simulated on game
// time in the component's frame update, in world space (a moving emitter
// leaves a trail), so effects freeze while the time scale is 0 and behave
// the same headless; the renderer draws them as camera-facing soft discs.
//
// A run: play() starts emitting, a burst of `burst` particles first and then
// `rate` a second, for `duration` seconds (over and over with `loop`, a burst
// at the start of each cycle). stop() ends the emitting and lets the live
// particles finish their lives; clear() removes the live particles at once.
// With `emission` off the system keeps playing but makes no new particles.
// Hiding the object stops and clears it; with playOnAwake, showing it again
// plays it afresh.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace engine {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
  bool playOnAwake = true;  // plays when its object comes on
  bool loop = true;
  float duration = 1.0f;  // seconds of one emitting cycle
  bool emission = true;
  float rate = 10.0f;  // particles per second while emitting
  int burst = 0;       // particles at the start of each cycle
  float lifetime = 1.0f;
  float startSpeed = 5.0f;  // along the object's up axis...
  float spread = 30.0f;     // ...within a cone of this half angle, degrees
  float startSize = 1.0f;   // world units across, at birth
  float endSize = 1.0f;     // and at the end of life
  Vec3 startColor = Vec3::one();
  Vec3 endColor = Vec3::one();
  float startAlpha = 1.0f;
  float endAlpha = 0.0f;
  Vec3 gravity = Vec3::zero();  // world units per second squared
  bool additive = false;        // glows (fire, sparks) instead of covering (smoke)
  int maxParticles = 256;       // the oldest keep living; no new ones beyond this

  void play();
  void stop();
  void clear();
  // From play() until it was stopped (or, without loop, its duration ran
  // out) and its last particle died, or it was cleared after stopping.
  bool isPlaying() const;
  bool isEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  ParticleSystem();
  ~ParticleSystem() override;
  void awake() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

  // Every system that is enabled on an active object.
  static const std::vector<ParticleSystem*>& live();

private:
  void age(float dt);
  void emit(float dt);
  void spawn(int count);
  Vec3 launchDirection();
  float random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool burstDue_ = false;
  float cycleTime_ = 0.0f;
  float owed_ = 0.0f;  // fractions of a particle carried between frames
  // Particles have their own random stream: drawing from the game's shared
  // source would make a seeded run depend on which effects are on screen.
  uint32_t seed_ = 0;
};

}  // namespace engine
