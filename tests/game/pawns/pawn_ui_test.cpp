#include <memory>

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/overhead_panel/pawn_ui.hpp"
#include "game/ui/hud/health_bar_world_space.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

using game::DeathType;

class PawnUITest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        engine::SceneObject* panel = Create("Panel");
        ui_ = panel->AddComponent<game::PawnUI>();
        ui_->canvas = panel->AddComponent<engine::Canvas>();
        // A panel over a pawn's head, as the shipped templates author it.
        ui_->canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
        icon_ = Create("Icon", panel->transform())->AddComponent<engine::Image>();
        ui_->killSplashIcon = icon_;
        piece_ = Create("Piece", panel->transform())->AddComponent<engine::RectTransform>();
        ui_->killSplashBg.emplace_back(piece_);
        SetAsset(ui_->headshotKillSplashSprite, &headshot_);
        SetAsset(ui_->sniperKillSplashSprite, &sniper_);
    }

    game::PawnUI* ui_ = nullptr;
    engine::Image* icon_ = nullptr;
    engine::RectTransform* piece_ = nullptr;
    engine::Sprite headshot_;
    engine::Sprite sniper_;
};

TEST_F(PawnUITest, TheSplashNamesTheDeathAndARegularOrMeleeKillShowsNothing) {
    for (DeathType quiet : {DeathType::Regular, DeathType::Melee}) {
        ui_->ShowSplash(quiet);
        EXPECT_EQ(icon_->sprite, nullptr);
        EXPECT_EQ(piece_->transform()->localRotation(), engine::math::Identity);
    }
    ui_->ShowSplash(DeathType::Headshot);
    EXPECT_EQ(icon_->sprite.get(), &headshot_);
    const float tilt = piece_->transform()->localEulerAngles().z;
    EXPECT_TRUE(tilt <= game::PawnUI::SPLASH_BACKGROUND_TILT + 1e-3f ||
                tilt >= 360.0f - game::PawnUI::SPLASH_BACKGROUND_TILT - 1e-3f);
    ui_->ShowSplash(DeathType::Sniper);
    EXPECT_EQ(icon_->sprite.get(), &sniper_);
}

TEST_F(PawnUITest, ThePanelBindsItsWorldSpaceBarToThePawnHiddenUntilTheFirstDamage) {
    Humanoid enemy = MakeHumanoid("Enemy", {0, 0, 0});
    auto* bar = Create("HealthBar", ui_->transform())->AddComponent<game::HealthBarWorldSpace>();
    ui_->healthBar = bar;
    ui_->SetupHealthBar(enemy.pawn);
    EXPECT_EQ(bar->pawnHealth.get(), enemy.health);
    EXPECT_TRUE(bar->animateVisibility);
    EXPECT_FALSE(bar->visible);
}

TEST_F(PawnUITest, ThePanelFacesTheCamera) {
    auto* camera = Create("Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetRotation(engine::math::Euler(10, 135, 0));
    Frames(1);
    EXPECT_NEAR(
        engine::math::Distance(engine::math::Rotate(ui_->transform()->rotation(), engine::math::Forward),
                               engine::math::Rotate(camera->transform()->rotation(), engine::math::Forward)),
        0.0f, 1e-4f);
}

}  // namespace
}  // namespace pawns_test
