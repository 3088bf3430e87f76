// Particle systems simulate on game time: counts follow rate, burst and
// lifetime; stop lets particles die out; clear and emission off; time scale 0
// freezes everything.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_time.h"
#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using namespace engine;

class ParticleTest : public RenderTest {
protected:
  // The fields are set after the component is added, so the system must read them as frames run,
  // not when it is created. Nothing calls play(): a new system starts by itself.
  ParticleSystem* system(float rate, int burst, float lifetime) {
    SceneObject* o = scene_->createObject("Effect");
    ParticleSystem* p = o->addComponent<ParticleSystem>();
    p->rate = rate;
    p->burst = burst;
    p->lifetime = lifetime;
    return p;
  }
  // Runs game time in steps of 0.1 s. Adding 0.5 rounds to the nearest count, so a product that
  // lands just under 6 still gives six frames.
  void seconds(double s) { frames(static_cast<int>(s * 10 + 0.5), 0.1); }
};

TEST_F(ParticleTest, RateAndLifetimeGiveASteadyCount) {
  ParticleSystem* p = system(20, 0, 1.0f);
  seconds(0.5);
  EXPECT_NEAR(p->particleCount(), 10, 1);
  seconds(3);
  // Twenty a second living one second each: twenty alive at any time.
  EXPECT_NEAR(p->particleCount(), 20, 2);
  EXPECT_TRUE(p->isPlaying());
}

// With no rate, only bursts make particles. The first is there after 0.1 s and has outlived its
// 0.3 s by 0.6 s; at 1.1 s the one-second cycle has begun again and its new burst is still alive.
TEST_F(ParticleTest, BurstComesAtTheStartOfEachCycle) {
  ParticleSystem* p = system(0, 15, 0.3f);
  p->duration = 1.0f;
  frames(1, 0.1);
  EXPECT_EQ(p->particleCount(), 15);
  seconds(0.5);
  EXPECT_EQ(p->particleCount(), 0);
  seconds(0.5);
  EXPECT_EQ(p->particleCount(), 15) << "the second cycle bursts again";
}

// About 30 are alive at 2 s. Half a second after stop() some have aged out and some have not; at
// 1.1 s even the youngest has passed its one-second life.
TEST_F(ParticleTest, StopLetsLiveParticlesFinish) {
  ParticleSystem* p = system(30, 0, 1.0f);
  seconds(2);
  const int alive = p->particleCount();
  ASSERT_GT(alive, 20);
  p->stop();
  seconds(0.5);
  EXPECT_GT(p->particleCount(), 0);
  EXPECT_LT(p->particleCount(), alive);
  EXPECT_TRUE(p->isPlaying()) << "still playing while particles live";
  seconds(0.6);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
  p->play();
  seconds(0.5);
  EXPECT_GT(p->particleCount(), 0) << "plays again after stopping";
}

TEST_F(ParticleTest, ClearRemovesParticlesAndKeepsEmitting) {
  ParticleSystem* p = system(30, 0, 1.0f);
  seconds(1);
  p->clear();
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isPlaying());
  seconds(0.5);
  EXPECT_GT(p->particleCount(), 0);
  p->stop();
  p->clear();
  EXPECT_FALSE(p->isPlaying()) << "stopped and cleared is over at once";
}

// Unlike stop(), switching emission off doesn't end playing once the last particle dies, so
// switching it on again needs no play().
TEST_F(ParticleTest, EmissionOffMakesNoNewParticlesButKeepsPlaying) {
  ParticleSystem* p = system(30, 10, 0.5f);
  seconds(1);
  p->emission = false;
  seconds(0.6);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isPlaying());
  p->emission = true;
  seconds(0.3);
  EXPECT_GT(p->particleCount(), 0);
}

// Gravity and a life shorter than the two seconds of frames make sure that any leak of time would
// move or remove the first particle.
TEST_F(ParticleTest, TimeScaleZeroFreezesParticles) {
  ParticleSystem* p = system(30, 0, 1.0f);
  p->gravity = {0, -10, 0};
  seconds(0.5);
  const int count = p->particleCount();
  ASSERT_GT(count, 0);
  const Vec3 where = p->particles().front().position;
  engine_->time().setTimeScale(0);
  seconds(2);
  EXPECT_EQ(p->particleCount(), count);
  EXPECT_EQ(p->particles().front().position, where);
}

TEST_F(ParticleTest, ParticlesFlyUpTheConeAndFallUnderGravity) {
  ParticleSystem* p = system(0, 50, 5.0f);
  p->loop = false;  // one burst only
  p->startSpeed = 10;
  p->spread = 20;
  p->gravity = {0, -10, 0};
  p->object().transform().setPosition({5, 0, 0});
  frames(1, 0.1);
  ASSERT_EQ(p->particleCount(), 50);
  for (const Particle& q : p->particles()) {
    const Vec3 d = normalized(q.velocity);
    // The cosine falls as the angle grows, so a y of at least about 0.937 means at most 20.5
    // degrees from straight up; the half degree is slack.
    EXPECT_GE(d.y, std::cos(20.5f * 3.14159265f / 180)) << "inside the cone about the object's up axis";
  }
  // An upward speed of at most 10 is used up after one second of this gravity, and the five-second
  // life keeps the particles there to be checked.
  seconds(2.0);
  for (const Particle& q : p->particles()) EXPECT_LT(q.velocity.y, 0.0f) << "gravity turned them down";
}

TEST_F(ParticleTest, WithoutLoopEmitsForItsDurationOnly) {
  ParticleSystem* p = system(20, 0, 0.5f);
  p->loop = false;
  p->duration = 1.0f;
  seconds(1);
  EXPECT_NEAR(p->particleCount(), 10, 1);
  EXPECT_FALSE(p->isEmitting());
  seconds(0.6);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
}

// Hiding and showing act at once, with no frame in between. playOnAwake is consulted each time the
// object is shown, not just the first time.
TEST_F(ParticleTest, HidingTheObjectClearsAndShowingPlaysAfresh) {
  ParticleSystem* p = system(30, 0, 1.0f);
  seconds(1);
  p->object().setActive(false);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
  p->object().setActive(true);
  EXPECT_TRUE(p->isPlaying());
  p->playOnAwake = false;
  p->object().setActive(false);
  p->object().setActive(true);
  EXPECT_FALSE(p->isPlaying()) << "without playOnAwake it waits for play()";
}

}  // namespace
}  // namespace render_test
