#pragma once
// A piece of gear in a pawn's hand: a copy of the gear record's in-hand template. It poses
// its model for the first-person or third-person view, drives its looping firing sound,
// and falls into the world when its owner drops it.
#include "engine/audio/audio_source.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/pawns/fighting/i_held_gear.hpp"

namespace game {

class Pawn;

class EquippedGear : public engine::Component, public virtual IHeldGear {
  public:
    static constexpr float DROP_SOUND_DISTANCE = 20.0f;  // metres from the camera
    static constexpr float DROP_MAX_ANGULAR_VELOCITY = 12.0f;
    static constexpr float DROP_SPIN_MIN = 8.0f;
    static constexpr float DROP_SPIN_MAX = 12.0f;
    static constexpr float DROP_SIDE_SPEED = 2.0f;  // either way on x and z
    static constexpr float DROP_UP_SPEED_MIN = 4.0f;
    static constexpr float DROP_UP_SPEED_MAX = 6.0f;
    static constexpr float FIRING_VOLUME = 0.7f;
    static constexpr float FIRING_PITCH = 1.0f;
    static constexpr float IDLE_VOLUME = 0.1f;
    static constexpr float IDLE_PITCH = 0.75f;
    static constexpr float RAMP_RATE = 2.0f;  // ramp progress per second: a ramp takes 0.5 s
    static constexpr int LOOP_START_CLIP = 0;
    static constexpr int LOOP_BREAK_CLIP = 1;
    static constexpr int LOOP_IDLE_CLIP = 2;

    engine::Ref<engine::Rigidbody> body;  // kinematic while held
    engine::Ref<engine::Transform> centerPoint;
    bool adjustContentOrientation = false;
    engine::Ref<engine::Transform> contentHolder;
    engine::Ref<engine::Transform> firstPersonOrientation;
    engine::Ref<engine::Transform> thirdPersonOrientation;
    bool hasLoop = false;         // set by Setup
    bool isRanged = false;        // the weapon-loop channel it uses
    bool useLoopToShoot = false;  // set by Setup: fires with a sustained loop
    float limit = 0.0f;           // seconds between two use sounds
    float referenceTime = 0.0f;   // when the last use sound played
    engine::Ref<engine::AudioSource> particleSound;
    engine::AssetRef<SoundData> loopableSoundData;  // played while the player holds it
    engine::AssetRef<SoundData> drawWeaponSound;    // played when the player draws it
    // The use or shot sound; a loop-firing item's clips are 0 start, 1 break, 2 idle start.
    engine::AssetRef<SoundData> useSound;
    engine::AssetRef<SoundData> detachSound;
    engine::Ref<Pawn> ownerPawn;
    engine::Ref<GearData> gearData;

    void Setup(Pawn* owner, GearData* data) override;
    GearData* GearRecord() const override { return gearData.get(); }
    engine::SceneObject* gameObject() const override { return Component::gameObject(); }
    // The item was used; at most once per `limit` seconds, never for loop-firing items.
    void UseSound() override;
    virtual void DropSound();
    // Starts the loop source idling.
    virtual void StartParticleSound();
    // Raises the loop to its firing level, or lowers it to idle.
    void UseParticleSound(bool startShoot) override;
    // Ends a playing loop.
    virtual void ParticleSoundBreak();
    // The offset that centres the model: the negated local position of centerPoint.
    engine::Vector3 GetCenterOffset() const override;
    // Leaves the hand for the owner's surroundings and falls spinning with an upward throw.
    void Detatch() override;

    void Describe(engine::Fields& f) override;

  protected:
    static bool SoundMuted();
    static bool WithinCameraDistance(const engine::Vector3& point, float distance);

  private:
    // Eases the loop source's volume and pitch to the targets over 0.5 s; runs alongside
    // any ramp already going.
    engine::Sequence ParticleSoundRamp(float targetVolume, float targetPitch);
    void StartRamp(float targetVolume, float targetPitch);
};

}  // namespace game
