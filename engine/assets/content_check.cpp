#include "engine/assets/content_check.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.hpp"
#include "engine/content/record.hpp"
#include "engine/physics/layers.hpp"

namespace engine {

namespace {
std::vector<AssetCheck>& AssetChecks() {
    static std::vector<AssetCheck> checks;
    return checks;
}
}  // namespace

bool RegisterAssetCheck(AssetCheck check) {
    AssetChecks().push_back(check);
    return true;
}

ContentCheck CheckContent(ContentCatalogue& catalogue) {
    ContentCheck check;
    check.problems.Append(catalogue.problems());
    AssetStore store(catalogue);
    // Kept until the end, so content that others refer to is loaded, and reported, once.
    std::vector<std::shared_ptr<Object>> loaded;
    for (const auto& location : catalogue.All()) {
        ContentProblems problems;
        std::shared_ptr<Object> asset = store.Load(*location, problems);
        if (!asset && problems.empty()) problems.Add(location->id, "", "nothing could be loaded");
        if (auto* record = dynamic_cast<const Record*>(asset.get())) record->Check(problems, location->id);
        if (asset) {
            for (AssetCheck assetCheck : AssetChecks()) assetCheck(*asset, location->id, problems);
        }
        check.problems.Append(problems);
        if (asset) loaded.push_back(std::move(asset));
        ++check.assets;
    }
    // The layer table belongs to the physics: checked by loading it, as the game does at boot.
    std::filesystem::path layers = catalogue.directory() / LAYER_TABLE_FILE;
    std::string error;
    if (std::filesystem::exists(layers) && !LoadLayerTableFile(layers, &error)) {
        check.problems.Add(std::string(LAYER_TABLE_FILE), "", error);
    }
    return check;
}

}  // namespace engine
