#include "game/track/InitStructControler.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/random_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/vec3.h"
#include "game/player/PlayerControler.h"
#include "game/player/TutorialManager.h"
#include "game/track/ObjectPool.h"
#include "game/track/ObstacleScript.h"

using engine::SceneObject;
using engine::Vec3;

void InitStructControler::start() {
  if (PlayerControler::instance) _Player = PlayerControler::instance->tPlayer;
  _Tuto = TutorialManager::instance;
}

// A point is approached when it lies ahead on the track within reach. Beside
// the track is not ahead: a corner's exit branch points sideways until the
// piece has turned, and an obstacle set there then would stay by the
// junction while the branch swings away under it.
void InitStructControler::update() {
  if (!_Player) return;
  const Vec3 point = transform().position();
  const Vec3 player = _Player->position();
  const bool onTheTrackAhead = point.x > player.x && std::abs(point.z - player.z) < kBesideTheTrack;
  if (engine::distance(point, player) < _MinDistanceInit && onTheTrackAhead && !_IsInstance) {
    InitStruct();
    _IsInstance = true;
  }
  if (player.x - point.x > 100.0f) _IsInstance = false;
}

void InitStructControler::InitStruct() {
  // A point the scene holds back stays empty until every lesson of the
  // tutorial is learnt; the approach that finds it learnt only arms it.
  if (!_InitEnable) {
    if (_Tuto && _Tuto->_isTuto) _InitEnable = true;
    return;
  }
  SceneObject* obstacle = borrow();
  if (!obstacle) return;
  obstacle->transform().setPosition(transform().position());
  const ObstacleScript* script = obstacle->getComponent<ObstacleScript>();
  if (script && script->obstacleAreaType == ElementType::SingleLaneObstacle) {
    const float D = PlayerControler::instance ? PlayerControler::instance->_DistanceForwardMax : 15.0f;
    const Vec3 s = obstacle->transform().localScale();
    Vec3 p = obstacle->transform().position();
    if (engine::Random::range(0, 2) == 1) {
      obstacle->transform().setLocalScale(Vec3(s.x, s.y, 1.0f));
      p.z -= D;
    } else {
      // Mirrored on the +z side.
      obstacle->transform().setLocalScale(Vec3(s.x, s.y, -1.0f));
      p.z += D;
    }
    obstacle->transform().setPosition(p);
  }
  obstacle->setParent(scene().find("PFHandlesGroup"));
}

// Draws kinds until the pool lends one. When no listed kind has a free copy
// the draw would never end: then nothing is placed this time (logged once).
SceneObject* InitStructControler::borrow() {
  ObjectPool* pool = ObjectPool::instance;
  if (!pool || _StrucEnable.empty()) return nullptr;
  bool anyFree = false;
  for (const engine::Template* kind : _StrucEnable)
    if (kind && pool->hasFree(kind->name())) anyFree = true;
  if (!anyFree) {
    if (!reportedEmpty_) {
      engine::Debug::log("pool empty: spawn point " + object().name() + " placed nothing");
      reportedEmpty_ = true;
    }
    return nullptr;
  }
  for (;;) {
    const engine::Template* kind =
        _StrucEnable[static_cast<size_t>(engine::Random::range(0, static_cast<int>(_StrucEnable.size())))];
    if (!kind) continue;
    if (SceneObject* copy = pool->GetObjectForType(kind->name(), true)) return copy;
  }
}
