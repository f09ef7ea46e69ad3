#include "game/pawns/traversal/ledge_group.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene.hpp"
#include "game/pawns/traversal/ledge_point.hpp"
#include "game/pawns/traversal/player_ledge_system.hpp"
#include "game/pawns/traversal/player_traversal_system.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LEDGE_GROUP_REGISTERED =
    engine::ComponentTypes::Register<LedgeGroup>("LedgeGroup");
}  // namespace

void LedgeGroup::Start() {
    SetupPoints();
    projectedPoints.assign(ledgePoints.size(), engine::Vector3(0.0f));
}

void LedgeGroup::SetupPoints() {
    std::vector<LedgePoint*> points;
    for (const auto& point : ledgePoints) {
        if (!point) return;
        points.push_back(point.get());
    }
    const int count = static_cast<int>(points.size());
    if (count == 0) return;
    if (!GetComponent<engine::Rigidbody>())
        gameObject()->AddComponent<engine::Rigidbody>()->SetKinematic(true);

    LedgePoint* first = points.front();
    first->previousPoint = points.back();
    first->nextPoint = points[count > 1 ? 1 : 0];
    length = 0.0f;
    for (int i = 1; i < count; ++i) {
        LedgePoint* point = points[i];
        point->previousPoint = points[i - 1];
        length +=
            engine::math::Distance(points[i - 1]->transform()->position(), point->transform()->position());
        point->id = i;
        point->position = length;
        point->nextPoint = points[(i + 1) % count];
    }
    if (loop)
        length +=
            engine::math::Distance(points.back()->transform()->position(), first->transform()->position());

    engine::Vector3 low = first->transform()->position();
    engine::Vector3 high = low;
    for (const LedgePoint* point : points) {
        low = glm::min(low, point->transform()->position());
        high = glm::max(high, point->transform()->position());
    }
    engine::SceneObject* holder = gameObject()->scene()->CreateObject(COLLIDER_NAME, transform());
    holder->SetLayer(std::max(0, engine::LayerMask::NameToLayer(COLLIDER_LAYER)));
    holder->transform()->SetPositionAndRotation((low + high) * 0.5f, engine::math::Identity);
    auto* box = holder->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(high - low +
                 engine::Vector3(BOX_GROWTH_HORIZONTAL, BOX_GROWTH_VERTICAL, BOX_GROWTH_HORIZONTAL));
}

void LedgeGroup::Enter(Pawn* pawn) {
    if (PlayerLedgeSystem* ledges = PlayerTraversalSystem::LedgeSystemOf(pawn)) ledges->AddLedgeGroup(this);
}

void LedgeGroup::Exit(Pawn* pawn) {
    if (PlayerLedgeSystem* ledges = PlayerTraversalSystem::LedgeSystemOf(pawn))
        ledges->RemoveLedgeGroup(this);
}

std::tuple<engine::Vector3, engine::Quaternion, LedgePoint*> LedgeGroup::GetPositionAt(
    float position, bool smoothRotation) const {
    const int count = static_cast<int>(ledgePoints.size());
    if (count < 2) {
        LedgePoint* only = count == 1 ? ledgePoints.front().get() : nullptr;
        if (!only) return {engine::Vector3(0.0f), engine::math::Identity, nullptr};
        return {only->transform()->position(), only->transform()->rotation(), only};
    }
    LedgePoint* first = ledgePoints.front().get();
    LedgePoint* last = ledgePoints.back().get();
    LedgePoint* beforeLast = ledgePoints[count - 2].get();
    if (!first || !last || !beforeLast) return {engine::Vector3(0.0f), engine::math::Identity, nullptr};
    if (position <= 0.0f) return {first->transform()->position(), first->transform()->rotation(), first};
    if (position >= length) {
        const engine::Quaternion rotation =
            smoothRotation ? last->transform()->rotation() : beforeLast->transform()->rotation();
        return {last->transform()->position(), rotation, beforeLast};
    }
    for (int i = count - 1; i >= 0; --i) {
        LedgePoint* start = ledgePoints[i].get();
        if (!start || !(start->position < position)) continue;
        LedgePoint* end = start->nextPoint.get();
        if (!end) break;
        const float endPosition = (loop && i == count - 1) ? length : end->position;
        const float f = engine::math::InverseLerp(start->position, endPosition, position);
        const engine::Vector3 point =
            engine::math::Lerp(start->transform()->position(), end->transform()->position(), f);
        const engine::Quaternion rotation =
            smoothRotation ? engine::math::SlerpUnclamped(start->transform()->rotation(),
                                                          end->transform()->rotation(), f)
                           : start->transform()->rotation();
        return {point, rotation, start};
    }
    return {first->transform()->position(), first->transform()->rotation(), nullptr};
}

void LedgeGroup::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("ledgePoints", ledgePoints);
    f("loop", loop);
    f("compatiblePawns", compatiblePawns);
    f("compatibleObjects", compatibleObjects);
}

}  // namespace game
