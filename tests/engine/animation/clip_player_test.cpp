/*
 * Plays clips by name on a ClipPlayer and checks how they end, blend, rewind and pose objects.
 * Most clips move their own object along x, so its position tells the clip time or the blend
 * weights. makePlayer gives a test a new object with its own player; the test then starts clips,
 * runs frames at 60 a second and compares x. The later tests use a small tree to check tracks that
 * drive children, and the log for names that cannot be found.
 */
#include "engine/animation/clip_player.h"

#include "animation_test_support.h"
#include "engine/core/game_time.h"
#include "engine/core/scene_object.h"

namespace {

using engine::ClipPlayer;
using engine::SceneObject;

// Each slide clip moves the object itself along x from 0 to 4 over one
// second, so x reads the clip time: x = 4 t. At 60 frames a second.
constexpr const char* kClips = R"({"clips": {
  "SlideOnce":     {"length": 1, "wrap": "once",     "tracks": [{"path": ".", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [4, 0, 0]]]}]},
  "SlideLoop":     {"length": 1, "wrap": "loop",     "tracks": [{"path": ".", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [4, 0, 0]]]}]},
  "SlidePingPong": {"length": 1, "wrap": "pingpong", "tracks": [{"path": ".", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [4, 0, 0]]]}]},
  "SlideClamp":    {"length": 1, "wrap": "clamp",    "tracks": [{"path": ".", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [4, 0, 0]]]}]},
  "Left":  {"length": 1, "wrap": "loop", "tracks": [{"path": ".", "property": "localPosition", "keys": [[0, [-2, 0, 0]]]}]},
  "Right": {"length": 1, "wrap": "loop", "tracks": [{"path": ".", "property": "localPosition", "keys": [[0, [2, 0, 0]]]}]},
  "TreeFall": {"length": 1.5, "wrap": "clamp", "tracks": [
    {"path": "Trunk", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [0.5, [30, 0, 0]], [1.5, [30, 90, 0]]]},
    {"path": "Trunk/Crown", "property": "localScale", "keys": [[0, [1, 1, 1]], [1.5, [2, 2, 2]]]}]}
}})";

class ClipPlayerTest : public animation_test::AnimationTest {
protected:
  void SetUp() override {
    writeContent("animation/clips.json", kClips);
    startEngine();
  }

  // An object with a player that holds `clips`; it wakes at once.
  ClipPlayer* makePlayer(std::vector<std::string> clips, std::string defaultClip = "", bool automatic = true) {
    // The running number gives each object its own name, as a test may make several players in one
    // scene.
    SceneObject* o = scene_->createObject("Prop" + std::to_string(props_++));
    // Waking is held back until endBuild, so the player finds its clips, its default clip and the
    // automatic flag already set.
    scene_->beginBuild();
    ClipPlayer* p = o->addComponent<ClipPlayer>();
    p->clips = std::move(clips);
    p->defaultClip = std::move(defaultClip);
    p->playAutomatically = automatic;
    scene_->endBuild();
    return p;
  }
  static float x(const ClipPlayer* p) { return p->transform().localPosition().x; }

  int props_ = 0;
};

