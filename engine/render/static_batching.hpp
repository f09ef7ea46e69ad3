#pragma once
// Static batching: the mesh renderers under a root are combined for drawing. Headless, the
// combination is recorded: the root is listed and its mesh renderers report being batched.
namespace engine {

class SceneObject;

class StaticBatchingUtility {
  public:
    static void Combine(SceneObject* root);
};

}  // namespace engine
