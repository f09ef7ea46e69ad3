#pragma once
// The world-space panel above an enemy: it carries the enemy's health bar, faces the game
// camera after each frame and, at death, shows a splash that names how the enemy died
// (nothing for a regular or melee kill).
#include <memory>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "game/pawns/health/death_type.hpp"

namespace game {

class IOverheadHealthBar;
class Pawn;

class PawnUI : public engine::Component {
  public:
    static constexpr float SPLASH_BACKGROUND_TILT = 60.0f;  // degrees either way

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<IOverheadHealthBar> healthBar;
    engine::Ref<engine::Image> killSplashIcon;
    engine::Ref<engine::Animator> killSplashAnim;
    std::vector<engine::Ref<engine::RectTransform>> killSplashBg;
    engine::AssetRef<engine::Sprite> sniperKillSplashSprite;
    engine::AssetRef<engine::Sprite> legshotKillSplashSprite;
    engine::AssetRef<engine::Sprite> headshotKillSplashSprite;
    engine::AssetRef<engine::Sprite> explosionKillSplashSprite;

    void LateUpdate() override;
    // Binds the health bar to the pawn, hidden until its first damage.
    void SetupHealthBar(Pawn* pawn);
    // The icon of the death type, the background pieces tilted at random and the splash's
    // appear trigger; a regular or melee death shows nothing.
    void ShowSplash(DeathType deathType);

    void Describe(engine::Fields& f) override;
};

}  // namespace game
