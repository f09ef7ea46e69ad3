#include "game/combat/gear/equipped_gear.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/save/save.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool EQUIPPED_GEAR_REGISTERED =
    engine::ComponentTypes::Register<EquippedGear>("EquippedGear");
}

void EquippedGear::Setup(Pawn* owner, GearData* data) {
    ownerPawn = owner;
    gearData = data;
    if (body) body->SetKinematic(true);
    if (adjustContentOrientation && contentHolder) {
        const bool player = owner && owner->type == PawnType::Player;
        engine::Transform* pose = player ? firstPersonOrientation.get() : thirdPersonOrientation.get();
        contentHolder->SetParent(pose, false);
        contentHolder->SetLocalPosition(engine::Vector3(0.0f));
        contentHolder->SetLocalRotation(engine::math::Identity);
        contentHolder->SetLocalScale(engine::Vector3(1.0f));
    }
    useLoopToShoot = static_cast<bool>(particleSound);
    hasLoop = static_cast<bool>(loopableSoundData);
    if (owner && owner->type == PawnType::Player && SoundManager::I) {
        SoundManager::I->weaponLoops.EquipWeapon(hasLoop, isRanged, loopableSoundData.get(),
                                                 drawWeaponSound.get());
    }
}

bool EquippedGear::SoundMuted() {
    return Save::settingsData().soundMuted;
}

bool EquippedGear::WithinCameraDistance(const engine::Vector3& point, float distance) {
    const engine::Camera* camera = engine::Camera::main();
    return camera && engine::math::Distance(camera->transform()->position(), point) < distance;
}

void EquippedGear::UseSound() {
    if (useLoopToShoot || SoundMuted()) return;
    if (engine::Time::time() - referenceTime <= limit) return;
    Sound::PlaySound(useSound.get(), gameObject(), true);
    referenceTime = engine::Time::time();
}

void EquippedGear::DropSound() {
    if (useLoopToShoot && particleSound) particleSound->Stop();
    if (!SoundMuted()) Sound::PlaySound(detachSound.get(), gameObject(), true);
}

void EquippedGear::StartParticleSound() {
    if (!particleSound) return;
    particleSound->Play();
    Sound::PlaySound(useSound.get(), gameObject(), LOOP_IDLE_CLIP, true);
    StartRamp(IDLE_VOLUME, IDLE_PITCH);
}

void EquippedGear::UseParticleSound(bool startShoot) {
    if (!useLoopToShoot || !particleSound) return;
    if (startShoot) {
        Sound::PlaySound(useSound.get(), gameObject(), LOOP_START_CLIP, true);
        particleSound->Play();
        StartRamp(FIRING_VOLUME, FIRING_PITCH);
    } else {
        StartRamp(IDLE_VOLUME, IDLE_PITCH);
    }
}

void EquippedGear::ParticleSoundBreak() {
    if (!particleSound || !particleSound->isPlaying()) return;
    Sound::PlaySound(useSound.get(), gameObject(), LOOP_BREAK_CLIP, true);
    particleSound->Stop();
}

void EquippedGear::StartRamp(float targetVolume, float targetPitch) {
    if (!gameObject()->activeInHierarchy()) return;
    StartSequence(ParticleSoundRamp(targetVolume, targetPitch));
}

engine::Sequence EquippedGear::ParticleSoundRamp(float targetVolume, float targetPitch) {
    engine::Ref<engine::AudioSource> source = particleSound;
    if (!source) co_return;
    const float startVolume = source->volume;
    const float startPitch = source->pitch;
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() * RAMP_RATE;
        engine::AudioSource* live = source.get();
        if (!live) co_return;
        const float k = std::min(t, 1.0f);
        live->volume = engine::math::Lerp(startVolume, targetVolume, k);
        live->pitch = engine::math::Lerp(startPitch, targetPitch, k);
        co_yield nullptr;
    }
}

engine::Vector3 EquippedGear::GetCenterOffset() const {
    return centerPoint ? -centerPoint->localPosition() : engine::Vector3(0.0f);
}

void EquippedGear::Detatch() {
    if (body) {
        engine::Transform* surroundings = ownerPawn ? ownerPawn->transform()->parent() : nullptr;
        transform()->SetParent(surroundings, true);
        body->SetKinematic(false);
        body->SetUseGravity(true);
        body->SetInterpolate(true);
        body->SetMaxAngularVelocity(DROP_MAX_ANGULAR_VELOCITY);
        engine::Vector3 spin = engine::Random::insideUnitSphere();
        spin = spin == engine::Vector3(0.0f) ? engine::Vector3(0, 1, 0) : engine::math::Normalize(spin);
        body->SetAngularVelocity(spin * engine::Random::Range(DROP_SPIN_MIN, DROP_SPIN_MAX));
        body->SetVelocity(engine::Vector3(engine::Random::Range(-DROP_SIDE_SPEED, DROP_SIDE_SPEED),
                                          engine::Random::Range(DROP_UP_SPEED_MIN, DROP_UP_SPEED_MAX),
                                          engine::Random::Range(-DROP_SIDE_SPEED, DROP_SIDE_SPEED)));
    }
    if (WithinCameraDistance(transform()->position(), DROP_SOUND_DISTANCE)) DropSound();
}

void EquippedGear::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("body", body);
    f("centerPoint", centerPoint);
    f("adjustContentOrientation", adjustContentOrientation);
    f("contentHolder", contentHolder);
    f("firstPersonOrientation", firstPersonOrientation);
    f("thirdPersonOrientation", thirdPersonOrientation);
    f("isRanged", isRanged);
    f("limit", limit);
    f("particleSound", particleSound);
    f("loopableSoundData", loopableSoundData);
    f("drawWeaponSound", drawWeaponSound);
    f("useSound", useSound);
    f("detachSound", detachSound);
}

}  // namespace game
