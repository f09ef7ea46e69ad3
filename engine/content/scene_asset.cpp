#include "engine/content/scene_asset.hpp"
#include "engine/reflect/json_fields.hpp"

namespace engine {

SceneAsset::SceneAsset(std::string address)
    : name_(std::move(address)), tree_(name_, DormantTree::Paths::FromRootName) {}

std::shared_ptr<SceneAsset> SceneAsset::Read(const nlohmann::json& document, const std::string& address,
                                             const FieldReadContext& context) {
    if (!document.is_object()) {
        context.Report("", "a scene file holds an object with its roots");
        return nullptr;
    }
    std::vector<const nlohmann::json*> roots;
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "roots") context.Report(it.key(), "unknown key");
    }
    if (auto it = document.find("roots"); it != document.end()) {
        if (!it->is_array()) {
            context.Report("roots", "expected a list of objects");
            return nullptr;
        }
        for (const nlohmann::json& root : *it) roots.push_back(&root);
    }
    auto loaded = std::make_shared<SceneAsset>(address);
    loaded->tree_.Build(roots, "GameObject", context);
    return loaded;
}

void SceneAsset::MoveInto(Scene& scene) {
    if (activated_) return;
    activated_ = true;
    tree_.MoveInto(scene);
}

}  // namespace engine
