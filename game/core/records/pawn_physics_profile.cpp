#include "game/core/records/pawn_physics_profile.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_PHYSICS_PROFILE_REGISTERED =
    engine::RecordTypes::Register<PawnPhysicsProfile>("PawnPhysicsProfile");
}  // namespace

void PawnPhysicsProfile::Values::Describe(engine::Fields& f) {
    f("acceleration", acceleration);
    f("maxSpeed", maxSpeed);
    f("damping", damping);
    f("slopeAngleLimitMin", slopeAngleLimitMin);
    f("slopeAngleLimitMax", slopeAngleLimitMax);
    f("slopedJumpLimit", slopedJumpLimit);
    f("turnSpeed", turnSpeed);
}

void PawnPhysicsProfile::Describe(engine::Fields& f) {
    f("grounded", grounded);
    f("midAir", midAir);
    f("underwater", underwater);
}

}  // namespace game
