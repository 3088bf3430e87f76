#pragma once
// Something told at once when a transform's world pose may have changed (it
// or a parent moved, turned or scaled), so that it can keep a list of what
// moved instead of looking at everything that might have. Observers are
// linked through the transform they watch; an observer leaves before the
// transform goes.
namespace engine {

class TransformObserver {
public:
  virtual void transformMoved() = 0;

protected:
  TransformObserver() = default;
  ~TransformObserver() = default;

private:
  friend class Transform;
  TransformObserver* nextObserver_ = nullptr;
};

}  // namespace engine
