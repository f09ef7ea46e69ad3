#pragma once
// Something that needs to hear when a transform changes, so that it need not look at every
// transform it follows each frame (the physics and its colliders).

namespace engine {

class TransformWatcher {
  public:
    virtual ~TransformWatcher() = default;
    // The transform's change flag was set while it was clear (also through a parent), or its
    // object's layer changed.
    virtual void TransformChanged() = 0;

  private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;  // the transform's watchers form a list
};

}  // namespace engine
