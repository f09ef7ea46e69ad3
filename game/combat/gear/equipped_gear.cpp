#include "game/combat/gear/equipped_gear.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered = engine::ComponentTypes::Register<EquippedGear>("EquippedGear");
}

void EquippedGear::Setup(Pawn* owner, GearData* data) {
    ownerPawn = owner;
    gearData = data;
    if (rigidbody) rigidbody->SetKinematic(true);
}

void EquippedGear::Detatch() {
    transform()->SetParent(nullptr, true);
    if (!rigidbody) return;
    rigidbody->SetKinematic(false);
    rigidbody->SetVelocity(engine::Vector3(0.0f, DROP_THROW_SPEED, 0.0f));
    rigidbody->SetAngularVelocity(engine::Vector3(engine::Random::Range(-DROP_SPIN, DROP_SPIN),
                                                  engine::Random::Range(-DROP_SPIN, DROP_SPIN),
                                                  engine::Random::Range(-DROP_SPIN, DROP_SPIN)));
}

engine::Vector3 EquippedGear::GetCenterOffset() const {
    const engine::Transform* center = centerPoint.get();
    return center ? -center->localPosition() : engine::Vector3(0.0f);
}

void EquippedGear::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("rigidbody", rigidbody);
    f("centerPoint", centerPoint);
}

}  // namespace game
