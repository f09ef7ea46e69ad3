#pragma once
// The designer's scripting block inside a pattern: a trigger volume with prepared action sets
// that run when the player first enters it, when it first leaves it, when every pawn of some
// spawners is dead, and when a given number of flagged sets have run. Each set waits,
// switches objects on and off, fires wired calls and spawns single pawns one after another,
// each with its entrance: an alert, an effect and a clip it is held still for.
// Two operations let wired calls finish the level, one of them as a rescue. Each wired call of
// its sets that reaches a multiple-condition event is one of that event's conditions.
#include <string>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/content/wired_event.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/conditions/i_multiple_condition_event_object.hpp"
#include "game/pawns/detection/i_triggerable.hpp"

namespace game {

class Pawn;
class PawnSpawner;

class LevelEvent : public engine::Component, public ITriggerable, public IMultipleConditionEventObject {
  public:
    // One pawn of an action set: its spawner, the wait before it (from the previous spawn of
    // the set), whether it is alert at once, the entrance animations it picks one of, and an
    // effect shown at the spawner.
    struct PawnSpawnAction {
        // A state of the pawn's model animator, on its layer.
        struct PawnSpawnActionAnimation {
            std::string animationName;
            int animationLayer = 0;

            void Describe(engine::Fields& f);
        };

        float delay = 0.0f;
        bool alertImmediately = false;
        engine::Ref<PawnSpawner> spawner;
        std::vector<PawnSpawnActionAnimation> animations;
        engine::AssetRef<engine::SceneObject> effectTemplate;

        void Describe(engine::Fields& f);
    };

    // One action set.
    class EventAction {
      public:
        virtual ~EventAction() = default;

        float executionDelay = 0.0f;  // game seconds before the actions run
        std::vector<PawnSpawnAction> spawnPawns;
        std::vector<engine::Ref<engine::SceneObject>> enableObjects;
        std::vector<engine::Ref<engine::SceneObject>> disableObjects;
        engine::WiredEvent events;
        LevelEvent* levelEventsOwner = nullptr;  // the level event holding the set
        engine::SequenceHandle executionRoutine;

        virtual void Setup(LevelEvent& owner) { levelEventsOwner = &owner; }
        // At once, or after the delay; executing again within the delay postpones the run.
        void Execute();
        virtual void ExecuteActions();
        void Describe(engine::Fields& f);

      private:
        engine::Sequence DelayedExecuteSequence(float delay);
    };

    // An action set that may count toward the custom set.
    class GenericEventAction : public EventAction {
      public:
        bool callCustom = false;

        void Setup(LevelEvent& owner) override;
        void ExecuteActions() override;
        void Describe(engine::Fields& f);
    };

    std::vector<engine::Ref<PawnSpawner>> pawnSpawners;  // all their pawns dead: onPawnsKilled
    GenericEventAction onPawnsKilled;
    PawnTypeFlags compatiblePawns = PawnTypeFlags::Player;
    std::vector<engine::Ref<engine::SceneObject>> compatibleObjects;
    GenericEventAction onVolumeEnter;
    GenericEventAction onVolumeExit;
    EventAction onCustom;        // once the flagged sets have run
    int curCustomIndex = -1;     // flagged runs so far, minus one
    int targetCustomIndex = -1;  // flagged sets, minus one
    bool entered = false;
    bool exited = false;

    PawnTypeFlags CompatiblePawns() const override { return compatiblePawns; }
    const std::vector<engine::Ref<engine::SceneObject>>& CompatibleObjects() const override {
        return compatibleObjects;
    }
    void Awake() override;
    void Start() override;
    // Each runs its action set once for the life of the level event.
    void Enter(Pawn* pawn) override;
    void Exit(Pawn* pawn) override;
    // On each listed spawner's end: runs onPawnsKilled once every one is gone or finished.
    void CheckIfAllPawnsKilled();
    void RegisterMultipleConditionEventObject() override;
    void RegisterGenericEventAction(const EventAction& action);
    // For wired calls: the level is complete, optionally as a rescue.
    void FinishLevel();
    void RescuedFinishLevel();

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence SpawnPawnsSequence(std::vector<PawnSpawnAction> actions);
    // The alert, the effect and the entrance animation of one spawned pawn (none when the
    // spawner refused it: then only the effect).
    engine::Sequence EntranceSequence(PawnSpawnAction action, engine::Ref<PawnSpawner> spawner,
                                      engine::Ref<Pawn> pawn);
};

}  // namespace game
