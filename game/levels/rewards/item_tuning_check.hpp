#pragma once
// The content check's part for the items the tuning names: the default weapons and skin, the
// shop's and the checkpoints' items and the missions' reward skins must each name a record
// of their kind, or the player would be offered (or start with) nothing.
#include <string>

#include "engine/assets/content_catalogue.hpp"
#include "engine/reflect/content_problems.hpp"
#include "engine/sdk/remote_config.hpp"

namespace game {

void CheckItemTuning(engine::ContentCatalogue& catalogue, const engine::RemoteConfig& tuning,
                     const std::string& file, engine::ContentProblems& problems);

}  // namespace game
