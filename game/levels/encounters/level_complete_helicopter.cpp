#include "game/levels/encounters/level_complete_helicopter.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LEVEL_COMPLETE_HELICOPTER_REGISTERED =
    engine::ComponentTypes::Register<LevelCompleteHelicopter>("LevelCompleteHelicopter");
}  // namespace

void LevelCompleteHelicopter::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("heliPivotTransform", heliPivotTransform);
}

void LevelCompleteHelicopter::Start() {
    Level* level = LevelManager::I ? LevelManager::I->currentLevel.get() : nullptr;
    if (level) level->levelCompleteHelicopter = engine::Ref<LevelCompleteHelicopter>(this);
}

}  // namespace game
