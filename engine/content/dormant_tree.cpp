/*
 * Builds object trees in a private scene and later hands their roots to another one. The
 * constructor makes the inactive holder that Build needs, and each Build appends the roots a
 * TreeBuilder makes to the same list. MoveInto empties that list, while the holder stays behind in
 * the private scene.
 */
#include "engine/content/dormant_tree.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/tree_builder.hpp"
#include "engine/reflect/json_fields.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

DormantTree::DormantTree(std::string name, Paths paths)
    : paths_(paths), scene_(std::make_unique<Scene>(name)) {
    holder_ = scene_->CreateObject(std::move(name));
    holder_->SetActive(false);
}

DormantTree::~DormantTree() = default;

void DormantTree::Build(const std::vector<const nlohmann::json*>& objects, const std::string& defaultName,
                        const FieldReadContext& context) {
    TreeBuilder builder(*scene_, *holder_, paths_, context, placed_);
    std::vector<SceneObject*> built = builder.Build(objects, defaultName);
    roots_.insert(roots_.end(), built.begin(), built.end());
}

void DormantTree::MoveInto(Scene& scene) {
    // Through an inactive holder of the target scene: a transform moves between scenes
    // only with a parent there.
    SceneObject* gate = scene.CreateObject("(loading)");
    gate->SetActive(false);
    std::vector<std::pair<SceneObject*, bool>> moved;
    for (SceneObject* root : roots_) {
        moved.emplace_back(root, root->activeSelf());
        // Made inactive before it leaves the holder, so that taking it out from under the gate
        // activates nothing until the last root is in place.
        root->SetActive(false);
        root->transform()->SetParent(gate->transform(), false);
        root->transform()->SetParent(nullptr, false);
    }
    roots_.clear();
    Engine::Current().DestroyImmediate(gate);
    for (auto& [root, active] : moved) root->SetActive(active);
}

}  // namespace engine
