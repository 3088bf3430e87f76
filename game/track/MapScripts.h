#pragma once
// The descriptor on the root of every track piece.
#include <cstdint>

#include "engine/core/component.h"
#include "game/track/MapType.h"

namespace engine {
class BoxCollider;
class SceneObject;
class Transform;
}  // namespace engine

class MapScripts : public engine::Component {
public:
  // A corner's turn trigger; enabled for the first next piece of a run that
  // is a corner, and by the front turn trigger otherwise.
  engine::BoxCollider* _CheckTurnCollider = nullptr;
  // A corner's pivot, about which the piece turns under the character.
  engine::SceneObject* _CenterObj = nullptr;
  // Its world height is the height the piece is placed at as the next piece.
  engine::Transform* _Finish = nullptr;
  MapType _MapType = MapType::None;
  int32_t Index = 0;  // the piece's number in its list; 0 is the start piece
};