TEST_F(ClipPlayerTest, WrapModesAtTheEndOfTheClip) {
  struct Case {
    const char* clip;
    float speed;
    int frames;
    bool playing;
    float x;
  };
  // Clip time is frames / 60 times speed. The ping-pong clip runs back after its end: 75 frames
  // are 1.25 s, so it stands at 0.75 s and x is 3. After 150 frames, 2.5 s, a whole trip there and
  // back is over and it is at 0.5 s, x 2.
  const Case cases[] = {
      {"SlideOnce", 1, 15, true, 1},
      {"SlideOnce", 1, 59, true, 4 * 59 / 60.0f},
      {"SlideOnce", 1, 60, false, 0},  // stops and goes back to its first pose
      {"SlideOnce", 2, 29, true, 4 * 58 / 60.0f},
      {"SlideOnce", 2, 30, false, 0},  // after length / speed
      {"SlideClamp", 1, 59, true, 4 * 59 / 60.0f},
      {"SlideClamp", 1, 60, false, 4},  // stops and holds the end
      {"SlideClamp", 1, 90, false, 4},
      {"SlideClamp", 0.5f, 120, false, 4},
      {"SlideLoop", 1, 60, true, 0},
      {"SlideLoop", 1, 75, true, 1},
      {"SlideLoop", 1, 600, true, 0},
      {"SlidePingPong", 1, 45, true, 3},
      {"SlidePingPong", 1, 75, true, 3},
      {"SlidePingPong", 1, 120, true, 0},
      {"SlidePingPong", 1, 150, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " at speed " + std::to_string(c.speed) + " after " + std::to_string(c.frames) +
                 " frames");
    // A new player for each case keeps the speed and pose of one case out of the next.
    ClipPlayer* p = makePlayer({c.clip});
    p->setSpeed(c.clip, c.speed);
    p->play(c.clip);
    frames(c.frames);
    EXPECT_EQ(p->isPlaying(), c.playing);
    EXPECT_EQ(p->isPlaying(c.clip), c.playing);
    EXPECT_NEAR(x(p), c.x, 1e-4);
  }
}

TEST_F(ClipPlayerTest, OnceRewindsForTheNextPlayAndClampHoldsUntilPlayedAgain) {
  ClipPlayer* p = makePlayer({"SlideOnce", "SlideClamp"});
  p->play("SlideOnce");
  frames(60);
  // A clip that plays once goes back to time 0 by itself, while the clamped one below stays at its
  // length of 1 s.
  EXPECT_DOUBLE_EQ(p->time("SlideOnce"), 0);
  p->play("SlideClamp");
  frames(60);
  EXPECT_DOUBLE_EQ(p->time("SlideClamp"), 1);
  p->play("SlideClamp");  // ran to its end: starts over
  // A quarter of a second from the start gives x 1; a clip still held at its end would give 4.
  frames(15);
  EXPECT_TRUE(p->isPlaying("SlideClamp"));
  EXPECT_NEAR(x(p), 1, 1e-4);
}

// Two rigs each have a clip the game plays by one name: each player knows
// its own library clip under that name.
TEST_F(ClipPlayerTest, AClipCanBeKnownUnderAnotherName) {
  // The part before "=" is the name this player answers to, and the part after it is the clip in
  // the library. As the default clip it starts by itself, while the right player is started by
  // hand.
  ClipPlayer* left = makePlayer({"Sway=Left"}, "Sway");
  ClipPlayer* right = makePlayer({"Sway=Right"});
  right->play("Sway");
  frames(2);
  EXPECT_TRUE(left->isPlaying("Sway"));
  EXPECT_NEAR(x(left), -2, 1e-4);
  EXPECT_NEAR(x(right), 2, 1e-4);
  EXPECT_FALSE(right->isPlaying("Right"));  // the library's name is not the player's
}

TEST_F(ClipPlayerTest, PlayingAPlayingClipGoesOnWhereItIs) {
  ClipPlayer* p = makePlayer({"SlideLoop"});
  p->play("SlideLoop");
  frames(15);
  // Must not start over: 15 + 15 frames give x 2, while a restart here would give 1.
  p->play("SlideLoop");
  frames(15);
  EXPECT_NEAR(x(p), 2, 1e-4);
}

