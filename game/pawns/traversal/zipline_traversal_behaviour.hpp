#pragma once
// Riding a zipline: a 0.3 s hop up to 2.5 below the rope point nearest the camera, a ride
// along the rope after each physics step whose speed grows downhill between 8 and the top
// speed (14 times the speed modifiers' factors), and at the rope's end a push along the rope
// with a speed boost that fades over 1.25 s. The ride ends with this behaviour; the boost
// fade runs on the traversal system, since the ride's end replaces the behaviour.
//
// The player's ride is the first-person view's zipline look: set up, it turns the view to the
// rope, which the view then reads from the player's camera target record; its end goes back
// to normal traversal, whose set-up picks the view's look again. The screen's speed lines follow the
// player's riding speed and go at the ride's end.
//
// Nothing of a ride outlasts it: its grab-point object is destroyed at the end, and the
// listener that frees the player's movement after the fall removes itself on landing.
#include <cstdint>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/speed_modifier.hpp"
#include "game/pawns/traversal/traversal_behaviour.hpp"

namespace game {

class Zipline;
class PawnPhysics;

class ZiplineTraversalBehaviour final : public TraversalBehaviour {
  public:
    static constexpr float HEIGHT_OFFSET = -2.5f;
    static constexpr float ACCELERATION = 1.0f;
    static constexpr float MIN_SPEED = 8.0f;
    static constexpr float MAX_SPEED = 14.0f;
    static constexpr float INITIAL_SPEED = 8.0f;
    static constexpr float HOP_DURATION = 0.3f;
    static constexpr float HOP_HEIGHT = 0.25f;
    static constexpr float IK_BLEND_TIME = 0.5f;
    static constexpr float EXIT_PUSH_FACTOR = 10.0f;
    static constexpr float EXIT_BOOST_DURATION = 1.25f;
    static constexpr float EXIT_BOOST_MAX_SPEED_MULT = 1.25f;
    static constexpr float EXIT_BOOST_DAMPING = -8.0f;

    engine::Ref<Zipline> zipline;
    float railDistPosition = 0.0f;  // distance along the rope's path
    float speed = 0.0f;
    engine::Ref<engine::Transform> railGrabPoint;

    // The base set-up; for the player, the view's zipline look.
    void Setup(PawnTraversalSystem* system) override;
    void GrabZipline(Zipline* rope);

    // The speed after one physics step of dt on a stretch whose direction has this vertical
    // part: the modifiers' damping taken off, downhill acceleration below the top speed,
    // then at most the top speed and never below MIN_SPEED, also when modifiers push the
    // top speed under it.
    static float RideSpeed(float speed, float slope, const std::vector<SpeedModifier>& modifiers, float dt);

  private:
    engine::Sequence GrabZiplineSequence();
    static engine::Sequence ExitBoostSequence(engine::Ref<PawnPhysics> physics, std::uint64_t modifierKey);
};

}  // namespace game
