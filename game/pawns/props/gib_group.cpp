#include "game/pawns/props/gib_group.hpp"

#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GIB_GROUP_REGISTERED = engine::ComponentTypes::Register<GibGroup>("GibGroup");
}

void GibGroup::GibDissolveData::Describe(engine::Fields& f) {
    f("delay", delay);
    f("duration", duration);
}

void GibGroup::GibForceData::Describe(engine::Fields& f) {
    f("enabled", enabled);
    f("worldSpaceForceDirection", worldSpaceForceDirection);
    f("worldSpaceForcePower", worldSpaceForcePower);
    f("sphericalForce", sphericalForce);
    f("hemiSphericalForce", hemiSphericalForce);
}

void GibGroup::GibParentingData::Describe(engine::Fields& f) {
    f("changeParents", changeParents);
    f("parentTransform", parentTransform);
    f("parentOfSpecified", parentOfSpecified);
    f("scaleAdjustment", scaleAdjustment);
}

void GibGroup::FindGibs() {
    gibs.clear();
    for (Gib* gib : gameObject()->GetComponentsInChildren<Gib>(true)) gibs.emplace_back(gib);
}

void GibGroup::Awake() {
    if (gibifyOn == ExecuteOnType::Awake) Gibify();
}

void GibGroup::Start() {
    if (gibifyOn == ExecuteOnType::Start) Gibify();
}

void GibGroup::Reparent(Gib& gib) const {
    engine::Transform* parent = parenting.parentTransform.get();
    if (parent && parenting.parentOfSpecified) parent = parent->parent();
    engine::Transform* piece = gib.transform();
    piece->SetParent(parent, true);
    const engine::Vector3 scale = piece->localScale();
    switch (parenting.scaleAdjustment) {
        case GibParentingData::ScaleAdjustmentType::AverageFromAxes:
            piece->SetLocalScale(engine::Vector3((scale.x + scale.y + scale.z) / 3.0f));
            break;
        case GibParentingData::ScaleAdjustmentType::Normalized:
            if (engine::math::Magnitude(scale) > 0.0f) piece->SetLocalScale(engine::math::Normalize(scale));
            break;
        case GibParentingData::ScaleAdjustmentType::None:
            break;
    }
    if (engine::Rigidbody* body = gib.body.get()) body->SetKinematic(false);
}

void GibGroup::Gibify() {
    if (parenting.changeParents) {
        for (const auto& gib : gibs) {
            if (Gib* piece = gib.get()) Reparent(*piece);
        }
    }
    for (const auto& gib : gibs) {
        Gib* piece = gib.get();
        if (!piece) continue;
        piece->Dissolve(dissolve.delay.GetRandom(), dissolve.duration.GetRandom());
        if (engine::Rigidbody* body = piece->body.get()) body->SetInterpolate(true);
    }
    if (!forces.enabled) return;
    for (const auto& gib : gibs) {
        engine::Rigidbody* body = gib ? gib->body.get() : nullptr;
        if (!body) continue;
        engine::Vector3 spread = engine::Random::onUnitSphere();
        const float power = forces.worldSpaceForcePower.GetRandom();
        const float spherical = forces.sphericalForce.GetRandom();
        if (forces.hemiSphericalForce) spread.y = std::abs(spread.y);
        const engine::Vector3 impulse = forces.worldSpaceForceDirection * power + spread * spherical;
        body->AddForce(impulse, engine::ForceMode::Impulse);
        const float spin = engine::Random::Range(-SPIN_RANGE, SPIN_RANGE);
        body->AddTorque(SPIN_SHARE * engine::Vector3(impulse.z, spin, impulse.x), engine::ForceMode::Impulse);
    }
}

void GibGroup::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("gibifyOn", gibifyOn);
    f("gibs", gibs);
    f("dissolve", dissolve);
    f("forces", forces);
    f("parenting", parenting);
}

}  // namespace game
