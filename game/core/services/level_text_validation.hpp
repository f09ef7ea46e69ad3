#pragma once
// The designer's check of the debugger's level texts: every pattern address they name
// must resolve to an asset, manual level ids must be unique, and the manual progression
// may only name manual levels. Each problem is logged as an error.
#include <functional>
#include <string>
#include <vector>

namespace game {

class GameDebugger;

// The addresses of the list that resolve to no asset, each once.
using UnresolvedPatterns = std::function<std::vector<std::string>(const std::vector<std::string>&)>;

// True when every check passed. Stops with an error when the asset system has not been
// initialised, since addresses can't be resolved before that.
bool ValidateLevelTexts(const GameDebugger& debugger, bool assetsInitialized,
                        const UnresolvedPatterns& unresolvedPatterns);

}  // namespace game
