/*
 * Simulates particles and lists the systems that are on. play() only sets flags and counters;
 * update() then ages the living particles before it emits, so new ones first move in the next
 * update. A run ends once emitting has stopped and the last particle is gone.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_time.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
std::vector<ParticleSystem*>& liveList() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}
size_t instances = 0;
uint32_t nextSeed() {
  static uint32_t serial = 0;
  // The low bit keeps the seed from being 0, which random01() takes as unseeded and its shifts
  // could never leave.
  return 0x9e3779b9u * ++serial | 1u;
}
}  // namespace

ParticleSystem::ParticleSystem() { ++instances; }
ParticleSystem::~ParticleSystem() { --instances; }

// Room for every particle it may hold, and in the live list for every
// system there is, made with the object (a pooled effect's stock at load)
// rather than the first time it plays in a run.
void ParticleSystem::awake() {
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
  std::vector<ParticleSystem*>& list = liveList();
  if (list.capacity() < instances) list.reserve(std::max(instances, 2 * list.capacity()));
}

void ParticleSystem::play() {
  // After stop(), a new play() starts a fresh cycle and keeps the particles still alive.
  if (playing_ && emitting_) return;
  playing_ = emitting_ = true;
  burstDue_ = true;
  cycleTime_ = 0.0f;
  owed_ = 0.0f;
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::clear() {
  particles_.clear();
  if (!emitting_) playing_ = false;
}

bool ParticleSystem::isPlaying() const { return playing_ && (emitting_ || !particles_.empty()); }

void ParticleSystem::update() {
  const float dt = Time::deltaTime();
  if (dt <= 0.0f) return;  // time scale 0: everything holds still
  age(dt);
  if (isEmitting()) emit(dt);
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::age(float dt) {
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index stays put, so the particle moved in here is aged next.
      p = particles_.back();  // order does not matter: they are blended softly
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleSystem::emit(float dt) {
  if (burstDue_) {
    burstDue_ = false;
    if (emission) spawn(burst);
  }
  // Without loop only time inside the duration counts: at 0.9 of 1 second, a 0.25 second step
  // earns 0.1 second's worth.
  const float left = loop ? dt : std::min(dt, std::max(duration - cycleTime_, 0.0f));
  owed_ += rate * left;
  const int now = static_cast<int>(owed_);
  owed_ -= static_cast<float>(now);
  // What was owed is spent even with emission off, so switching it on releases no backlog.
  if (emission) spawn(now);
  cycleTime_ += dt;
  if (cycleTime_ + GameTime::kEpsilon < duration) return;
  if (!loop) {
    emitting_ = false;
    return;
  }
  // The overshoot carries into the next cycle; the test keeps fmod from dividing by zero.
  cycleTime_ = duration > 0.0f ? std::fmod(cycleTime_, duration) : 0.0f;
  burstDue_ = true;
}

void ParticleSystem::spawn(int count) {
  const Vec3 origin = transform().position();
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = launchDirection() * startSpeed;
    p.lifetime = lifetime;
    particles_.push_back(p);
  }
}

Vec3 ParticleSystem::launchDirection() {
  const Transform& t = transform();
  const Vec3 axis = t.up(), side = t.right(), front = t.forward();
  // Uniform over the cap of the cone: cos(theta) uniform in [cos spread, 1].
  const float cosMax = std::cos(std::clamp(spread, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f);
  // At spread 30 cosMax is about 0.866, so a draw of 0.5 gives 0.933, some 21 degrees off the
  // axis.
  const float cosT = 1.0f - random01() * (1.0f - cosMax);
  const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  const float phi = 2.0f * std::numbers::pi_v<float> * random01();
  return axis * cosT + side * (sinT * std::cos(phi)) + front * (sinT * std::sin(phi));
}

float ParticleSystem::random01() {
  if (seed_ == 0) seed_ = nextSeed();
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(seed_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::onEnable() {
  liveList().push_back(this);
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  std::erase(liveList(), this);
  // stop() goes first, since clear() ends the run only when nothing is emitting.
  stop();
  clear();
}

const std::vector<ParticleSystem*>& ParticleSystem::live() { return liveList(); }

}  // namespace engine
