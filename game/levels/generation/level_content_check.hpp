#pragma once
// The content check's part for levels: every pattern template has an end point and a path
// whose every gap a jump zone or a zipline crosses, and every pattern record a template; and
// the level tuning fits the rules of level loading: the designer's level checks pass, every
// weighted pattern and the fallback pattern exist, every random pool holds a pattern for each
// letter its levels' sequences use, no enemy name is part of another, some enemy group allows
// the pawns of every pattern's spawners, and every environment of the sequence exists.
#include <string>

#include "engine/assets/content_catalogue.hpp"
#include "engine/reflect/content_problems.hpp"
#include "engine/sdk/remote_config.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"

namespace game {

void CheckPatternTemplates(engine::ContentCatalogue& catalogue, engine::ContentProblems& problems);
void CheckLevelTuning(engine::ContentCatalogue& catalogue, const engine::RemoteConfig& tuning,
                      const std::string& file, engine::ContentProblems& problems);

}  // namespace game
