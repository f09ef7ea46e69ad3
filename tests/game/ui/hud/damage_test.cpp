/*
 * Checks how the HUD reacts to damage: hit marks and a full-screen vignette pulse for the player,
 * and fill bars for pawns and vehicles. The fixtures build each widget in code under the root from
 * HudTest and assign the component's public fields directly. A test then goes through the game's
 * own calls (TakeDamage, Heal, Setup, the damaged event), steps time with Frames and reads back
 * colours, fill amounts, alphas and animator states. The frame counts assume about 60 frames a
 * second, so 6 frames are 0.1 s.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "game/combat/vehicles/vehicle.hpp"
#include "game/combat/vehicles/vehicle_ui.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/ui/hud/health_bar.hpp"
#include "game/ui/hud/health_bar_world_space.hpp"
#include "game/ui/hud/ui_damage_indicator.hpp"
#include "game/ui/hud/ui_damage_system.hpp"
#include "game/ui/hud/vehicle_health_bar.hpp"
#include "hud_fixture.hpp"

namespace hud_test {

using engine::Vector2;
using engine::Vector3;
using game::DamageType;

class DamageMarksTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::SceneObject* object = Create("Damage", root_->transform());
        // The object stays inactive until every field below is assigned, so whatever the component
        // does on activation finds its holders, templates and vignette in place.
        object->SetActive(false);
        damage_ = object->AddComponent<game::UIDamageSystem>();
        damage_->bulletHoleHolder = Rect("Holes", object->transform());
        damage_->hitStreakHolder = Rect("Streaks", object->transform());
        damage_->bulletHoleTemplate = Mark("Hole", damage_->bulletHoleHolder.get());
        damage_->hitStreakTemplate = Mark("Streak", damage_->hitStreakHolder.get());
        vignette_ = Rect("Vignette", object->transform())->gameObject()->AddComponent<engine::Image>();
        // The alpha of 0.5 is the base that a pulse scales; the tests expect 0.5 times the
        // strength of the pain.
        vignette_->color = engine::Color(1, 0, 0, 0.5f);
        // Starts disabled, so finding it enabled later proves that a hit switched it on.
        vignette_->SetEnabled(false);
        damage_->painVignette = vignette_;
        // A flat curve keeps the alpha constant through the pulse, so a test can compare it
        // exactly at whatever frame it looks.
        damage_->painVignetteCurve = engine::AnimationCurve({{0, 1}, {1, 1}});
        object->SetActive(true);
    }
    game::UIDamageIndicator* Mark(const std::string& name, engine::RectTransform* holder) {
        engine::RectTransform* rect = Rect(name, holder->transform());
        auto* mark = rect->gameObject()->AddComponent<game::UIDamageIndicator>();
        mark->rect = rect;
        mark->image = rect->gameObject()->AddComponent<engine::Image>();
        return mark;
    }
    // The marks placed under a holder, its template left out.
    std::vector<engine::RectTransform*> Marks(engine::RectTransform* holder) const {
        std::vector<engine::RectTransform*> marks;
        for (engine::Transform* child : holder->transform()->children()) {
            // The template sits under the same holder as its copies and is told apart only by
            // being inactive. Were it left active, each count would be one too high.
            if (child->gameObject()->activeSelf())
                marks.push_back(child->gameObject()->GetComponent<engine::RectTransform>());
        }
        return marks;
    }
    // The damage is the same 10 for each hit, so differences in the expected pain come from the
    // kind of hit and not from its size.
    static game::HitParams Hit(DamageType type, Vector3 point, Vector3 force, Vector3 origin) {
        game::HitParams hit;
        hit.type = type;
        hit.point = point;
        hit.force = force;
        hit.origin = origin;
        hit.damage = 10;
        return hit;
    }

    game::UIDamageSystem* damage_ = nullptr;
    engine::Image* vignette_ = nullptr;
};

TEST_F(DamageMarksTest, EachKindOfHitMarksWhereItCameFromAndPulsesItsStrength) {
    struct Case {
        const char* what;
        game::HitParams hit;
        int holes;
        int streaks;
        float side;  // sign of the mark's x on the canvas
        float pain;
    };
    // With the camera at the origin looking along +z, the sign of a mark's world x is its side on
    // the canvas. A force of +4 along x puts the second shot's mark at x = -2, on the left. The
    // blow's origin at x = -3 is on the left too. The explosion leaves no mark and only pulses the
    // vignette.
    const Case cases[] = {
        // A shot travelling left lands in front; its mark sits two units back, to the right.
        {"shot from the right", Hit(DamageType::Projectile, {0, 0, 5}, {-4, 0, 0}, {9, 0, 5}), 1, 0, 1.0f,
         0.8f},
        {"shot from the left", Hit(DamageType::Projectile, {0, 0, 5}, {4, 0, 0}, {-9, 0, 5}), 1, 0, -1.0f,
         0.8f},
        // A blow is marked at its origin.
        {"blow from the left", Hit(DamageType::Melee, {0, 0, 2}, {1, 0, 0}, {-3, 0, 6}), 0, 1, -1.0f, 1.0f},
        {"explosion", Hit(DamageType::Explosion, {0, 0, 5}, {0, 0, 1}, {0, 0, 8}), 0, 0, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        damage_->TakeDamage(c.hit);
        EXPECT_TRUE(vignette_->enabled());
        // A projectile gives 0.5 * 0.8 = 0.4, the other kinds 0.5 * 1 = 0.5.
        EXPECT_FLOAT_EQ(vignette_->color.a, 0.5f * c.pain);
        std::vector<engine::RectTransform*> holes = Marks(damage_->bulletHoleHolder.get());
        std::vector<engine::RectTransform*> streaks = Marks(damage_->hitStreakHolder.get());
        ASSERT_EQ(static_cast<int>(holes.size()), c.holes);
        ASSERT_EQ(static_cast<int>(streaks.size()), c.streaks);
        // At most one list has marks in these cases. For the explosion both are empty, so the loop
        // body is skipped and its side of 0 is not used. Multiplying by the side turns a left-hand
        // x positive, so one comparison checks both directions and a distance of over 10 units
        // from the centre.
        for (engine::RectTransform* mark : holes.empty() ? streaks : holes)
            EXPECT_GT(mark->anchoredPosition().x * c.side, 10.0f);
        // The wait also empties the holders, so the next case counts just its own marks.
        Frames(100);  // marks live at most 1.5 s; the pulse ends after 1 s
        EXPECT_TRUE(Marks(damage_->bulletHoleHolder.get()).empty());
        EXPECT_TRUE(Marks(damage_->hitStreakHolder.get()).empty());
        EXPECT_FALSE(vignette_->enabled());
    }
}

TEST_F(DamageMarksTest, ASecondHitRestartsThePulse) {
    damage_->FullscreenPain(1.0f, 1.0f);
    Frames(48);  // 0.8 s
    damage_->FullscreenPain(1.0f, 0.5f);
    Frames(30);
    // This is 78 frames, 1.3 s, after the first call, when its one-second pulse would be over. The
    // vignette can still be on only because the second call started the time again.
    EXPECT_TRUE(vignette_->enabled());
    // The second call's strength replaces the first one's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(vignette_->color.a, 0.25f);
    // 62 frames after the second call, just past its one second.
    Frames(32);
    EXPECT_FALSE(vignette_->enabled());
}

class HealthBarTest : public HudTest {
  protected:
    game::PawnHealth* MakePawn(const std::string& name) {
        engine::SceneObject* object = Create(name);
        object->SetActive(false);
        object->AddComponent<game::Pawn>();
        auto* health = object->AddComponent<game::PawnHealth>();
        object->SetActive(true);
        // Set after activation, so these values stand whatever the component does when it wakes.
        // With a maximum of 100, a damage of 30 reads as a fill of 0.7.
        health->maxHealth = health->health = 100.0f;
        return health;
    }
    template <class Bar>
    Bar* MakeBar() {
        engine::SceneObject* object = Create("Bar", root_->transform());
        auto* bar = object->AddComponent<Bar>();
        // MakeBar overwrites fill_ and trail_, so Fill() and Trail() read the bar made last.
        fill_ = Rect("Fill", object->transform())->gameObject()->template AddComponent<engine::Image>();
        trail_ = Rect("Trail", object->transform())->gameObject()->template AddComponent<engine::Image>();
        bar->barImage = fill_;
        bar->damageIndicatorImage = trail_;
        return bar;
    }
    static void Damage(game::PawnHealth* health, float amount) {
        game::HitParams hit;
        hit.damage = amount;
        health->TakeDamage(hit, game::DamageLocationType::Body);
    }
    float Fill() const { return fill_->fillAmount(); }
    float Trail() const { return trail_->fillAmount(); }

    engine::Image* fill_ = nullptr;
    engine::Image* trail_ = nullptr;
};

TEST_F(HealthBarTest, TheBarFollowsDamageAndHealingWithATrailingFill) {
    game::PawnHealth* health = MakePawn("Player");
    auto* bar = MakeBar<game::HealthBar>();
    bar->Setup(health->gameObject()->GetComponent<game::Pawn>(), false);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);

    Damage(health, 30);
    EXPECT_FLOAT_EQ(Fill(), 0.7f);
    // The fill drops at once while the trail still shows the health before the hit.
    EXPECT_FLOAT_EQ(Trail(), 1.0f);
    Frames(6);  // 0.1 s: sliding down
    EXPECT_GT(Trail(), 0.7f);
    EXPECT_LT(Trail(), 1.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(Trail(), 0.7f);

    Damage(health, 30);
    Frames(3);
    // Health goes 70 - 30 + 50 = 90. The trail was on its way from 0.7 to 0.4, below the new fill,
    // so it has to jump too.
    health->Heal(50);  // mid-slide: both fills jump up together
    EXPECT_FLOAT_EQ(Fill(), 0.9f);
    EXPECT_FLOAT_EQ(Trail(), 0.9f);
    // Long enough for the interrupted slide to have finished. If it were still running, it would
    // pull the trail back down.
    Frames(20);
    EXPECT_FLOAT_EQ(Trail(), 0.9f);
}

TEST_F(HealthBarTest, BindingAgainFollowsOnlyTheNewPawn) {
    game::PawnHealth* first = MakePawn("First");
    game::PawnHealth* second = MakePawn("Second");
    auto* bar = MakeBar<game::HealthBar>();
    bar->Setup(first->gameObject()->GetComponent<game::Pawn>(), false);
    // Binding the same pawn twice checks that no second subscription is left behind when the bar
    // moves on.
    bar->Setup(first->gameObject()->GetComponent<game::Pawn>(), false);
    bar->Setup(second->gameObject()->GetComponent<game::Pawn>(), false);
    Damage(first, 50);
    // A leftover link to the first pawn would show 0.5 here.
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    Damage(second, 20);
    EXPECT_FLOAT_EQ(Fill(), 0.8f);
}

TEST_F(HealthBarTest, AWorldBarShowsAtTheFirstDamageAndHidesAfterTheKillingTrail) {
    game::PawnHealth* health = MakePawn("Enemy");
    auto* bar = MakeBar<game::HealthBarWorldSpace>();
    bar->anim = bar->gameObject()->template AddComponent<engine::Animator>();
    bar->anim->SetController(TriggerController({"Show", "Hide"}));
    bar->Setup(health->gameObject()->GetComponent<game::Pawn>(), true);
    Frames(2);
    EXPECT_EQ(State(*bar->anim), "Entry");
    EXPECT_FALSE(bar->anim->GetBool(engine::StringToHash("Visible")));

    Damage(health, 40);
    Frames(2);
    EXPECT_TRUE(bar->visible);
    EXPECT_EQ(State(*bar->anim), "Show");

    // 80 from the remaining 60 kills the pawn.
    Damage(health, 80);
    EXPECT_TRUE(bar->visible);  // the trail runs first
    Frames(14);
    EXPECT_FALSE(bar->visible);
    EXPECT_EQ(State(*bar->anim), "Hide");
}

TEST_F(HealthBarTest, AVehicleBarRedrawsOnlyAtTheDamagedEventShowsThenHidesAfterTheKillingTrail) {
    engine::SceneObject* heli = Create("Heli");
    heli->SetActive(false);
    auto* vehicle = heli->AddComponent<game::Vehicle>();
    heli->SetActive(true);
    auto* bar = MakeBar<game::VehicleHealthBar>();
    bar->animateVisibility = true;
    bar->anim = bar->gameObject()->template AddComponent<engine::Animator>();
    bar->anim->SetController(TriggerController({"Show", "Hide"}));
    bar->Setup(vehicle, false);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_FALSE(bar->visible) << "hidden at full health";

    // Writing the field directly raises no event, which separates the stored health from the
    // redraw.
    vehicle->health = 40.0f;
    Frames(2);
    EXPECT_FLOAT_EQ(Fill(), 1.0f) << "the health alone redraws nothing";
    vehicle->events.damaged->Invoke();
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    EXPECT_TRUE(bar->visible);
    Frames(14);
    EXPECT_FLOAT_EQ(Trail(), 0.4f);
    EXPECT_TRUE(bar->visible) << "alive";

    // Health below zero counts as dead, so the bar hides once its trail has run out.
    vehicle->health = -10.0f;
    vehicle->events.damaged->Invoke();
    EXPECT_TRUE(bar->visible);
    Frames(14);
    EXPECT_FALSE(bar->visible);
    EXPECT_EQ(State(*bar->anim), "Hide");
}

// The vehicle's canvas reaches the bar only as its IVehicleHealthBar.
TEST_F(HealthBarTest, AVehicleCanvasBindsShowsAndHidesItsBar) {
    engine::SceneObject* heli = Create("Heli");
    auto* vehicle = heli->AddComponent<game::Vehicle>();
    auto* bar = MakeBar<game::VehicleHealthBar>();
    engine::CanvasGroup* group = bar->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    bar->canvasGroup = group;
    auto* canvas = heli->AddComponent<game::VehicleUI>();
    canvas->healthBar = bar;

    // Set before binding, so the first draw must already show 0.4 without a damaged event.
    vehicle->health = 40.0f;
    canvas->SetupHealthBar(*vehicle);
    EXPECT_EQ(bar->vehicle.get(), vehicle);
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    canvas->ShowHealthBar();
    Frames(12);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    canvas->HideHealthBar();
    Frames(12);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

}  // namespace hud_test
