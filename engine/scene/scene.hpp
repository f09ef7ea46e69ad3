#pragma once
// A scene owns its objects. Root objects keep their order; children are ordered by
// their transforms. A scene belongs to one engine, which its objects' components report to.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_engine.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

class Scene {
  public:
    // Without an engine the scene is a holder of its own (a dormant tree's): its objects stay
    // inactive, so none of them has anything to report.
    explicit Scene(std::string name, SceneEngine* engine = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    SceneEngine* engine() const { return engine_; }
    // A loaded scene whose objects take part in the frame loop.
    bool isLoaded() const { return loaded_; }

    // Under a parent the object is made in the parent's scene, as its last child.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    std::vector<SceneObject*> GetRootObjects() const;
    // A key that orders this scene's roots as GetRootObjects lists them (smaller first),
    // without building that list; it holds until roots are inserted or reordered.
    std::size_t RootOrderKey(const SceneObject* root) const { return root->rootIndex_; }
    // Breadth-first over all objects of the scene, inactive ones too.
    SceneObject* Find(std::string_view name) const;
    std::size_t objectCount() const { return objects_.size() - objectHoles_; }

  private:
    friend class Engine;
    friend class SceneObject;
    friend class Transform;

    void AddRoot(SceneObject* object, int index = -1);
    void RemoveRoot(SceneObject* object);
    std::size_t rootCount() const { return roots_.size() - rootHoles_; }
    // Closes the holes that removed roots leave, keeping the order.
    void CompactRoots();
    void Keep(std::unique_ptr<SceneObject> object);
    // Moves an object and its descendants from another scene into this one.
    void Adopt(SceneObject* object);
    std::unique_ptr<SceneObject> Release(SceneObject* object);

    std::string name_;
    SceneEngine* engine_;  // before the objects: their components reach it while they are freed
    bool loaded_ = true;
    // While the engine unloads the scene, objects leave holes instead of having others moved
    // into their places, and removed roots leave theirs open: the scene goes as a whole, so
    // nothing is worth visiting twice.
    bool unloading_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // in no particular order; null in holes
    std::size_t objectHoles_ = 0;
    std::vector<SceneObject*> roots_;  // null where a root was removed
    std::size_t rootHoles_ = 0;
};

}  // namespace engine
