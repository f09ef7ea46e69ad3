#include "game/core/game_debugger.hpp"

#include "engine/scene/engine.hpp"
#include "game/core/whole_number.hpp"

namespace game {

GameDebugger* GameDebugger::I = nullptr;

void GameDebugger::Awake() {
    if (I && I != this) {
        engine::Destroy(gameObject());
        return;
    }
    I = this;
}

void GameDebugger::OnDestroy() {
    if (I == this) I = nullptr;
}

const std::string& GameDebugger::OverrideText(std::string GameDebugger::*field,
                                              const std::string& remoteText) {
    if (I && !(I->*field).empty()) return I->*field;
    return remoteText;
}

int GameDebugger::OverrideWholeNumber(std::string GameDebugger::*field, int remoteValue) {
    if (I && !(I->*field).empty()) return ParseWholeNumber(I->*field).value_or(0);
    return remoteValue;
}

}  // namespace game
