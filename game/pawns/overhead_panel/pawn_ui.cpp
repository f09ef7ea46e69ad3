#include "game/pawns/overhead_panel/pawn_ui.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/overhead_panel/i_overhead_health_bar.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_UI_REGISTERED = engine::ComponentTypes::Register<PawnUI>("PawnUI");
}

void PawnUI::LateUpdate() {
    engine::Canvas* panel = canvas.get();
    engine::Camera* camera = engine::Camera::main();
    if (panel && camera) panel->transform()->SetRotation(camera->transform()->rotation());
}

void PawnUI::SetupHealthBar(Pawn* pawn) {
    if (IOverheadHealthBar* bar = healthBar.get()) bar->Setup(pawn, true);
}

void PawnUI::ShowSplash(DeathType deathType) {
    std::shared_ptr<engine::Sprite> icon;
    switch (deathType) {
        case DeathType::Sniper:
            icon = sniperKillSplashSprite.shared();
            break;
        case DeathType::Legshot:
            icon = legshotKillSplashSprite.shared();
            break;
        case DeathType::Explosive:
            icon = explosionKillSplashSprite.shared();
            break;
        case DeathType::Headshot:
            icon = headshotKillSplashSprite.shared();
            break;
        case DeathType::Regular:
        case DeathType::Melee:
            return;
    }
    if (engine::Image* image = killSplashIcon.get()) image->sprite = icon;
    for (const auto& reference : killSplashBg) {
        if (engine::RectTransform* piece = reference.get()) {
            const float tilt = engine::Random::Range(-SPLASH_BACKGROUND_TILT, SPLASH_BACKGROUND_TILT);
            piece->transform()->SetLocalRotation(engine::math::Euler(0.0f, 0.0f, tilt));
        }
    }
    if (engine::Animator* anim = killSplashAnim.get()) anim->SetTrigger(AnimHash::APPEAR);
}

void PawnUI::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("canvas", canvas);
    f("canvasRect", canvasRect);
    f("healthBar", healthBar);
    f("killSplashIcon", killSplashIcon);
    f("killSplashAnim", killSplashAnim);
    f("killSplashBg", killSplashBg);
    f("sniperKillSplashSprite", sniperKillSplashSprite);
    f("legshotKillSplashSprite", legshotKillSplashSprite);
    f("headshotKillSplashSprite", headshotKillSplashSprite);
    f("explosionKillSplashSprite", explosionKillSplashSprite);
}

}  // namespace game
