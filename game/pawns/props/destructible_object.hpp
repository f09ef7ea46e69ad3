#pragma once
// A prop that loses health to hits and breaks, at once or after a random delay: its intact
// content goes, its destroyed content (often carrying an explosion) comes, once. Hits that
// leave it standing flash it. Its break can be a condition of multiple-condition events:
// each one its destroyed calls reach waits for it.
#include "engine/content/asset_ref.hpp"
#include "engine/content/wired_event.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/utilities/optional.hpp"
#include "game/core/utilities/value_ranges.hpp"
#include "game/pawns/conditions/i_multiple_condition_event_object.hpp"
#include "game/pawns/health/i_combat_hitable.hpp"
#include "game/pawns/health/i_hitable.hpp"
#include "game/presentation/effects/hit_flasher.hpp"

namespace game {

class SoundData;

class DestructibleObject : public engine::Component,
                           public IHitable,
                           public ICombatHitable,
                           public IMultipleConditionEventObject {
  public:
    static constexpr float DESTRUCTION_TENSION = 0.6f;
    static constexpr float DESTRUCTION_EARSHOT = 60.0f;

    float health = 0.0f;  // 0 or less breaks it at its first hit
    bool destroyableOnlyByPlayer = false;
    bool blockExplosionsBehindWalls = true;
    engine::Ref<engine::Transform> explosionCheckCenter;
    engine::Ref<engine::SceneObject> normalContent;
    engine::Ref<engine::SceneObject> destroyedContent;
    Optional<engine::Ref<engine::Transform>> destroyedContentParent;
    bool instantiateDestroyedContent = false;
    RangeF destructionDelay{0.0f, 0.0f};
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::AssetRef<SoundData> destructionSound;  // near the camera, outside the explosion cooldown
    engine::Ref<HitFlasher> flasher;               // may be absent
    bool destroyed = false;
    bool delayedDestroyed = false;
    engine::Event<> destroyedEvent;  // at the break, then the designer's calls
    engine::Event<> damagedEvent;    // at every counted hit
    engine::WiredEvent onDestroyedCalls;
    bool hasFlasher = false;  // a flasher was there at start

    // One condition with every multiple-condition event that the destroyed calls reach.
    void RegisterMultipleConditionEventObject() override;
    // The intact look, the broken one hidden unless it is a template, the flasher set up and
    // the break registered with the events waiting for it.
    void Start() override;
    // Ignored when disabled or broken, and (when so authored) unless the player hit it.
    void Hit(HitParams hitParams) override;
    virtual void HitResponse(HitParams hitParams);
    // Breaks after the time, unless a break is done or under way.
    virtual void DestroyAfterTime(float duration);
    virtual void Destruct();
    void DestroyInstantly() { Destruct(); }

    void Describe(engine::Fields& f) override;

  protected:
    engine::Sequence DestroyAfterTimeSequence(float duration);

  private:
    void PlayDestructionSound() const;
};

}  // namespace game
