// The front probe against obstacles and zone markers.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/log.h"
#include "engine/platform/engine.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "game/player/PlayerFrontColliderScript.h"
#include "game/player/PlayerSidesColliderScript.h"
#include "player_scene.h"

namespace {

// Far enough along for the character to be running before it arrives. The waits for a single
// obstacle or marker are given relative to it.
constexpr float kObstacleX = 150.0f;

struct ObstacleCase {
  const char* name;
  ElementType kind;
  // Runs once the character is just short of the obstacle. The start of a run clears the chase
  // flag, so a state such as that one has to be set after it.
  void (*before)(PlayerScene&);
  // Every death code expected, in order: 1 is a crash, and an empty list means the character
  // survives. Comparing the whole list also catches a death reported twice.
  std::vector<int> deaths;
  bool trips;
};

// Stands in for cases without preparation; the loop calls the pointer without testing it for null.
void nothing(PlayerScene&) {}

TEST(PlayerFrontProbe, WhatAnObstacleDoesToTheCharacter) {
  const ObstacleCase cases[] = {
      {"multi-lane crashes", ElementType::MultiLaneObstacle, nothing, {1}, false},
      {"single-lane trips", ElementType::SingleLaneObstacle, nothing, {}, true},
      {"the shield takes a single-lane one",
       ElementType::SingleLaneObstacle,
       [](PlayerScene& s) { s.player->ActiveDefence(true); },
       {},
       false},
      {"the shield takes it during a chase too",
       ElementType::SingleLaneObstacle,
       [](PlayerScene& s) {
         // The chase flag without the shield is deadly in the case after this one, so the pair
         // shows that the shield is what decides.
         s.player->ActiveDefence(true);
         s.player->_IsEvict = true;
       },
       {},
       false},
      {"a single-lane one kills during a chase",
       ElementType::SingleLaneObstacle,
       [](PlayerScene& s) { s.player->_IsEvict = true; },
       {1},
       false},
      {"the anti-stumble item ignores a single-lane one",
       ElementType::SingleLaneObstacle,
       [](PlayerScene& s) { s.game->_UseItem._StubleProof = true; },
       {},
       false},
      {"the anti-stumble item does not stop a multi-lane one",
       ElementType::MultiLaneObstacle,
       [](PlayerScene& s) { s.game->_UseItem._StubleProof = true; },
       {1},
       false},
      {"flying ignores a multi-lane one",
       ElementType::MultiLaneObstacle,
       [](PlayerScene& s) { s.player->ActiveFly(true); },
       {},
       false},
      {"invulnerable ignores a multi-lane one",
       ElementType::MultiLaneObstacle,
       [](PlayerScene& s) { s.player->ActiveUndie(true); },
       {},
       false},
      {"switched off, obstacles are ignored",
       ElementType::MultiLaneObstacle,
       [](PlayerScene& s) { s.front->deactivateFrontCollider(); },
       {},
       false},
      {"dead, everything is ignored",
       ElementType::MultiLaneObstacle,
       [](PlayerScene& s) { s.game->_GameState._IsDie = true; },
       {},
       false},
  };
  for (const ObstacleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case, since shields, flags and the dead state would otherwise carry
    // over into the next one.
    PlayerScene s;
    s.startRun();
    s.addObstacle(kObstacleX, c.kind);
    // Just before the probe (7 ahead of the root, 2 deep) reaches it.
    ASSERT_TRUE(s.stepUntil([&] { return s.player->tPlayer->position().x > kObstacleX - 7 - 2 - 8; }));
    // The record of deaths is not a member of the scene, so this checks that none is left from the
    // case before as well as that nothing was hit on the way.
    ASSERT_TRUE(recordedDeaths().empty());
    c.before(s);
    // Past the obstacle's front face, by the front probe 7 ahead of the root.
    s.stepUntil([&] { return s.player->tPlayer->position().x > kObstacleX - 7 + 5 || !recordedDeaths().empty(); });
    // The wait above ends at the first death or once the root passes 148, whichever comes first.
    // Its result is not asserted, as the checks from here on decide the case.
    EXPECT_EQ(recordedDeaths(), c.deaths);
    // A trip wears off by itself, so it has to be read within a few steps of the contact.
    EXPECT_EQ(s.player->bInTrip, c.trips);
    if (c.trips) {
      EXPECT_TRUE(s.player->_IsEvict);  // a trip raises the chase flag
    }
    // Only a multi-lane obstacle that was handled clears the side probe's flag.
    EXPECT_EQ(s.sides->bSidesColliderFlag,
              !(c.kind == ElementType::MultiLaneObstacle && c.deaths == std::vector<int>{1}));
  }
}

TEST(PlayerFrontProbe, ACrashStopsTheCharacterWhereItHit) {
  PlayerScene s;
  s.startRun();
  s.addObstacle(kObstacleX, ElementType::MultiLaneObstacle);
  ASSERT_TRUE(s.stepUntil([&] { return !recordedDeaths().empty(); }));
  const float x = s.player->tPlayer->position().x;
  // The probe's centre is 7 ahead of the root and it reaches 2 farther. The tolerance leaves room
  // for the distance covered in the step of the hit, about 3 units at a walk speed of 150.
  EXPECT_NEAR(x + 7 + 2, kObstacleX, 5.0f);  // the probe's front at the obstacle
  s.steps(20);
  // Compared exactly: after a crash not even a remainder of the eased forward speed may move the
  // character.
  EXPECT_EQ(s.player->tPlayer->position().x, x);
}

struct MarkerCase {
  // The front probe tells markers apart by this tag, so the text must match exactly.
  const char* tag;
  void (*check)(PlayerScene&);
};

TEST(PlayerFrontProbe, ZoneMarkersActEvenFlyingAndInvulnerable) {
  const MarkerCase cases[] = {
      {"IdleState",
       [](PlayerScene& s) {
         EXPECT_TRUE(s.player->IsIdleState);
         EXPECT_TRUE(s.cart->activeSelf());
         EXPECT_TRUE(s.anim("Idle"));
         EXPECT_FALSE(s.anim("Run"));
       }},
      {"dogShow",
       [](PlayerScene& s) {
         EXPECT_TRUE(s.dog->activeSelf());
         EXPECT_TRUE(s.dog1->activeSelf());
       }},
      {"dog1Show",
       [](PlayerScene& s) {
         // Despite its tag, this marker shows the dog object and leaves dog1 hidden; dogShow shows
         // both.
         EXPECT_TRUE(s.dog->activeSelf());
         EXPECT_FALSE(s.dog1->activeSelf());
       }},
      {"particleShow",
       [](PlayerScene& s) {
         EXPECT_TRUE(s.player->isParticle);
         EXPECT_FALSE(s.splash->activeSelf());
       }},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.tag);
    PlayerScene s;
    s.startRun();
    // Either of these states alone makes an obstacle harmless, as the cases above show. Markers
    // must not be filtered by the same test.
    s.player->ActiveFly(true);
    s.player->ActiveUndie(true);
    // Switched on beforehand so that the particleShow case can see the marker switch it off.
    s.splash->setActive(true);
    s.addMarker(kObstacleX, c.tag);
    s.stepUntil([&] { return s.player->tPlayer->position().x > kObstacleX; });
    c.check(s);
  }
}

