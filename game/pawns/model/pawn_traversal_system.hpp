#pragma once
// The pawn's traversal part: it holds exactly one traversal behaviour (running on the
// ground, riding a zipline, a scripted jump, climbing) and runs it each physics step. Every
// kind change makes a new behaviour object; the old one is dropped without being told, and
// the sequences it started end by their own rules. The flags of running moves belong to the
// system, so they survive the switches.
#include <memory>

#include "engine/core/math.hpp"
#include "game/core/records/traversal_type.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class TraversalBehaviour;
class NormalTraversalBehaviour;
class Zipline;
class IJumpArc;

class PawnTraversalSystem : public PawnComponent {
  public:
    enum class ClimbType { OneMeter = 0, TwoMeters = 1, VaultOver = 2 };

    TraversalType type = TraversalType::Normal;  // kind of the current behaviour
    std::shared_ptr<TraversalBehaviour> traversalBehaviour;
    bool climbing = false;  // a wall climb or vault runs
    bool sliding = false;   // a slide runs
    bool dodging = false;   // the player's dash dodge runs

    // The part set-up, then the normal behaviour, forced.
    void Setup(Pawn* owner) override;
    void OnFixedUpdate() override;

    // Nothing when the kind is the current one and not forced; otherwise a new behaviour of
    // that kind, set up.
    void SetBehavior(TraversalType newType, bool force = false);
    virtual void SetNormalBehaviour();
    // Ignored while on a zipline; otherwise switches to the zipline kind and grabs it.
    virtual void GrabZipline(Zipline* zipline);
    // Ignored while jumping; otherwise switches to the jumping kind and jumps the arc (a
    // level's jump zone).
    void Jump(IJumpArc* jumpArc);
    // Only while grounded: the velocity becomes the pawn's rotation x localForce (added to
    // the velocity without override), with the jump sound, and the body leaves the ground.
    void Jump(engine::Vector3 localForce, bool overrideVelocity = true);

    // The current behaviour when it is a normal one, else null.
    NormalTraversalBehaviour* normalBehaviour() const;
};

}  // namespace game
