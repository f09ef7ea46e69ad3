/*
 * Moves the pet toward an assigned point a limited step per frame. Mind the two names that differ
 * only in case: FollowPoint is the switch, followPoint the target.
 */
#include "game/levels/cutscenes/pet.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PET_REGISTERED = engine::ComponentTypes::Register<Pet>("Pet");
}  // namespace

void Pet::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("graphics", graphics);
    f("settings", settings);
    f("FollowPoint", FollowPoint);
}

void Pet::AssignFollowPoint(engine::Transform* move, engine::Transform* rotate) {
    followPoint = move;
    rotatePoint = rotate ? rotate : move;
    canFollowPoint = true;
}

// FollowPoint keeps its value, so a pet that was following starts again as soon as a new point is
// assigned.
void Pet::RemoveFollowPoint() {
    canFollowPoint = false;
    followPoint = nullptr;
    rotatePoint = nullptr;
}

void Pet::MoveToTransform() {
    if (!canFollowPoint || !FollowPoint) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (followPoint) {
        t->SetPosition(
            engine::math::MoveTowards(t->position(), followPoint->position(), settings.moveSpeed * dt));
    }
    if (rotatePoint) {
        // Each step is capped by speed times frame time: with the defaults, a 0.02 s frame allows
        // 1.4 units and 2.8 degrees.
        t->SetRotation(
            engine::math::RotateTowards(t->rotation(), rotatePoint->rotation(), settings.rotateSpeed * dt));
    }
}

}  // namespace game
