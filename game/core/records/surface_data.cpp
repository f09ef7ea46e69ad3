#include "game/core/records/surface_data.hpp"

#include "engine/reflect/fields.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/core/save/save.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SURFACE_DATA_REGISTERED =
    engine::RecordTypes::Register<SurfaceData>("SurfaceData");
}  // namespace

void SurfaceData::Describe(engine::Fields& f) {
    f("materialType", materialType);
    f("impactSound", impactSound);
    f("effectGroupPrefab", effectGroupPrefab);
}

void SurfaceData::SurfaceHitSound(const engine::Vector3& hitPoint) const {
    if (Save::settingsData().soundMuted || !SoundManager::WithinEarshot(hitPoint, IMPACT_EARSHOT)) return;
    if (!MusicSystem::I || !MusicSystem::I->canHit) return;
    Sound::PlaySound(impactSound.get(), hitPoint, true);
}

}  // namespace game
