#include "game/levels/spawners/boss_spawner.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/combat/ai/boss_ai.hpp"
#include "game/pawns/fighting/pattern_attack_area.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool BOSS_SPAWNER_REGISTERED =
    engine::ComponentTypes::Register<BossSpawner>("BossSpawner");
}

void BossSpawner::SetupAI(Pawn& spawned, PawnData& record) {
    BossAI* boss = spawned.GetComponent<BossAI>();
    if (!boss) return;
    boss->PatternAttackAreas = patternAttackPoints;
    boss->AoERadius = aoeRadius;
    boss->InitialPosition = transform()->position();
    boss->AoEParticle = aoeParticle;
    SetupPathAndData(*boss, record);
    if (SoundManager::I) SoundManager::I->BossSpawnerEvent();
    boss->Activate();
}

void BossSpawner::Describe(engine::Fields& f) {
    PawnSpawner::Describe(f);
    f("aoeRadius", aoeRadius);
    f("patternAttackPoints", patternAttackPoints);
    f("aoeParticle", aoeParticle);
}

}  // namespace game
