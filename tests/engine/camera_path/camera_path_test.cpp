/*
 * Flies a camera along a CameraPath in a real engine and compares where it is after an exact
 * number of frames. The fixture builds an engine on an empty temporary folder, with a camera and a
 * path in one scene. Tests then call play(), step the engine by a fixed time and read the camera's
 * transform. Besides timing, they cover stopping, restarting, game time, other targets, the view
 * direction and unusable settings. The last test takes the other way in: it loads the path from a
 * scene file and plays it by console commands.
 */
#include "engine/camera_path/camera_path.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/camera_path/camera_path_types.h"
#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/platform/console.h"
#include "engine/platform/engine.h"

namespace {

namespace fs = std::filesystem;
using engine::CameraPath;
using engine::SceneObject;
using engine::Vec3;

// The frame counts in the tests rest on this step: 30 frames are half a second and 120 are the
// whole flight.
constexpr double kDt = 1.0 / 60;

// Compares axis by axis. The tolerance takes up the rounding of many added steps of 1/60 s.
void expectNear(Vec3 a, Vec3 b, const std::string& what, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The opening flight's shape: five points over 2 s, so the camera passes a
// point every 0.5 s (30 frames).
class CameraPathTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The registry is global to the process but SetUp runs for each test, so a static makes the
    // registration happen once.
    static const bool registered = [] {
      engine::registerCameraPathTypes(engine::TypeRegistry::global());
      return true;
    }();
    (void)registered;
    // The process id and the test's name keep runs that go on at the same time out of each other's
    // folder.
    dir_ = fs::temp_directory_path() / ("camera-path-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::EngineOptions options;
    options.contentDir = dir_;
    options.memoryStore = true;
    engine_ = std::make_unique<engine::Engine>(options);
    engine_->start();
    // Two tests search the log with contains(), so capture is on before they do anything.
    engine_->log().setCapture(true);
    engine::Scene& s = engine_->newScene();
    camera_ = s.createObject("Main Camera");
    camera_->setTag("MainCamera");
    // Far from each point of the path, so a camera that was not moved cannot be taken for one that
    // was.
    camera_->transform().setPosition({-100, -100, -100});
    SceneObject* holder = s.createObject("CameraPathStart");
    path_ = holder->addComponent<CameraPath>();
    // The legs differ in length, about 23 units for the first and 45 for the last, yet each must
    // take the same half second.
    path_->points = {{0, 10, 0}, {20, 15, -10}, {40, 30, 0}, {60, 20, 20}, {100, 20, 0}};
    path_->duration = 2;
    // The callback holds a pointer to the fixture, so the engine must be gone before the fixture
    // is.
    path_->onFinished = [this] { ++finished_; };
    frames(1);  // the components start
  }
  void TearDown() override {
    // First the engine, then the folder it was given as its content. After this line camera_ and
    // path_ point at nothing usable.
    engine_.reset();
    fs::remove_all(dir_);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(kDt);
  }
  Vec3 at() const { return camera_->transform().position(); }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  // Both pointers belong to the scene made in SetUp. A test that loads another scene has to look
  // its objects up there instead.
  SceneObject* camera_ = nullptr;
  CameraPath* path_ = nullptr;
  int finished_ = 0;
};

// Starts the flight from its frame update, as the game controller does.
class Starter : public engine::Component {
public:
  // Must be set before `go`, since update() uses it without a check.
  CameraPath* path = nullptr;
  bool go = false;
  void update() override {
    if (!go) return;
    // Cleared before play(), or each later frame would start the flight over.
    go = false;
    path->play();
    // Checked inside the update, before the frame goes on: play() itself must put the camera on
    // the first point, not the next step of the flight.
    EXPECT_TRUE(path->isPlaying());
    EXPECT_EQ(path->object().scene().findWithTag("MainCamera")->transform().position(), path->points.front());
  }
};

// When play() comes from a component's update, the rest of that frame must not move the camera on.
// The 30 frames to the second point count from the next frame.
TEST_F(CameraPathTest, TheCameraIsAtTheFirstPointAtPlayAndThroughTheFrameThatStartedIt) {
  auto* starter = engine_->scene()->createObject("GameController")->addComponent<Starter>();
  starter->path = path_;
  starter->go = true;
  frames(1);
  expectNear(at(), path_->points.front(), "the frame that started it");
  frames(30);
  expectNear(at(), path_->points[1], "30 frames later");
}

TEST_F(CameraPathTest, ItPassesEachPointAtItsTimeAndEndsOnTheLast) {
  path_->play();
  // Starts at 1 because play() has already put the camera on point 0. Here play() is called
  // between frames, so the very next frame counts.
  for (size_t i = 1; i < path_->points.size(); ++i) {
    frames(30);
    expectNear(at(), path_->points[i], "point " + std::to_string(i) + " at " + std::to_string(0.5 * i) + " s");
    expectNear(path_->positionAt(0.5 * i), path_->points[i], "positionAt");
  }
  EXPECT_FALSE(path_->isPlaying());
  EXPECT_TRUE(path_->finishedThisFrame());
  EXPECT_EQ(finished_, 1);
  frames(1);
  EXPECT_FALSE(path_->finishedThisFrame()) << "only in the frame it ended";
  frames(30);
  expectNear(at(), path_->points.back(), "it stays at the end");
  EXPECT_EQ(finished_, 1);
}

// After 119 frames 1.983 s have passed, and the 120th completes the 2 s.
TEST_F(CameraPathTest, ItIsStillPlayingOneFrameBeforeTheEnd) {
  path_->play();
  frames(119);
  EXPECT_TRUE(path_->isPlaying());
  EXPECT_EQ(finished_, 0);
  frames(1);
  EXPECT_FALSE(path_->isPlaying());
}

TEST_F(CameraPathTest, StopHoldsTheCameraWhereItIs) {
  path_->play();
  // 0.75 s, half way between the second and third points, so the held place is not one where the
  // flight might rest anyway. The 200 frames after it are more than the 75 that were left.
  frames(45);
  path_->stop();
  EXPECT_FALSE(path_->isPlaying());
  const Vec3 held = at();
  frames(200);
  EXPECT_EQ(at(), held);
  EXPECT_EQ(finished_, 0) << "a stopped flight has not finished";
}

// The second round also begins from a flight that has ended, so play() is tried after an end,
// after a stop and in mid-flight. Only the two flights that reach the end count as finished; the
// interrupted ones do not.
TEST_F(CameraPathTest, PlayAgainStartsOverFromTheFirstPoint) {
  // Stop then play, as the run start does; and play alone in the middle.
  for (bool stopFirst : {true, false}) {
    path_->play();
    frames(70);
    if (stopFirst) path_->stop();
    path_->play();
    expectNear(at(), path_->points.front(), stopFirst ? "stop, play" : "play");
    EXPECT_EQ(path_->elapsed(), 0.0);
    frames(119);
    EXPECT_TRUE(path_->isPlaying()) << "the whole duration again";
    frames(1);
    EXPECT_FALSE(path_->isPlaying());
    expectNear(at(), path_->points.back(), "the end");
  }
  EXPECT_EQ(finished_, 2);
}

TEST_F(CameraPathTest, ATimeScaleOfZeroHoldsTheFlight) {
  path_->play();
  frames(30);
  engine::Time::setTimeScale(0);
  frames(300);
  EXPECT_TRUE(path_->isPlaying());
  expectNear(at(), path_->points[1], "held at the second point");
  engine::Time::setTimeScale(2);  // and it follows game time when it runs
  // At double speed 15 frames make 15 * 2 / 60 = 0.5 s, one point further.
  frames(15);
  expectNear(at(), path_->points[2], "a faster game time");
}

TEST_F(CameraPathTest, ATargetGoesInsteadOfTheMainCamera) {
  SceneObject* other = engine_->scene()->createObject("Flyer");
  path_->target = other;
  path_->play();
  frames(30);
  expectNear(other->transform().position(), path_->points[1], "the target");
  EXPECT_EQ(at(), (Vec3{-100, -100, -100})) << "the main camera stays";
}

TEST_F(CameraPathTest, TheCameraFacesItsLookTargetOrItsRotationAtEachPoint) {
  struct Case {
    const char* name;
    std::vector<Vec3> lookAt;
    std::vector<Vec3> rotations;
  };
  const std::vector<Vec3> looks = {{0, 0, 50}, {30, 0, 40}, {80, 0, 0}, {60, 0, -40}, {200, 0, 0}};
  const std::vector<Vec3> rotations = {{18, 90, 0}, {10, 45, 0}, {30, 180, 0}, {0, 270, 10}, {5, 90, 0}};
  const Case cases[] = {
      {"a look target per point", looks, {}},
      {"one look target", {{50, 0, 0}}, {}},
      {"a rotation per point", {}, rotations},
      {"the look targets win over rotations", looks, rotations},
  };
  for (const Case& c : cases) {
    // Both lists are set for each case, so that an empty one clears what the case before it left
    // behind.
    path_->lookAt = c.lookAt;
    path_->rotations = c.rotations;
    path_->play();
    for (size_t i = 0; i < path_->points.size(); ++i) {
      // Point 0 is checked without a frame, so play() must turn the camera as well as place it.
      if (i > 0) frames(30);
      const engine::Transform& t = camera_->transform();
      if (!c.lookAt.empty()) {
        // A single entry serves for the whole flight; otherwise entry i belongs to point i.
        const Vec3 aim = c.lookAt.size() == 1 ? c.lookAt[0] : c.lookAt[i];
        const Vec3 expected = engine::normalized(aim - path_->points[i]);
        expectNear(t.forward(), expected, std::string(c.name) + ", point " + std::to_string(i));
      } else {
        // Compares the rotations themselves, since different Euler angles can mean the same one,
        // such as 270 and -90 degrees.
        EXPECT_LT(engine::angle(t.rotation(), engine::Quat::fromEuler(c.rotations[i])), 0.1f)
            << c.name << ", point " << i;
      }
    }
  }
}

TEST_F(CameraPathTest, LookTargetsThatDoNotMatchThePointsAreLeftOutWithALogLine) {
  camera_->transform().setEulerAngles({0, 90, 0});
  const engine::Quat before = camera_->transform().rotation();
  // Neither one entry nor five, so the list is dropped as a whole: the camera keeps its own
  // rotation while its position still follows the path.
  path_->lookAt = {{0, 0, 0}, {1, 1, 1}};  // two for five points
  path_->play();
  EXPECT_TRUE(engine_->log().contains("CameraPath on CameraPathStart: lookAt and rotations need one entry per point"));
  frames(60);
  EXPECT_LT(engine::angle(camera_->transform().rotation(), before), 0.01f);
  expectNear(at(), path_->points[2], "it still flies");
}

TEST_F(CameraPathTest, WithoutPointsThereIsNoFlight) {
  path_->points.clear();
  path_->play();
  EXPECT_FALSE(path_->isPlaying());
  EXPECT_TRUE(engine_->log().contains("has no points"));
  frames(10);
  EXPECT_EQ(at(), (Vec3{-100, -100, -100}));
}

TEST_F(CameraPathTest, ContentSetsTheFlightAndTheConsolePlaysIt) {
  fs::create_directories(dir_ / "scenes");
  // Three points over 1 s make two legs of 0.5 s, so "frames 30" ends on the second point. The
  // main camera has no position and the path names another target, so it must still be at zero
  // afterwards.
  std::ofstream(dir_ / "scenes" / "Flight.json") << R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera"},
    {"name": "Rig", "children": [{"name": "Eye"}]},
    {"name": "CameraPathStart", "components": [{"type": "CameraPath",
      "points": [[0, 0, 0], [10, 0, 0], [10, 0, 10]], "lookAt": [[0, 0, 100]],
      "duration": 1, "target": "Rig/Eye"}]}
  ]})";
  engine_->loadScene("Flight");
  std::ostringstream out, err;
  engine::Console console(*engine_, out, err, kDt);
  for (const char* line :
       {"call CameraPathStart:CameraPath.play", "frames 30", "call CameraPathStart:CameraPath.isPlaying",
        "get CameraPathStart:CameraPath.duration", "get CameraPathStart:CameraPath.target"})
    EXPECT_EQ(console.execute(line), engine::Console::Result::Ok) << line << ": " << err.str();
  const engine::Transform& eye = engine_->scene()->findPath("Rig/Eye")->transform();
  expectNear(eye.position(), {10, 0, 0}, "the target, at the second point");
  expectNear(eye.forward(), engine::normalized(Vec3{-10, 0, 100}), "looking at the one look target");
  EXPECT_EQ(engine_->scene()->findPath("Main Camera")->transform().position(), Vec3::zero());
  // The whole output is compared: the call to play() and the frames print nothing, while a call
  // that returns a value and each "get" print one line.
  EXPECT_EQ(out.str(), "CameraPathStart:CameraPath.isPlaying = True\n"
                       "CameraPathStart:CameraPath.duration = 1\n"
                       "CameraPathStart:CameraPath.target = Rig/Eye\n");
}

}  // namespace
