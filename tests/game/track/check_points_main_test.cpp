// The paths of the current and the next patch: the spline, headings, the
// step that crosses into the next patch, and how the checkpoint groups of
// the two patches are found.
#include "game/track/CheckPointsMain.h"

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/math/vector_ops.h"
#include "game/track/MapScripts.h"
#include "game/track/PatchesRandomizer.h"
#include "game/track/PathLineDrawer.h"
#include "track_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using track_test::PatchPlan;

::testing::AssertionResult near3(Vec3 a, Vec3 b, float tol = 1e-3f) {
  if (engine::distance(a, b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// Six points on z = x^2 at x = 0..5. With equal steps the spline follows the
// parabola exactly, so t maps to x = 1 + 3t, and beyond t = 1 the last
// section's cubic keeps to the parabola.
struct InterpCase {
  float t;
  float x;
};

TEST(CheckPointsMainInterp, ClampsToZeroAndTwoAndContinuesPastTheLastPoint) {
  std::vector<Vec3> parabola;
  for (int x = 0; x < 6; ++x) parabola.push_back(Vec3(static_cast<float>(x), 0.0f, static_cast<float>(x * x)));
  const InterpCase cases[] = {
      {-0.5f, 1.0f},                              // below 0: the first checkpoint
      {0.0f, 1.0f},  {0.5f, 2.5f}, {1.0f, 4.0f},  // the last checkpoint
      {1.5f, 5.5f},                               // beyond it, on the last section's cubic
      {2.0f, 7.0f},  {2.7f, 7.0f},                // above 2: as at 2
  };
  for (const InterpCase& c : cases)
    EXPECT_TRUE(near3(CheckPointsMain::Interp(parabola, c.t), Vec3(c.x, 0.0f, c.x * c.x), 1e-3f)) << "t = " << c.t;
}

TEST(CheckPointsMainInterp, FewerThanFourPointsStandStill) {
  EXPECT_EQ(CheckPointsMain::Interp({}, 0.5f), Vec3());
  EXPECT_EQ(CheckPointsMain::Interp({{3, 0, 1}, {9, 0, 1}}, 0.5f), Vec3(3, 0, 1));
}

class CheckPointsMainTest : public track_test::TrackTest {
protected:
  // The track object alone: the path component first, so that it finds the
  // sequencer on its object rather than through the registry.
  void bareTrack() {
    SceneObject* track = scene().createObject("Track");
    cpm_ = track->addComponent<CheckPointsMain>();
    pr_ = track->addComponent<PatchesRandomizer>();
  }
  SceneObject* patch(const std::string& name, MapType type, const std::vector<std::string>& children) {
    SceneObject* p = scene().createObject(name);
    p->addComponent<MapScripts>()->_MapType = type;
    for (const std::string& c : children) scene().createObject(c, p);
    return p;
  }
};

// The heading figures use 57.3 degrees a radian, not 180/pi.
TEST_F(CheckPointsMainTest, HeadingsOfThePath) {
  bareTrack();
  struct Case {
    Vec3 dir;
    float fromZeroTo360;
    float signedHeading;
  };
  const Case cases[] = {
      {{1, 0, 0}, 0.0f, 0.0f},
      {{0, 0, 1}, 90.0066f, 90.0066f},
      {{0, 0, -1}, 269.9934f, -90.0066f},
      {{-1, 0, 0}, 180.0133f, -179.9867f},
  };
  CheckPointsMain::fPathLength = 800.0f;
  for (const Case& c : cases) {
    EXPECT_NEAR(CheckPointsMain::PosAngleofVector(c.dir), c.fromZeroTo360, 2e-3f);
    std::vector<Vec3> path;
    for (int i = 0; i < 53; ++i) path.push_back(c.dir * (16.0f * static_cast<float>(i - 1)) + Vec3(500, 0, 0));
    cpm_->CPPositions = path;
    cpm_->NextCPPositions = path;
    cpm_->SetNextMidPointandRotation(390.0f, 10.0f);
    EXPECT_NEAR(cpm_->getCurrentAngle(), c.signedHeading, 2e-3f);
    EXPECT_TRUE(near3(Vec3(cpm_->getCurrentMidPoint().x, 0, cpm_->getCurrentMidPoint().y), path[26]));
    cpm_->getNextWSPointBasedOnPercent(0.25f);
    EXPECT_NEAR(cpm_->getWaypointAngle(), c.signedHeading, 2e-3f);
  }
}

// The direction is the difference over 0.001 on each side; at the start the
// side before is clamped, leaving half of it.
TEST_F(CheckPointsMainTest, DirectionSpansAThousandthEachSideExceptAtTheStart) {
  bareTrack();
  CheckPointsMain::fPathLength = 800.0f;
  cpm_->CPPositions = track_test::straightRecord(800.0f);
  cpm_->SetNextMidPointandRotation(200.0f, 0.0f);
  EXPECT_TRUE(near3(cpm_->getCurrentDirection(), {1.6f, 0, 0}, 1e-3f));
  EXPECT_FLOAT_EQ(cpm_->CurrentPercent, 0.25f);
  cpm_->SetNextMidPointandRotation(0.0f, 0.0f);
  EXPECT_TRUE(near3(cpm_->getCurrentDirection(), {0.8f, 0, 0}, 1e-3f));
  EXPECT_TRUE(near3(cpm_->getCurrentWSPointBasedOnPercent(0.5f), {400, 0, 0}));
}

// Patch n is 700 + 10n long, so a length taken from the wrong patch shows.
std::vector<PatchPlan> growingLengths() {
  std::vector<PatchPlan> plans = track_test::fortyThree();
  for (PatchPlan& s : plans) s.length = 700.0f + 10.0f * static_cast<float>(s.index);
  return plans;
}

// The step over the end: d + s = Lold + e gives the distance e + s, and its
// percent is still taken against the old length, on the new patch's points.
TEST_F(CheckPointsMainTest, TheStepOverTheEndCarriesTheOvershoot) {
  buildTrack(growingLengths());
  ASSERT_EQ(currentNumber(), 0);
  const float lold = CheckPointsMain::fPathLength;
  ASSERT_EQ(lold, 700.0f);
  const int next = nextNumber();
  const float lnew = 700.0f + 10.0f * static_cast<float>(next);
  const float e = 30.0f, s = 12.0f;
  const float returned = cpm_->SetNextMidPointandRotation(lold + e - s, s);
  EXPECT_FLOAT_EQ(returned, e + s);
  EXPECT_EQ(currentNumber(), next);
  EXPECT_FLOAT_EQ(cpm_->CurrentPercent, (e + s) / lold);
  // the new points are straight from 700 on, at lnew per percent
  EXPECT_NEAR(cpm_->getCurrentMidPoint().x, 700.0f + (e + s) / lold * lnew, 1e-2f);
  EXPECT_EQ(CheckPointsMain::fPathLength, lnew);
  EXPECT_EQ(CheckPointsMain::fNextPathLength, 700.0f + 10.0f * static_cast<float>(nextNumber()));
  // the next step is ordinary again
  EXPECT_FLOAT_EQ(cpm_->SetNextMidPointandRotation(returned, s), e + 2 * s);
  EXPECT_FLOAT_EQ(cpm_->CurrentPercent, (e + 2 * s) / lnew);
}

// Switch after switch the next path begins where the current one ends, and
// the next patch stands there.
TEST_F(CheckPointsMainTest, TheNextPathStartsWhereTheCurrentEnds) {
  buildTrack(growingLengths());
  float covered = 0.0f;
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE("switch " + std::to_string(i));
    const float start = pr_->fPatchDistanceStartCurrent;
    EXPECT_EQ(start, covered);
    const float end = start + CheckPointsMain::fPathLength;
    ASSERT_EQ(cpm_->CPPositions.size(), 53u);
    ASSERT_EQ(cpm_->NextCPPositions.size(), 53u);
    EXPECT_TRUE(near3(cpm_->CPPositions[1], {start, 0, 0}));
    EXPECT_TRUE(near3(cpm_->CPPositions[51], {end, 0, 0}));
    EXPECT_TRUE(near3(cpm_->NextCPPositions[1], {end, 0, 0}));
    EXPECT_TRUE(near3(cpm_->NextCPPositions[51], {pr_->fPatchDistanceRandomNext, 0, 0}));
    EXPECT_EQ(pr_->fPatchDistanceRandomNext, end + CheckPointsMain::fNextPathLength);
    EXPECT_EQ(pr_->goNextPatch->transform().position(), Vec3(end, 0, 0));
    EXPECT_EQ(cpm_->tNextCPsGroup, &pr_->goNextPatch->child(0)->transform());
    covered = end;
    finishPatch();
  }
}

TEST_F(CheckPointsMainTest, TheLastChildNamedLikeAGroupWins) {
  bareTrack();
  pr_->goCurrentPatch = patch("Current", MapType::Simple, {"CheckPoints", "Props", "OldCheckPointsB", "checkpoints"});
  pr_->goNextPatch = patch("Next", MapType::Simple, {"MyCheckPoints", "CheckPointsLeft", "Ground"});
  cpm_->setChildGroups();
  EXPECT_EQ(cpm_->hPatchesRandomizer, pr_);
  EXPECT_EQ(cpm_->goCPsGroup, pr_->goCurrentPatch->child(2));
  EXPECT_EQ(cpm_->goNextCPsGroup, pr_->goNextPatch->child(1));

  // a patch without a group leaves the last one in place
  pr_->goCurrentPatch = patch("Bare", MapType::Simple, {"Ground"});
  pr_->goNextPatch = patch("Bare2", MapType::Simple, {});
  SceneObject* before = cpm_->goCPsGroup;
  SceneObject* nextBefore = cpm_->goNextCPsGroup;
  cpm_->setChildGroups();
  EXPECT_EQ(cpm_->goCPsGroup, before);
  EXPECT_EQ(cpm_->goNextCPsGroup, nextBefore);
}

// Behind a corner the next patch is hidden; otherwise it is shown. The
// hiding goes with each of its children, so one without children is shown.
TEST_F(CheckPointsMainTest, TheNextPatchIsHiddenBehindACorner) {
  bareTrack();
  const struct {
    MapType current;
    bool withChildren;
    bool nextActive;
  } cases[] = {
      {MapType::None, true, true},   {MapType::Simple, true, true},  {MapType::Mutil, true, true},
      {MapType::Ro_TT, true, false}, {MapType::Ro_TL, true, false},  {MapType::Ro_TR, true, false},
      {MapType::Ro_TL, false, true}, {MapType::Simple, false, true},
  };
  for (const auto& c : cases) {
    pr_->goCurrentPatch = patch("Current", c.current, {"CheckPoints"});
    pr_->goNextPatch = patch("Next", MapType::Simple, {});
    if (c.withChildren) {
      scene().createObject("Ground", pr_->goNextPatch);
      scene().createObject("CheckPoints", pr_->goNextPatch);
    }
    pr_->goNextPatch->setActive(false);
    cpm_->setChildGroups();
    EXPECT_EQ(pr_->goNextPatch->activeSelf(), c.nextActive)
        << "current " << static_cast<int>(c.current) << (c.withChildren ? " with" : " without") << " children";
  }
}

// Not used in a run: the path of the current patch turned a quarter about
// the corner's pivot, keeping the sequencer's distances.
TEST_F(CheckPointsMainTest, TheTurnedLoadingVariant) {
  bareTrack();
  SceneObject* current = patch("Corner", MapType::Ro_TT, {"CheckPoints", "CheckPointsTurnLeft"});
  SceneObject* pivot = scene().createObject("Center", current);
  pivot->transform().setPosition({1700, 0, 0});
  current->getComponent<MapScripts>()->_CenterObj = pivot;
  PathLineDrawer* turned = current->child(1)->addComponent<PathLineDrawer>();
  turned->fPathLength = 900.0f;
  turned->Parameterized_CPPositions.assign(53, Vec3(100, 2, 7));
  pr_->goCurrentPatch = current;
  pr_->goNextPatch = patch("Next", MapType::Simple, {"CheckPoints", "Ground"});
  pr_->goNextPatch->setActive(false);

  cpm_->hPatchesRandomizer = pr_;  // this variant does not look for the sequencer
  cpm_->setChildGroups("TurnLeft");
  EXPECT_EQ(cpm_->goCPsGroup, current->child(1));
  EXPECT_EQ(cpm_->goNextCPsGroup, pr_->goNextPatch->child(0));
  EXPECT_TRUE(pr_->goNextPatch->activeSelf()) << "shown by getNextPatch and not hidden after";

  pr_->fPatchDistanceStartCurrent = 1000.0f;
  pr_->fPatchDistanceRandomNext = 2500.0f;
  const struct {
    StrafeDirection dir;
    Vec3 point;
  } cases[] = {
      {StrafeDirection::left, {1007, 2, -1400}},
      {StrafeDirection::right, {993, 2, -1400}},
      {StrafeDirection::straight, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    CheckPointsMain::fPathLength = 800.0f;
    cpm_->CurrentAngle = 12.0f;
    cpm_->SetCurrentPatchCPs(c.dir);
    ASSERT_EQ(cpm_->CPPositions.size(), 53u);
    EXPECT_EQ(cpm_->CPPositions[30], c.point) << static_cast<int>(c.dir);
    EXPECT_EQ(cpm_->CurrentAngle, 90.0f);
    EXPECT_EQ(CheckPointsMain::fPathLength, 900.0f);
    EXPECT_EQ(pr_->fPatchDistanceStartCurrent, 1000.0f);
    EXPECT_EQ(pr_->fPatchDistanceRandomNext, 2500.0f);
  }
}

}  // namespace
