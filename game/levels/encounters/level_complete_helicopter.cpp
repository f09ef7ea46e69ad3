/*
 * Plays the boarding as one sequence started by the level-completed event: run, attach, turn,
 * wait, lift off. Awake does the subscribing and hands this object to the current level. The
 * sequence spans many frames, so it checks the player and the climb point again after the run and
 * in each frame of the turn, and ends quietly if either is gone.
 */
#include "game/levels/encounters/level_complete_helicopter.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/static_batching.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/levels/encounters/player_finale.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/pawn_animator.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LEVEL_COMPLETE_HELICOPTER_REGISTERED =
    engine::ComponentTypes::Register<LevelCompleteHelicopter>("LevelCompleteHelicopter");
}  // namespace

void LevelCompleteHelicopter::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("climbPoint", climbPoint);
    f("heliPivotTransform", heliPivotTransform);
    f("heliAnimator", heliAnimator);
    f("staticGeometryContent", staticGeometryContent);
}

void LevelCompleteHelicopter::Awake() {
    // Keeps a second Awake from subscribing again, which would run the boarding twice.
    if (initialized) return;
    initialized = true;
    EventManager::levelCompletedEvent().Add(this, &LevelCompleteHelicopter::StartEndAnimation);
    Level* level = LevelManager::I ? LevelManager::I->currentLevel.get() : nullptr;
    if (level) level->levelCompleteHelicopter = engine::Ref<LevelCompleteHelicopter>(this);
    if (staticGeometryContent) engine::StaticBatchingUtility::Combine(staticGeometryContent.get());
}

void LevelCompleteHelicopter::StartEndAnimation() {
    StartRoutine(LevelCompleteSequence());
}

engine::Sequence LevelCompleteHelicopter::LevelCompleteSequence() {
    engine::Ref<Player> player = Player::I;
    if (!player || !climbPoint) co_return;
    PlayerFinale::TakeOutOfPlay(*player);
    engine::Sequence run = PlayerFinale::RunTo(player, climbPoint->position());
    co_yield std::move(run);
    if (!player || !climbPoint) co_return;

    engine::Transform* body = player->transform();
    // Places the player exactly on the climb point, wherever the run ended, before attaching it
    // there.
    body->SetPosition(climbPoint->position());
    body->SetParent(climbPoint.get(), true);
    PawnRig* rig = PlayerFinale::RigOf(*player);
    if (rig && rig->pawnAnimator)
        rig->pawnAnimator->rootRotationMode = PawnAnimator::RootRotationMode::ApplyTransform;
    if (rig && rig->anim) rig->anim->SetTrigger(AnimHash::ENTER_HELI);
    const engine::Quaternion start = body->rotation();
    float progress = 0.0f;
    while (progress < 1.0f) {
        // Progress is the share of the turn done: a 0.03 s frame adds 0.1 of the 0.3 s. The climb
        // point's rotation is read anew each frame, so the turn still ends right if the point
        // itself rotates.
        progress += engine::Time::deltaTime() / TURN_DURATION;
        // Checked before body is touched, since body belongs to the player and is of no use once
        // the player is gone.
        if (!player || !climbPoint) co_return;
        body->SetRotation(
            engine::math::Lerp(start, climbPoint->rotation(), Curves::smooth.Evaluate(progress)));
        co_yield nullptr;
    }

    co_yield engine::WaitForSeconds(LIFT_OFF_DELAY);
    engine::Animator* animator = heliAnimator.get();
    if (!animator) co_return;
    // An animator that is already running gets the fly-away trigger; one that was left disabled is
    // just switched on.
    if (animator->enabled()) {
        animator->SetTrigger(AnimHash::HELI_FLY_AWAY);
    } else {
        animator->SetEnabled(true);
    }
}

}  // namespace game
