#include "game/levels/encounters/player_finale.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/model/pawn_collider_group.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/player/player.hpp"

namespace game::PlayerFinale {

PawnRig* RigOf(const Player& player) {
    auto* graphics = dynamic_cast<HumanoidGraphics*>(player.graphics.get());
    return graphics && graphics->skin ? graphics->skin->rig.get() : nullptr;
}

void TakeOutOfPlay(Player& player) {
    if (PawnRig* rig = RigOf(player); rig && rig->anim) rig->anim->SetTrigger(AnimHash::RUN_TO_HELI);
    player.SetEnabled(false);
    if (PawnBody* body = player.body.get()) {
        if (body->colliders) body->colliders->SetCollisionMode(PawnColliderGroup::CollisionMode::Disabled);
        if (body->rigidbody) body->rigidbody->SetKinematic(true);
    }
}

engine::Sequence RunTo(engine::Ref<Player> player, engine::Vector3 point, float speed) {
    if (!player) co_return;
    engine::Transform* t = player->transform();
    const engine::Vector3 start = t->position();
    const engine::Vector3 way = point - start;
    const float duration = engine::math::Distance(point, start) / speed;
    if (way.x != 0.0f || way.z != 0.0f) {
        t->SetRotation(engine::math::Euler(0.0f, std::atan2(way.x, way.z) * engine::math::Rad2Deg, 0.0f));
    }
    float progress = 0.0f;
    while (progress < 1.0f) {
        progress = duration > 0.0f ? progress + engine::Time::deltaTime() / duration : 1.0f;
        if (!player) co_return;
        t->SetPosition(start + way * std::min(progress, 1.0f));
        co_yield nullptr;
    }
}

}  // namespace game::PlayerFinale
