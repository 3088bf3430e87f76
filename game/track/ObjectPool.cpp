#include "game/track/ObjectPool.h"

#include "engine/core/scene.h"

using engine::SceneObject;

void ObjectPool::awake() { instance = this; }

void ObjectPool::onDestroy() {
  if (instance == this) instance = nullptr;
}

// Filling the pool, at the first frame.
void ObjectPool::start() {
  containerObject = scene().createObject("ObjectPool");
  pooledObjects.assign(objectTemplates.size(), {});
  size_t stock = 0;
  for (size_t i = 0; i < objectTemplates.size(); ++i) {
    const int32_t n = i < amountToBuffer.size() ? amountToBuffer[i] : defaultBufferAmount;
    stock += n > 0 ? static_cast<size_t>(n) : 0;
    // The lists never hold more than the stock, so lending and taking back
    // allocate nothing during a run.
    pooledObjects[i].reserve(n > 0 ? static_cast<size_t>(n) : 0);
    if (!objectTemplates[i]) continue;
    for (int32_t k = 0; k < n; ++k) {
      SceneObject* copy = scene().instantiate(*objectTemplates[i]);
      copy->setName(objectTemplates[i]->name());
      PoolObject(copy);
    }
  }
  // The spawn points hang what they borrow under this group: it has room for
  // the whole stock, so that the most obstacles ever out at once grow nothing.
  if (SceneObject* group = scene().find("PFHandlesGroup")) group->reserveChildren(stock);
}

int ObjectPool::kindOf(const std::string& name) const {
  for (size_t i = 0; i < objectTemplates.size(); ++i)
    if (objectTemplates[i] && objectTemplates[i]->name() == name) return static_cast<int>(i);
  return -1;
}

SceneObject* ObjectPool::GetObjectForType(const std::string& objectType, bool onlyPooled) {
  const int kind = kindOf(objectType);
  if (kind < 0) return nullptr;
  std::vector<SceneObject*>& free = pooledObjects[static_cast<size_t>(kind)];
  if (!free.empty()) {
    SceneObject* copy = free.front();
    free.erase(free.begin());
    copy->setParent(nullptr);
    copy->setActive(true);
    return copy;
  }
  if (onlyPooled) return nullptr;
  SceneObject* extra = scene().instantiate(*objectTemplates[static_cast<size_t>(kind)]);
  extra->setName(objectType);
  return extra;
}

void ObjectPool::PoolObject(SceneObject* obj) {
  if (!obj) return;
  const int kind = kindOf(obj->name());
  if (kind < 0) return;
  obj->setActive(false);
  obj->setParent(containerObject);
  pooledObjects[static_cast<size_t>(kind)].push_back(obj);
}

bool ObjectPool::hasFree(const std::string& objectType) const {
  const int kind = kindOf(objectType);
  return kind >= 0 && !pooledObjects[static_cast<size_t>(kind)].empty();
}