TEST(PlayerFrontProbe, MarkersUndoWhatTheirPartnersDid) {
  PlayerScene s;
  s.startRun();
  // The markers are spaced so that each wait below ends with the probe, 7 ahead of the root, past
  // one group and short of the next. At 270 it is near 277: beyond RunState and dogShow, but not
  // yet at dogHide.
  s.addMarker(100, "IdleState");
  s.addMarker(200, "RunState");
  s.addMarker(250, "dogShow");
  s.addMarker(300, "dogHide");
  s.addMarker(350, "particleShow");
  s.addMarker(400, "particleHide");
  s.stepUntil([&] { return s.player->tPlayer->position().x > 150; });
  // Confirms that the first marker took effect; without this, the cart being hidden later would
  // prove nothing.
  EXPECT_TRUE(s.cart->activeSelf());
  s.stepUntil([&] { return s.player->tPlayer->position().x > 270; });
  EXPECT_FALSE(s.player->IsIdleState);
  EXPECT_FALSE(s.cart->activeSelf());
  EXPECT_TRUE(s.anim("Run"));
  EXPECT_TRUE(s.dog1->activeSelf());
  s.stepUntil([&] { return s.player->tPlayer->position().x > 360; });
  EXPECT_FALSE(s.dog->activeSelf());
  EXPECT_FALSE(s.dog1->activeSelf());
  // By 360 the probe has passed both dogHide at 300 and particleShow at 350, so one wait serves
  // both checks.
  EXPECT_TRUE(s.player->isParticle);
  s.stepUntil([&] { return s.player->tPlayer->position().x > 410; });
  EXPECT_FALSE(s.player->isParticle);
}

TEST(PlayerFrontProbe, ADeadCharacterIgnoresMarkersToo) {
  PlayerScene s;
  s.startRun();
  s.addMarker(kObstacleX, "IdleState");
  ASSERT_TRUE(s.stepUntil([&] { return s.player->tPlayer->position().x > kObstacleX - 7 - 8; }));
  // Set only when the probe is a few units short of the marker, so the run-up is that of a living
  // character and the contact itself happens dead.
  s.game->_GameState._IsDie = true;
  s.stepUntil([&] { return s.player->tPlayer->position().x > kObstacleX; });
  // Both effects of the marker are checked, the flag on the character and the cart in the scene,
  // since either could be changed without the other.
  EXPECT_FALSE(s.player->IsIdleState);
  EXPECT_FALSE(s.cart->activeSelf());
}

}  // namespace
