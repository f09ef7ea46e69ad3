#include "game/combat/turrets/turret.hpp"

#include "engine/content/component_types.hpp"
#include "game/combat/turrets/turret_body.hpp"
#include "game/combat/turrets/turret_graphics.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/services/trash.hpp"
#include "game/presentation/audio/sound.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool TURRET_REGISTERED = engine::ComponentTypes::Register<Turret>("Turret");
}

bool Turret::DisabledAt(int levelNumber) {
    const QuorvKitGameConfig& config = GameConfig();
    return config.progressionDisableTurretsFrom <= levelNumber &&
           levelNumber <= config.progressionDisableTurretsTo;
}

void Turret::PlaySound(SoundManager::Record SoundManager::TurretSounds::*sound, float earshot) const {
    const SoundManager* hub = SoundManager::I;
    if (!hub || !SoundManager::WithinEarshot(gameObject(), earshot)) return;
    Sound::PlaySound((hub->turretSounds.*sound).get(), gameObject(), true);
}

void Turret::Awake() {
    Enemy::Awake();
    body = GetComponent<TurretBody>();
    graphics = GetComponent<TurretGraphics>();
    if (DisabledAt(Save::gameData().currentLevel + 1)) Trash::Add(gameObject(), true, 0.0f);
}

}  // namespace game
