#pragma once
// Loads the asset at a location at once, with the assets its content refers to. A location
// of a shared kind is loaded once while its asset lives: later loads, and references from
// other content, get the same asset. A reference that leads back to content still being
// loaded is a problem and stays empty.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_kinds.hpp"
#include "engine/assets/content_catalogue.hpp"

namespace engine {

class AssetStore {
  public:
    explicit AssetStore(ContentCatalogue& catalogue) : catalogue_(catalogue) {}

    // Null when nothing could be loaded; the problems of this asset and of the assets it
    // refers to are added to `problems`.
    std::shared_ptr<Object> Load(const AssetLocation& location, ContentProblems& problems);

  private:
    class Resolver;

    ContentCatalogue& catalogue_;
    std::map<std::string, std::weak_ptr<Object>, std::less<>> live_;  // by location id
    std::vector<std::string> loading_;                                // ids being loaded, outermost first
};

}  // namespace engine
