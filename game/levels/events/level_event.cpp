#include "game/levels/events/level_event.hpp"

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/ai/enemy_ai.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/i_game_screens.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/pawns/conditions/multiple_condition_event.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/traversal/traversal_behaviour.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LEVEL_EVENT_REGISTERED =
    engine::ComponentTypes::Register<LevelEvent>("LevelEvent") &&
    engine::Operations::Register<LevelEvent>("LevelEvent",
                                             {
                                                 {"FinishLevel", &LevelEvent::FinishLevel},
                                                 {"RescuedFinishLevel", &LevelEvent::RescuedFinishLevel},
                                             });
}  // namespace

void LevelEvent::PawnSpawnAction::PawnSpawnActionAnimation::Describe(engine::Fields& f) {
    f("animationName", animationName);
    f("animationLayer", animationLayer);
}

void LevelEvent::PawnSpawnAction::Describe(engine::Fields& f) {
    f("delay", delay);
    f("alertImmediately", alertImmediately);
    f("spawner", spawner);
    f("animations", animations);
    f("effectTemplate", effectTemplate);
}

void LevelEvent::EventAction::Execute() {
    if (executionDelay > 0.0f && levelEventsOwner) {
        if (executionRoutine.IsRunning()) levelEventsOwner->StopSequence(executionRoutine);
        executionRoutine = levelEventsOwner->StartSequence(DelayedExecuteSequence(executionDelay));
        return;
    }
    ExecuteActions();
}

engine::Sequence LevelEvent::EventAction::DelayedExecuteSequence(float delay) {
    co_yield engine::WaitForSeconds(delay);
    ExecuteActions();
}

void LevelEvent::EventAction::ExecuteActions() {
    for (const engine::Ref<engine::SceneObject>& object : enableObjects) {
        if (object) object->SetActive(true);
    }
    for (const engine::Ref<engine::SceneObject>& object : disableObjects) {
        if (object) object->SetActive(false);
    }
    events.Invoke();
    if (!spawnPawns.empty() && levelEventsOwner)
        levelEventsOwner->StartSequence(levelEventsOwner->SpawnPawnsSequence(spawnPawns));
}

void LevelEvent::EventAction::Describe(engine::Fields& f) {
    f("executionDelay", executionDelay);
    f("spawnPawns", spawnPawns);
    f("enableObjects", enableObjects);
    f("disableObjects", disableObjects);
    f("events", events);
}

void LevelEvent::GenericEventAction::Setup(LevelEvent& owner) {
    EventAction::Setup(owner);
    if (callCustom) ++owner.targetCustomIndex;
}

void LevelEvent::GenericEventAction::ExecuteActions() {
    EventAction::ExecuteActions();
    if (!callCustom || !levelEventsOwner) return;
    // Runs are counted, not sets: the custom set runs on the n-th flagged run and every one after.
    LevelEvent& owner = *levelEventsOwner;
    if (++owner.curCustomIndex >= owner.targetCustomIndex) owner.onCustom.Execute();
}

void LevelEvent::GenericEventAction::Describe(engine::Fields& f) {
    EventAction::Describe(f);
    f("callCustom", callCustom);
}

void LevelEvent::Awake() {
    curCustomIndex = -1;
    targetCustomIndex = -1;
    onPawnsKilled.Setup(*this);
    onVolumeEnter.Setup(*this);
    onVolumeExit.Setup(*this);
    onCustom.Setup(*this);
    RegisterMultipleConditionEventObject();
}

void LevelEvent::Start() {
    for (const engine::Ref<PawnSpawner>& spawner : pawnSpawners) {
        if (spawner) spawner->events.finishedListeners.Add(this, &LevelEvent::CheckIfAllPawnsKilled);
    }
}

void LevelEvent::CheckIfAllPawnsKilled() {
    if (Spawner::AllFinished(pawnSpawners)) onPawnsKilled.Execute();
}

