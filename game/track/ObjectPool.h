#pragma once
// The stock of coins, pickups, obstacles and effects: a fixed number of
// copies of every pooled kind is made when the scene starts, lent out and
// taken back by the kind's name, so that nothing is made or destroyed while
// a run goes on. A free copy is inactive, a child of the "ObjectPool"
// container and in its kind's list; a lent copy is active, unparented and in
// no list.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace engine {
class SceneObject;
}

class ObjectPool : public engine::Component {
public:
  static inline ObjectPool* instance = nullptr;

  // The pooled kinds in order, each known by its template's name; the first
  // entries are the pickup kinds the element placement chooses by index.
  std::vector<const engine::Template*> objectTemplates;
  // The free copies of each kind, the one returned longest ago first.
  std::vector<std::vector<engine::SceneObject*>> pooledObjects;
  // Copies made at start for kind i; kinds past its end get defaultBufferAmount.
  std::vector<int32_t> amountToBuffer;
  int32_t defaultBufferAmount = 3;
  engine::SceneObject* containerObject = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Lends a copy of the kind named objectType: the free copy returned
  // longest ago, activated and unparented, where it was when it came back.
  // With none free: none when onlyPooled, otherwise a fresh copy outside the
  // stock. None for a name no kind has.
  engine::SceneObject* GetObjectForType(const std::string& objectType, bool onlyPooled);
  // Takes a copy back (deactivated, under the container, at the back of its
  // kind's list). An object whose name is no kind's stays as it is. A copy
  // must come back exactly once per loan: the pool does not check.
  void PoolObject(engine::SceneObject* obj);

  // Whether a copy of that kind is free to lend.
  bool hasFree(const std::string& objectType) const;

private:
  int kindOf(const std::string& name) const;
};
