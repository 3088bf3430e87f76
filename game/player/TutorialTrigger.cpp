/*
 * Turns a collider's entry into a show call on the shared TutorialManager, which may still ignore
 * it.
 */
#include "game/player/TutorialTrigger.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/player/TutorialManager.h"

void TutorialTrigger::onTriggerEnter(engine::Collider& other) {
  TutorialManager* tutorial = TutorialManager::instance;
  // The null test comes first because instance is null until a manager awakes and again once it is
  // destroyed.
  if (!tutorial || tutorial->_isTuto || other.object().name() != "PlayerFrontCollider") return;
  // The match is exact and case-sensitive; any other text shows nothing.
  if (lesson == "Nghieng") tutorial->TutoNghieng(true);
  else if (lesson == "Up") tutorial->TutoUp(true);
  else if (lesson == "Down") tutorial->TutoDown(true);
  else if (lesson == "Turn") tutorial->TutoTurn(true);
  else if (lesson == "Left") tutorial->TutoLeft(true);
  else if (lesson == "Right") tutorial->TutoRight(true);
}