// Each pawn waits its delay after the one before; its entrance runs beside the next waits.
engine::Sequence LevelEvent::SpawnPawnsSequence(std::vector<PawnSpawnAction> actions) {
    for (const PawnSpawnAction& action : actions) {
        co_yield engine::WaitForSeconds(action.delay);
        engine::Ref<PawnSpawner> spawner = action.spawner;
        if (!spawner) continue;
        engine::Ref<Pawn> pawn(spawner->SpawnPawn());
        StartSequence(EntranceSequence(action, spawner, pawn));
    }
}

engine::Sequence LevelEvent::EntranceSequence(PawnSpawnAction action, engine::Ref<PawnSpawner> spawner,
                                              engine::Ref<Pawn> pawn) {
    Pawn* spawned = pawn.get();
    if (spawned && action.alertImmediately) {
        if (EnemyAI* brain = spawned->GetComponent<EnemyAI>()) brain->Alert(1.0f);
    }
    // The effect marks the spawner even when it refused the pawn.
    if (PawnSpawner* at = spawner.get(); at && action.effectTemplate) {
        engine::Engine::Current().Instantiate(action.effectTemplate.get(), at->transform()->position(),
                                              at->transform()->rotation(), at->transform()->parent());
    }
    if (!spawned || action.animations.empty()) co_return;
    const PawnSpawnAction::PawnSpawnActionAnimation animation =
        CollectionExt::GetRandomElement(action.animations);
    const auto* graphics = dynamic_cast<const HumanoidGraphics*>(spawned->graphics.get());
    if (animation.animationName.empty() || !graphics) co_return;
    const PawnRig* rig = graphics->skin ? graphics->skin->rig.get() : nullptr;
    engine::Ref<engine::Animator> animator = rig ? rig->anim : engine::Ref<engine::Animator>();
    if (engine::Animator* model = animator.get())
        model->Play(animation.animationName, animation.animationLayer);
    co_yield nullptr;
    // The state may be missing from the model, or its transitions may already have left it.
    Pawn* entering = pawn.get();
    const engine::Animator* model = animator.get();
    if (!entering || !model) co_return;
    const engine::AnimatorStateInfo state = model->GetCurrentAnimatorStateInfo(animation.animationLayer);
    if (!state.IsName(animation.animationName)) co_return;
    // Held still for the clip; a pawn killed meanwhile stays disabled.
    entering->SetEnabled(false);
    co_yield engine::WaitForSeconds(state.length);
    if (Pawn* held = pawn.get(); TraversalBehaviour::IsAlive(held)) held->SetEnabled(true);
}

void LevelEvent::Enter(Pawn*) {
    if (entered) return;
    entered = true;
    onVolumeEnter.Execute();
}

void LevelEvent::Exit(Pawn*) {
    if (exited) return;
    exited = true;
    onVolumeExit.Execute();
}

void LevelEvent::RegisterMultipleConditionEventObject() {
    RegisterGenericEventAction(onPawnsKilled);
    RegisterGenericEventAction(onVolumeEnter);
    RegisterGenericEventAction(onVolumeExit);
    RegisterGenericEventAction(onCustom);
}

void LevelEvent::RegisterGenericEventAction(const EventAction& action) {
    MultipleConditionEvent::RegisterSource(*this, action.events);
}

void LevelEvent::FinishLevel() {
    if (GameManager::I) GameManager::I->LevelComplete();
}

void LevelEvent::RescuedFinishLevel() {
    if (IGameScreens* screens = IGameScreens::Current()) screens->MarkLevelCompleteAsRescue();
    FinishLevel();
}

void LevelEvent::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("pawnSpawners", pawnSpawners);
    f("onPawnsKilled", onPawnsKilled);
    f("compatiblePawns", compatiblePawns);
    f("compatibleObjects", compatibleObjects);
    f("onVolumeEnter", onVolumeEnter);
    f("onVolumeExit", onVolumeExit);
    f("onCustom", onCustom);
}

}  // namespace game
