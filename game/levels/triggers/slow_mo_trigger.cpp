/*
 * Starts a timed change of the time scale on entry and plays the slow-motion sound with it. Each
 * service is checked separately, so either works without the other. Leaving the volume has no
 * effect, as the change ends by its own duration.
 */
#include "game/levels/triggers/slow_mo_trigger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SLOW_MO_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<SlowMoTrigger>("SlowMoTrigger");
}

void SlowMoTrigger::OnEnter(Pawn*) {
    if (GameManager::I) GameManager::I->ChangeTimeScale(timeScale, fadeDuration, duration, {}, false);
    if (SoundManager::I) SoundManager::I->SloMoSound();
}

void SlowMoTrigger::Describe(engine::Fields& f) {
    Trigger::Describe(f);
    f("timeScale", timeScale);
    f("fadeDuration", fadeDuration);
    f("duration", duration);
}

}  // namespace game
