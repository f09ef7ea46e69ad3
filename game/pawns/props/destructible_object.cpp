#include "game/pawns/props/destructible_object.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/save/save.hpp"
#include "game/pawns/conditions/multiple_condition_event.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/music_handler.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool DESTRUCTIBLE_OBJECT_REGISTERED =
    engine::ComponentTypes::Register<DestructibleObject>("DestructibleObject");
}

void DestructibleObject::Start() {
    if (normalContent) normalContent->SetActive(true);
    if (!instantiateDestroyedContent && destroyedContent) destroyedContent->SetActive(false);
    if (HitFlasher* hitFlasher = flasher.get()) {
        hasFlasher = true;
        hitFlasher->Setup();
    }
    RegisterMultipleConditionEventObject();
}

void DestructibleObject::RegisterMultipleConditionEventObject() {
    MultipleConditionEvent::RegisterSource(*this, onDestroyedCalls);
}

void DestructibleObject::Hit(HitParams hitParams) {
    if (!enabled() || destroyed) return;
    if (destroyableOnlyByPlayer && (!Player::I || hitParams.hitterPawn.get() != Player::I)) return;
    health = std::max(0.0f, health - hitParams.damage);
    damagedEvent();
    HitResponse(std::move(hitParams));
}

void DestructibleObject::HitResponse(HitParams) {
    if (health > 0.0f) {
        if (hasFlasher && flasher) flasher->Flash();
        return;
    }
    if (destructionDelay.min != 0.0f || destructionDelay.max != 0.0f) {
        DestroyAfterTime(destructionDelay.GetRandom());
    } else {
        Destruct();
    }
}

void DestructibleObject::DestroyAfterTime(float duration) {
    if (destroyed || delayedDestroyed) return;
    delayedDestroyed = true;
    StartSequence(DestroyAfterTimeSequence(duration));
}

engine::Sequence DestructibleObject::DestroyAfterTimeSequence(float duration) {
    co_yield engine::WaitForSeconds(duration);
    Destruct();
}

void DestructibleObject::Destruct() {
    if (destroyed) return;
    health = 0.0f;
    destroyed = true;
    if (engine::Rigidbody* body = rigidbody.get()) body->SetKinematic(true);
    destroyedEvent();
    onDestroyedCalls.Invoke();
    if (engine::SceneObject* intact = normalContent.get()) {
        if (MusicSystem::I && MusicSystem::I->musicHandler)
            MusicSystem::I->musicHandler->BumpTension(DESTRUCTION_TENSION);
        PlayDestructionSound();
        intact->SetActive(false);
    }
    engine::SceneObject* broken = destroyedContent.get();
    if (!broken) return;
    if (!instantiateDestroyedContent) {
        broken->SetActive(true);
        return;
    }
    engine::Transform* parent = destroyedContentParent.enabled && destroyedContentParent.value
                                    ? destroyedContentParent.value.get()
                                    : transform();
    engine::Instantiate(broken, parent->position(), parent->rotation(), parent);
}

void DestructibleObject::PlayDestructionSound() const {
    if (Save::settingsData().soundMuted || !SoundManager::I) return;
    if (!SoundManager::WithinEarshot(normalContent.get(), DESTRUCTION_EARSHOT)) return;
    CooldownTimer& cooldown = SoundManager::I->explosionCooldown;
    if (!cooldown.Allows()) return;
    Sound::PlaySound(destructionSound.get(), normalContent.get(), true);
    cooldown.Restart();
}

void DestructibleObject::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("health", health);
    f("destroyableOnlyByPlayer", destroyableOnlyByPlayer);
    f("blockExplosionsBehindWalls", blockExplosionsBehindWalls);
    f("explosionCheckCenter", explosionCheckCenter);
    f("normalContent", normalContent);
    f("destroyedContent", destroyedContent);
    f("destroyedContentParent", destroyedContentParent);
    f("instantiateDestroyedContent", instantiateDestroyedContent);
    f("destructionDelay", destructionDelay);
    f("rigidbody", rigidbody);
    f("destructionSound", destructionSound);
    f("flasher", flasher);
    f("onDestroyed", onDestroyedCalls);
}

}  // namespace game
