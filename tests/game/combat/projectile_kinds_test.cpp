/*
 * Drives each kind of projectile through a real gun shot in a small physics scene and checks how
 * it ends: by a line that fades, by damage, by remains stuck in what it hit, or by remains that
 * fly back to the shooter. A test first builds a projectile template and, where needed, a remains
 * template, then the shooter, then walls or bodies, and only then calls Shoot. After that it moves
 * time by hand, with Steps for physics and Frames for what runs per frame, such as fading, the way
 * back and the reload. The step and frame counts are chosen to land inside or just past one phase,
 * so changing a speed, distance or duration can shift a check into the wrong phase.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "combat_fixture.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/gear/returning_harpoon_data.hpp"
#include "game/combat/projectiles/arrow_projectile.hpp"
#include "game/combat/projectiles/dead_harpoon_projectile.hpp"
#include "game/combat/projectiles/dead_projectile.hpp"
#include "game/combat/projectiles/harpoon_projectile.hpp"
#include "game/combat/projectiles/hitscan_projectile.hpp"
#include "game/combat/projectiles/rigidbody_projectile.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/surface.hpp"

namespace combat_test {
namespace {

// Adds builders for templates and surfaces to the shared combat fixture. GoogleTest makes a new
// fixture per test, not per loop pass, so tests that loop over cases must clear up after each pass
// themselves.
class ProjectileKindTest : public CombatTest {
  protected:
    // A projectile template under the inactive holder, fired by the gun's record.
    template <class T>
    T* ProjectileTemplate(const std::string& name) {
        engine::SceneObject* object = Create(name, templates_->transform());
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // Kinematic and without gravity, so physics does not move the body by itself; a kind that
        // needs real physics has to switch this off on the returned template.
        body->SetKinematic(true);
        T* projectile = object->AddComponent<T>();
        // Far beyond the walls and targets, which stand at most 8 m away, so a shot ends at its
        // hit and not by its range.
        projectile->maxTravelDistance = 100.0f;
        // Each call replaces the prefab in the shared record, so a loop that builds a new template
        // per pass fires the latest one.
        SetAsset(projectileData_->projectilePrefab, object);
        return projectile;
    }

    // Builds what a shot leaves behind at its hit. Unlike ProjectileTemplate it is not hooked up
    // here: the caller stores the returned object in the shot's hitObjectPrefab.
    template <class T>
    engine::SceneObject* RemainsTemplate(const std::string& name) {
        engine::SceneObject* object = Create(name, templates_->transform());
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetKinematic(true);
        T* remains = object->AddComponent<T>();
        remains->rigidbody = body;
        // The check is made at compile time, so the assignment is dropped for types outside the
        // DeadReturningProjectile family, which need not have this member.
        if constexpr (std::is_base_of_v<game::DeadReturningProjectile, T>) remains->rb = body;
        return object;
    }

    // A wall that stops shots with a surface, so that remains have a target to stick in.
    engine::BoxCollider* SurfaceWall(engine::Vector3 position) {
        engine::BoxCollider* wall = Wall(position);
        wall->gameObject()->AddComponent<game::Surface>();
        return wall;
    }

    // The live copies (templates sit under an inactive holder).
    template <class T>
    std::vector<T*> Live() const {
        return engine_->FindObjectsOfType<T>();
    }
};

TEST_F(ProjectileKindTest, AHitscanLineEndsAtItsHitOrFifteenMetresAheadThenFades) {
    auto* shot = ProjectileTemplate<game::HitscanProjectile>("Hitscan");
    shot->lineRenderer = shot->gameObject()->AddComponent<engine::LineRenderer>();
    MakeShooter();
    SurfaceWall({0, 1, 4});  // its face at 3.9 m
    struct Case {
        engine::Vector3 target;
        float lineLength;
    };
    // The first target lies behind the shooter, where nothing stands, so the line gets its full
    // length. The second lies at 40 m beyond the wall, so the line is cut at the wall's face, 3.9
    // m away.
    for (const Case& c :
         {Case{{0, 1, -40}, game::HitscanProjectile::MAX_RAY_DISTANCE}, Case{{0, 1, 40}, 3.9f}}) {
        gun_->Shoot(c.target, nullptr, false);
        // No step or frame has run since the shot, yet no projectile counts as live. The object
        // itself is still found below, because it stays to show the line.
        EXPECT_EQ(LiveProjectiles(), 0u) << "resolved at set-up";
        const std::vector<game::HitscanProjectile*> shots = Live<game::HitscanProjectile>();
        ASSERT_EQ(shots.size(), 1u);
        const engine::LineRenderer* line = shots[0]->lineRenderer.get();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->positionCount(), 2);
        EXPECT_NEAR(engine::math::Distance(line->GetPosition(0), line->GetPosition(1)), c.lineLength, 0.01f);
        // Twelve frames make 0.2 s, so this is 0.1 s, halfway. The line must be gone by the end of
        // the pass, or the next case would find two shots.
        Frames(6);
        EXPECT_EQ(Live<game::HitscanProjectile>().size(), 1u) << "still fading";
        Frames(6);  // 0.2 s in all
        EXPECT_TRUE(Live<game::HitscanProjectile>().empty());
    }
}

TEST_F(ProjectileKindTest, ARigidBodyShotHitsWhatItTouches) {
    auto* shot = ProjectileTemplate<game::RigidbodyProjectile>("Ball");
    shot->body = shot->gameObject()->GetComponent<engine::Rigidbody>();
    // Undoes the kinematic setting of the template so that physics carries the ball and reports
    // its contact; gravity stays off, so it flies straight at the target.
    shot->body->SetKinematic(false);
    auto* sphere = shot->gameObject()->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.05f);
    shot->collider = sphere;
    MakeShooter();
    Target target = MakeTarget("Target", {0, 0, 5});
    gun_->Shoot({0, 1, 5}, nullptr, false);
    Steps(20);
    EXPECT_FLOAT_EQ(target.health->health, 90.0f);
    EXPECT_EQ(LiveProjectiles(), 0u);
}

TEST_F(ProjectileKindTest, AnArrowFallsAlongItsArcAndSticksWhereItStopsUntilItFallsLoose) {
    auto* arrow = ProjectileTemplate<game::ArrowProjectile>("Arrow");
    SetAsset(arrow->hitObjectPrefab, RemainsTemplate<game::DeadProjectile>("StuckArrow"));
    MakeShooter();
    engine::BoxCollider* wall = SurfaceWall({0, 1, 8});
    gun_->Shoot({0, 1, 40}, nullptr, false);
    // Fetched while the arrow is in flight, since the checks after the impact read killed from
    // this same object.
    game::Projectile* flying = FirstProjectile();
    ASSERT_NE(flying, nullptr);
    Steps(4);
    const float dt = engine::Time::fixedDeltaTime();
    // Four steps at 50 m/s. With a step of 0.02 s, for example, that would be 4 m, still short of
    // the wall at 8 m.
    EXPECT_FLOAT_EQ(flying->travelledDistance, 4 * 50.0f * dt) << "the fall does not count toward the range";
    EXPECT_LT(flying->transform()->position().y, 1.0f);
    EXPECT_LT(flying->transform()->forward().y, 0.0f) << "it points along its arc";
    Steps(10);
    EXPECT_TRUE(flying->killed);
    std::vector<game::DeadProjectile*> remains = Live<game::DeadProjectile>();
    ASSERT_EQ(remains.size(), 1u);
    EXPECT_EQ(remains[0]->transform()->parent(), wall->transform());
    const engine::Rigidbody* stuck = remains[0]->rigidbody.get();
    ASSERT_NE(stuck, nullptr);
    EXPECT_TRUE(stuck->isKinematic());
    // At 60 frames a second this is about 5.1 s after the impact; the next 300 bring it to about
    // 10.1 s.
    Frames(305);  // past TIME_TO_FALL
    EXPECT_FALSE(stuck->isKinematic());
    Frames(300);  // past TIME_TO_DIE
    EXPECT_TRUE(Live<game::DeadProjectile>().empty()) << "parked in the trash";
}

TEST_F(ProjectileKindTest, AnArrowInALivingBodySeatsOnItsBoneWithoutPinningIt) {
    auto* arrow = ProjectileTemplate<game::ArrowProjectile>("Arrow");
    SetAsset(arrow->hitObjectPrefab, RemainsTemplate<game::DeadProjectile>("StuckArrow"));
    MakeShooter();
    Body body = MakeBody("Soldier", {0, 0, 6});
    gun_->Shoot({0, 1, 6}, nullptr, false);
    game::Projectile* flying = FirstProjectile();
    Steps(10);
    EXPECT_FLOAT_EQ(body.health->health, 90.0f);
    // The cast gives null both for a missing shot and for one of another type, so the one
    // assertion below covers both.
    auto* shot = dynamic_cast<game::ArrowProjectile*>(flying);
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->pinnedBodyRig);
    std::vector<game::DeadProjectile*> remains = Live<game::DeadProjectile>();
    ASSERT_EQ(remains.size(), 1u);
    EXPECT_EQ(remains[0]->transform()->parent(), body.chest->transform());
}

// The player's returning shot keeps the combat locked until its remains are back and the
// gun's reload is over; an enemy's locks nothing.
TEST_F(ProjectileKindTest, AReturningShotLocksThePlayerUntilItsRemainsAreBack) {
    for (const game::PawnType type : {game::PawnType::Player, game::PawnType::Enemy}) {
        SCOPED_TRACE(type == game::PawnType::Player ? "player" : "enemy");
        auto* shot = ProjectileTemplate<game::ReturningProjectile>("Harpoon");
        SetAsset(shot->hitObjectPrefab, RemainsTemplate<game::DeadReturningProjectile>("Returning"));
        MakeShooter(type);
        // The wall is made again at the same place in each pass, so the shot stops at the same
        // distance for both shooters.
        SurfaceWall({0, 1, 6});
        gun_->Shoot({0, 1, 40}, nullptr, false);
        const bool player = type == game::PawnType::Player;
        EXPECT_EQ(CombatLocked(), player);
        Steps(10);
        EXPECT_EQ(LiveProjectiles(), 0u);
        ASSERT_EQ(Live<game::DeadReturningProjectile>().size(), 1u) << "remains where it stopped";
        EXPECT_EQ(CombatLocked(), player) << "the remains are on their way back";
        // The way back takes 6 / 40 = 0.15 s and 15 frames last 0.25 s, so the remains are home
        // while the reload still runs.
        Frames(15);  // 6 m at 40 m/s
        EXPECT_TRUE(Live<game::DeadReturningProjectile>().empty()) << "back at the muzzle";
        EXPECT_EQ(CombatLocked(), player) << "the reload runs";
        Frames(20);
        EXPECT_FALSE(CombatLocked());
        // Ends the pass by hand, so that the next MakeShooter does not meet the shooter of this
        // one.
        game::Player::I = nullptr;
        shooter_->gameObject()->SetActive(false);
    }
}

// However the shot is cut short, by the gun leaving the hands at any moment of its way or by
// the shot going before its end, the shooter's combat is not held for good.
TEST_F(ProjectileKindTest, AReturningShotCutShortFreesThePlayer) {
    struct Case {
        const char* what;
        int steps;     // physics steps after the shot
        int frames;    // then frames
        bool gunGoes;  // else the shot in flight is destroyed
    };
    // The counts follow the timing of the test above: after 2 steps the shot is still flying,
    // after 10 it has become remains, and 15 frames later those are back and only the reload holds
    // the lock.
    const Case cases[] = {
        {"the gun goes while the shot flies", 2, 0, true},
        {"the gun goes while the remains fly back", 10, 2, true},
        {"the gun goes during the reload", 10, 15, true},
        {"the shot goes in flight", 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* shot = ProjectileTemplate<game::ReturningProjectile>("Harpoon");
        SetAsset(shot->hitObjectPrefab, RemainsTemplate<game::DeadReturningProjectile>("Returning"));
        MakeShooter(game::PawnType::Player);
        SurfaceWall({0, 1, 6});
        gun_->Shoot({0, 1, 40}, nullptr, false);
        Steps(c.steps);
        Frames(c.frames);
        // Without a lock at this point the final check would pass without proving that anything
        // was released.
        ASSERT_TRUE(CombatLocked());
        if (c.gunGoes) {
            engine::Destroy(gun_->gameObject());
        } else {
            ASSERT_NE(FirstProjectile(), nullptr);
            engine::Destroy(FirstProjectile()->gameObject());
        }
        // Gives the destruction time to take effect before the lock and the leftovers are checked.
        Steps(2);
        EXPECT_FALSE(CombatLocked());
        EXPECT_EQ(LiveProjectiles(), 0u);
        EXPECT_TRUE(Live<game::DeadReturningProjectile>().empty()) << "no remains wait for a gun";
        game::Player::I = nullptr;
        shooter_->gameObject()->SetActive(false);
    }
}

// A piercing returning shot impales a humanoid: it dies at once and its chest is dragged
// back with the remains; without a bone to seat the remains on, the body falls and the
// shooter is free at once.
TEST_F(ProjectileKindTest, AnImpalingShotDragsTheBodyOrLetsGoWhenNoRemainsSeat) {
    // Set once on the shared record, so it holds for both passes.
    projectileData_->penetrateThroughPawns = true;
    for (const bool bone : {true, false}) {
        SCOPED_TRACE(bone ? "a bone" : "no bone");
        auto* shot = ProjectileTemplate<game::ReturningProjectile>("Harpoon");
        SetAsset(shot->hitObjectPrefab, RemainsTemplate<game::DeadReturningProjectile>("Returning"));
        MakeShooter(game::PawnType::Player);
        Body body = MakeBody(bone ? "Seated" : "Boneless", {0, 0, 6}, bone);
        gun_->Shoot({0, 1, 6}, nullptr, false);
        Steps(8);
        EXPECT_LE(body.health->health, 0.0f) << "the impaling hit kills";
        const std::vector<game::DeadReturningProjectile*> remains = Live<game::DeadReturningProjectile>();
        if (bone) {
            ASSERT_EQ(remains.size(), 1u);
            // The remains hold the chest's own rigidbody, which turns kinematic while it is
            // dragged, so that it follows them and not the physics.
            EXPECT_EQ(remains[0]->pinnedRigidbody.get(), body.chest);
            EXPECT_TRUE(body.chest->isKinematic()) << "dragged";
            EXPECT_TRUE(CombatLocked());
            Frames(60);
            EXPECT_FALSE(body.chest->isKinematic()) << "let go near the gun";
        } else {
            EXPECT_TRUE(remains.empty());
            EXPECT_FALSE(body.chest->isKinematic());
        }
        // With a bone this comes 90 frames after the hit steps, without one only 30, as there is
        // no way back to wait for.
        Frames(30);
        EXPECT_FALSE(CombatLocked());
        game::Player::I = nullptr;
        shooter_->gameObject()->SetActive(false);
    }
}

TEST_F(ProjectileKindTest, AHarpoonDrawsItsRopeWhileOutAndPutsItBackOnReturn) {
    auto* shot = ProjectileTemplate<game::HarpoonProjectile>("Harpoon");
    SetAsset(shot->hitObjectPrefab, RemainsTemplate<game::DeadHarpoonProjectile>("Returning"));
    MakeShooter(game::PawnType::Player);
    auto* rope = gun_->gameObject()->AddComponent<game::ReturningHarpoonData>();
    auto* line = gun_->gameObject()->AddComponent<engine::LineRenderer>();
    engine::SceneObject* ropeObject = Create("Rope", gun_->transform());
    ASSERT_TRUE(rope && line && ropeObject);
    // Starts hidden, so the line can only be seen enabled later if the shot switched it on.
    line->SetEnabled(false);
    rope->lineStartPoint = gun_->projectilePoint;
    rope->lineRenderer = line;
    rope->ropeClothObject = ropeObject;
    gun_->harpoonData = rope;
    SurfaceWall({0, 1, 6});
    gun_->Shoot({0, 1, 40}, nullptr, false);
    game::Projectile* flying = FirstProjectile();
    ASSERT_NE(flying, nullptr);
    Steps(2);
    EXPECT_TRUE(line->enabled());
    EXPECT_FALSE(ropeObject->activeSelf());
    // Exactly one of the line and the rope object shows at a time. While the harpoon is out, the
    // line runs from the muzzle to the shot's current position, so its end must be refreshed as
    // the shot moves.
    EXPECT_EQ(line->GetPosition(0), gun_->projectilePoint->position());
    EXPECT_EQ(line->GetPosition(1), flying->transform()->position());
    Steps(8);
    EXPECT_TRUE(line->enabled()) << "the remains fly back on the rope";
    // Half a second, well over the 0.15 s that 6 m take at 40 m/s.
    Frames(30);
    EXPECT_TRUE(ropeObject->activeSelf());
    EXPECT_FALSE(line->enabled());
}

}  // namespace
}  // namespace combat_test
