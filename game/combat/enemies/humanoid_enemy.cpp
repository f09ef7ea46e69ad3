#include "game/combat/enemies/humanoid_enemy.hpp"

#include "engine/content/component_types.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"
#include "game/pawns/overhead_panel/pawn_ui.hpp"
#include "game/pawns/physics/humanoid_body.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HUMANOID_ENEMY_REGISTERED =
    engine::ComponentTypes::Register<HumanoidEnemy>("HumanoidEnemy");
}

void HumanoidEnemy::Awake() {
    Enemy::Awake();
    humanoidBody = GetComponent<HumanoidBody>();
    humanoidGraphics = GetComponent<HumanoidGraphics>();
    if (PawnRotator* turn = rotator.get())
        turn->SnapDirection(engine::math::EulerAngles(transform()->rotation()).y);
    if (HumanoidGraphics* look = humanoidGraphics.get())
        look->onSkinSetEvent.Add(this, &HumanoidEnemy::OnSkinSet);
}

void HumanoidEnemy::OnSkinSet(PawnSkin* skin) {
    PawnUI* bar = ui.get();
    if (bar && skin) bar->transform()->SetParent(skin->transform());
}

}  // namespace game
