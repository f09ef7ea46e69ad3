#pragma once
// Objects built from JSON and kept dormant: they sit under an inactive holder in a scene of
// their own, so no component is awoken and nothing takes part in the frame loop until the
// objects are copied (a template's instances) or moved (a scene's roots) into a loaded scene.
//
// An object is authored as
//   {"name": "Gun", "tag": "Untagged", "layer": 0, "active": true,
//    "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "Shooter", "enabled": true, "fields": {...}}],
//    "children": [...]}
// where every key is optional. References between objects are paths of names: in a
// template from its root ("" is the root itself, "Body/Gun" a descendant); in a scene they
// start with a root's name ("Player/Body").
//
// An object may instead place a copy of another template (engine/content/tree_builder.hpp):
//   {"template": "Checkpoint", "name": "Gate", "transform": {...},
//    "overrides": [{"path": "Spawner", "type": "Spawner", "enabled": true, "fields": {...}}],
//    "components": [...], "children": [...]}
// The copy is part of this tree: its own references point into itself, and this tree's
// paths reach into it ("Gate/Spawner").
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include "engine/reflect/field_read_context.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

class DormantTree final {
  public:
    enum class Paths { FromRoot, FromRootName };

    DormantTree(std::string name, Paths paths);
    ~DormantTree();
    DormantTree(const DormantTree&) = delete;
    DormantTree& operator=(const DormantTree&) = delete;

    // Builds each JSON object as a root; `defaultName` names a root that has no name.
    // Problems go to `context` (its paths are this tree's); what can't be built is left out.
    void Build(const std::vector<const nlohmann::json*>& objects, const std::string& defaultName,
               const FieldReadContext& context);

    const std::vector<SceneObject*>& roots() const { return roots_; }

    // Moves the roots into a loaded scene, as its last roots, and activates those authored
    // active, in order, once all of them are in place. The tree is empty afterwards.
    void MoveInto(Scene& scene);

  private:
    Paths paths_;
    std::unique_ptr<Scene> scene_;
    SceneObject* holder_;
    std::vector<SceneObject*> roots_;
    // The templates placed in the tree, held so that each loads once while the tree lives.
    std::vector<std::shared_ptr<SceneObject>> placed_;
};

}  // namespace engine