TEST_F(ClipPlayerTest, PlayStopsTheOtherClipsAndStopRewinds) {
  ClipPlayer* p = makePlayer({"SlideLoop", "Left"});
  p->play("SlideLoop");
  frames(15);
  p->play("Left");
  EXPECT_FALSE(p->isPlaying("SlideLoop"));
  // Starting another clip rewinds the one it stops, at once and without a frame.
  EXPECT_DOUBLE_EQ(p->time("SlideLoop"), 0);
  frames(1);
  EXPECT_NEAR(x(p), -2, 1e-4);
  p->stop();
  frames(5);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_NEAR(x(p), -2, 1e-4) << "a stopped clip leaves its pose";
  // The loop had already run 15 frames before it was stopped. Going on from there would give x 2
  // below, not 1.
  p->play("SlideLoop");
  frames(15);
  EXPECT_NEAR(x(p), 1, 1e-4) << "from the start again";
  p->stop("SlideLoop");
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ClipPlayerTest, RewindTakesTheFirstPoseOfAStoppedClipAtOnce) {
  ClipPlayer* p = makePlayer({"SlideClamp"});
  p->play("SlideClamp");
  frames(60);
  ASSERT_NEAR(x(p), 4, 1e-4);
  // The clip stands at its end. Rewinding moves the object to the first key straight away but does
  // not start the clip.
  p->rewind("SlideClamp");
  EXPECT_NEAR(x(p), 0, 1e-6);
  EXPECT_FALSE(p->isPlaying());
  p->play("SlideClamp");
  frames(30);
  EXPECT_NEAR(x(p), 2, 1e-4);
  p->rewind("SlideClamp");  // playing: it goes on from the start
  // Without the rewind the clip would be at 45 frames and x at 3.
  frames(15);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_NEAR(x(p), 1, 1e-4);
}

TEST_F(ClipPlayerTest, ACrossFadeBlendsForItsDurationThenStopsTheOldClip) {
  ClipPlayer* p = makePlayer({"Left", "Right"});
  p->play("Left");
  frames(1);
  p->crossFade("Right", 0.5f);
  // Left holds x at -2 and Right at 2, so half of each makes 0. Both clips count as playing during
  // the fade.
  frames(15);  // halfway: equal weights
  EXPECT_NEAR(x(p), 0, 1e-4);
  EXPECT_TRUE(p->isPlaying("Left"));
  EXPECT_TRUE(p->isPlaying("Right"));
  frames(15);
  EXPECT_NEAR(x(p), 2, 1e-4);
  // The 30 frames of the fade are used up and Right has the full weight; whether Left has stopped
  // is checked one frame later.
  frames(1);
  EXPECT_FALSE(p->isPlaying("Left"));
  EXPECT_TRUE(p->isPlaying("Right"));
}

TEST_F(ClipPlayerTest, ACrossFadeFromNothingBlendsFromTheRestPose) {
  ClipPlayer* p = makePlayer({"Right"});
  // Set after the player woke and before any clip has played, and still taken as the rest pose:
  // halfway through the fade x is 0.5 * 1 + 0.5 * 2 = 1.5.
  p->transform().setLocalPosition({1, 0, 0});
  p->crossFade("Right", 0.5f);
  frames(15);
  EXPECT_NEAR(x(p), 1.5, 1e-4);
}

TEST_F(ClipPlayerTest, ClipSpeedIsPerClipAndKeptAcrossPlays) {
  ClipPlayer* p = makePlayer({"SlideOnce", "SlideLoop"});
  p->setSpeed("SlideOnce", 0.5f);
  EXPECT_FLOAT_EQ(p->speed("SlideOnce"), 0.5f);
  EXPECT_FLOAT_EQ(p->speed("SlideLoop"), 1);
  p->play("SlideOnce");
  // At half speed the one-second clip lasts 120 frames, so one is left.
  frames(119);
  EXPECT_TRUE(p->isPlaying());
  frames(1);
  EXPECT_FALSE(p->isPlaying());
  p->play("SlideOnce");
  // The speed was not set again. 60 frames reach the middle of the clip, x 2; at speed 1 it would
  // have ended and gone back to 0.
  frames(60);
  EXPECT_NEAR(x(p), 2, 1e-4);
}

