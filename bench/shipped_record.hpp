#pragma once
// A record of the shipped content by its address, from the benchmark's own store, so a
// benchmark may tune its copy without touching the game's; null when missing or another kind.
#include <memory>

#include "engine/assets/asset_store.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/reflect/content_problems.hpp"

namespace bench_support {

template <class T>
std::shared_ptr<T> LoadRecord(engine::ContentCatalogue& catalogue, engine::AssetStore& store,
                              const char* address) {
    engine::ContentProblems problems;
    auto location = catalogue.Locate(address);
    return std::dynamic_pointer_cast<T>(location ? store.Load(*location, problems) : nullptr);
}

}  // namespace bench_support
