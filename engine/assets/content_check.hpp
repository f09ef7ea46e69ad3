#pragma once
// The content check: loads every record, template and scene of a catalogue (and every
// other registered kind), resolving every reference, and gathers each problem with its
// file and field, and what each record's own check finds. Nothing is activated, so no
// component runs. A layer table in the folder is loaded into the physics, as the game
// loads it at boot.
#include <string>

#include "engine/assets/content_catalogue.hpp"
#include "engine/core/object.hpp"
#include "engine/reflect/content_problems.hpp"

namespace engine {

struct ContentCheck {
    std::size_t assets = 0;  // locations loaded
    ContentProblems problems;
};

ContentCheck CheckContent(ContentCatalogue& catalogue);

// A further check of every asset the content check loads, for a module above this one that
// knows what the asset's parts must agree on (an animator's clips and the bones under it).
// Registered at static initialisation; `file` names the asset's file in the problems.
using AssetCheck = void (*)(const Object& asset, const std::string& file, ContentProblems& problems);
bool RegisterAssetCheck(AssetCheck check);

}  // namespace engine