TEST_F(ClipPlayerTest, ATrackPosesAChildAtTheKeyValuesAtTheKeyTimes) {
  SceneObject* tree = scene_->createObject("Tree");
  SceneObject* trunk = scene_->createObject("Trunk", tree);
  SceneObject* crown = scene_->createObject("Crown", trunk);
  scene_->beginBuild();
  ClipPlayer* p = tree->addComponent<ClipPlayer>();
  p->clips = {"TreeFall"};
  scene_->endBuild();
  p->play("TreeFall");
  struct Case {
    // Counted from the start of the clip, so the loop below runs only the difference to the case
    // before.
    int frames;  // since the start
    engine::Vec3 euler;
    float crownScale;
  };
  // At 60 frames, 1 s, the trunk is halfway between its keys at 0.5 and 1.5 s, so its second angle
  // is 45. The crown grows evenly over 1.5 s and stands at 1 + 1 / 1.5 = 1.6667. The last case
  // lies past the end and holds the final pose.
  const Case cases[] = {
      {15, {15, 0, 0}, 1.1667f}, {30, {30, 0, 0}, 1.3333f}, {60, {30, 45, 0}, 1.6667f},
      {90, {30, 90, 0}, 2},      {120, {30, 90, 0}, 2},
  };
  int done = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("after " + std::to_string(c.frames) + " frames");
    frames(c.frames - done);
    done = c.frames;
    // Compares the rotations by the angle between them, since different Euler angles can describe
    // the same rotation.
    EXPECT_LT(animation_test::degreesBetween(trunk->transform().localRotation(), engine::Quat::fromEuler(c.euler)),
              0.01f);
    EXPECT_NEAR(crown->transform().localScale().y, c.crownScale, 1e-3);
  }
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(tree->transform().localPosition(), engine::Vec3::zero()) << "nothing drives the tree itself";
}

TEST_F(ClipPlayerTest, TheDefaultClipPlaysWhenThePlayerStartsIfAutomatic) {
  // The clip list is left empty: the default clip can be played without being listed.
  ClipPlayer* automatic = makePlayer({}, "SlideLoop");
  ClipPlayer* manual = makePlayer({"SlideLoop"}, "SlideLoop", false);
  ClipPlayer* none = makePlayer({"SlideLoop"});
  frames(1);
  EXPECT_TRUE(automatic->isPlaying("SlideLoop"));
  EXPECT_FALSE(manual->isPlaying());
  EXPECT_FALSE(none->isPlaying());
  manual->playDefault();
  EXPECT_TRUE(manual->isPlaying("SlideLoop"));
}

TEST_F(ClipPlayerTest, TimeScaleZeroFreezesTheClips) {
  ClipPlayer* p = makePlayer({"SlideOnce"});
  p->play("SlideOnce");
  frames(30);
  engine::Time::setTimeScale(0);
  // Five seconds of frames, far more than the half second the clip has left.
  frames(300);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_NEAR(x(p), 2, 1e-4);
  engine::Time::setTimeScale(1);
  frames(30);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ClipPlayerTest, UnknownClipsAreReportedOnceAndChangeNothing) {
  ClipPlayer* p = makePlayer({"SlideLoop", "Ghost"});
  // A listed clip that the library lacks is reported when the player wakes, before anything tries
  // to play it.
  EXPECT_EQ(logCount("no clip named \"Ghost\""), 1);
  p->play("SlideLoop");
  p->play("Wave");
  p->play("Wave");
  p->crossFade("Wave", 0.2f);
  p->stop("Wave");
  EXPECT_TRUE(p->isPlaying("SlideLoop"));
  EXPECT_FALSE(p->isPlaying("Wave"));
  // Two plays, a cross-fade and a stop share one report, and none of them disturbs the loop that
  // is playing.
  EXPECT_EQ(logCount("no clip named \"Wave\""), 1);
}

TEST_F(ClipPlayerTest, ATrackWhoseObjectIsMissingIsReportedAndTheRestStillPlays) {
  SceneObject* tree = scene_->createObject("Stump");
  SceneObject* trunk = scene_->createObject("Trunk", tree);
  scene_->beginBuild();
  ClipPlayer* p = tree->addComponent<ClipPlayer>();
  p->clips = {"TreeFall"};
  scene_->endBuild();
  p->play("TreeFall");
  frames(30);
  // The track of the missing crown is reported once, not on each of the 30 frames, and the trunk
  // still reaches its key at 0.5 s.
  EXPECT_EQ(logCount("drives \"Trunk/Crown\", which Stump does not have"), 1);
  EXPECT_LT(animation_test::degreesBetween(trunk->transform().localRotation(), engine::Quat::fromEuler({30, 0, 0})),
            0.01f);
}

}  // namespace
