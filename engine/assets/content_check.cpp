#include "engine/assets/content_check.hpp"

#include <memory>
#include <vector>

#include "engine/assets/asset_store.hpp"
#include "engine/platform/files.hpp"

namespace engine {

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
        check.problems.Append(problems);
        if (asset) loaded.push_back(std::move(asset));
        ++check.assets;
    }
    // The layer table belongs to the physics; here it only has to be JSON.
    std::filesystem::path layers = catalogue.directory() / "layers.json";
    if (std::filesystem::exists(layers)) {
        std::string error;
        std::optional<std::string> text = platform::ReadAllText(layers, &error);
        if (!text) {
            check.problems.Add("layers.json", "", "can't be read: " + error);
        } else if (nlohmann::json::parse(*text, nullptr, false).is_discarded()) {
            check.problems.Add("layers.json", "", "malformed JSON");
        }
    }
    return check;
}

}  // namespace engine
