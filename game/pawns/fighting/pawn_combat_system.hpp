#pragma once
// The pawn's combat part: every attack of a pawn goes through it. A ranged attack hands the
// shot to the gun in its hands. A melee attack plays the next move of a combo: it locks the
// pawn's parts for the move, pushes the pawn forward, draws the weapon trail, sets the
// animator and strikes at each of the move's hit moments. Its locker holds off attacks (a
// fire pattern's pieces, reloads and melee moves lock it for their length).
#include <limits>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/melee_action_data.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnBone;
class HumanoidBody;
class HumanoidGraphics;
class IHeldMeleeWeapon;
class IHeldRangedWeapon;

class PawnCombatSystem : public PawnComponent {
  public:
    // What one melee strike reached.
    struct MeleeHitResult {
        bool hitSomething = false;
        bool hitPawn = false;
    };

    // The player's push of a move is halved in speed and length while it has no target.
    static constexpr float UNTARGETED_PUSH_FACTOR = 0.5f;
    // A melee strike's sphere is centred this high (times the pawn's scale) above its feet.
    static constexpr float MELEE_HIT_HEIGHT = 1.2f;
    // How much an attack raises the music's tension.
    static constexpr float RANGED_TENSION = 1.0f;
    static constexpr float MELEE_TENSION = 0.4f;

    // Authored.
    engine::Ref<MeleeCombatCollectionData> combatCollectionOverride;  // replaces the weapon's combo
    bool useComboStopTimer = true;  // false: the combo never restarts by time
    bool allowMeleePush = true;     // melee moves push the pawn forward

    int actionId = 0;                   // the next move of the collection's list
    float comboStopTimer = 0.0f;        // seconds until the combo restarts at move 0
    bool bufferingMeleeAttack = false;  // a melee attack waits for the combat lock to end
    bool attacking = false;             // a melee move is in progress
    // Game time of the latest ranged or melee attack; never, until the first.
    float timeWhenLastAttacked = -std::numeric_limits<float>::infinity();
    engine::Ref<PawnBone> targetBone;  // the bone the ranged weapon aims at, written by it
    engine::Ref<HumanoidBody> body;
    engine::Ref<HumanoidGraphics> graphics;

    void Setup(Pawn* owner) override;
    // Counts the combo's timeout down.
    void OnUpdate() override;

    // The factor on this pawn's ranged or melee damage: the player's damage upgrades; for
    // another pawn the hold-ground factor while the player holds a mounted gun, else 1.
    float GetRemoteRangedDamageMultiplier() const;
    float GetRemoteMeleeDamageMultiplier() const;

    // Raises the tension, then fires the gun in the pawn's hands; the null handle without one.
    engine::SequenceHandle RangedAttack(engine::Vector3 targetPoint, Pawn* targetPawn,
                                        bool safeAttack = false);
    // Plays the next move of the given collection, else the override, else the weapon's.
    // Refused while the combat lock is held or on a zipline or a climb.
    virtual void MeleeAttack(MeleeCombatCollectionData* forceCombatData = nullptr);
    // Strikes everything in the move's reach and field of hit.
    virtual MeleeHitResult ExecuteMeleeHit(const MeleeActionData& move);
    // Waits for the combat lock's remaining time, then attacks; at most one waits.
    void BufferMeleeAttack();

    void StopMeleeAttackBuffer();
    void StopMeleeTrail();
    void StopAttacking();
    // Ends the pending hits, the buffer, the trail and the attacking state at once; a push
    // runs on.
    void InterruptMeleeAttack();

    // The melee weapon's damage for this pawn times the move's factor and the remote one;
    // 0 without a melee weapon.
    float GetMeleeDamage(const MeleeActionData& move) const;

    IHeldMeleeWeapon* MeleeWeapon() const;
    // The gun in the hands, else the mounted gun in use.
    IHeldRangedWeapon* RangedWeapon() const;

    void Describe(engine::Fields& f) override;

  private:
    // The move the attack plays: the finisher when the target would not survive it.
    MeleeActionData* ChooseMove(MeleeCombatCollectionData& collection);
    void LockFor(const MeleeActionData& move);
    engine::SequenceHandle StartRoutine(engine::Sequence sequence);
    void StopRoutine(engine::SequenceHandle& handle);

    engine::Sequence MeleeHitsSequence(engine::Ref<MeleeActionData> move);
    engine::Sequence AttackingSequence(float duration);
    engine::Sequence TrailSequence(float start, float duration);
    engine::Sequence PushSequence(engine::Vector3 force, float duration);
    engine::Sequence BufferSequence(float wait);

    engine::SequenceHandle meleeHitsRoutine_;
    engine::SequenceHandle meleeTrailRoutine_;
    engine::SequenceHandle bufferedMeleeAttackRoutine_;
    engine::SequenceHandle meleePushRoutine_;
    engine::SequenceHandle attackingRoutine_;
};

}  // namespace game
