// What the autoplay bot taps to attack: of a near target and a far live crate, the near one
// only when it is in play and in sight.
#include "game/flow/autoplay_bot.hpp"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/colliders.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "support/engine_fixture.hpp"

namespace {

constexpr int DEFAULT_LAYER = 0;
const engine::Vector3 EYE{0.0f, 1.6f, 0.0f};

class AutoplayTargetTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* assets = Create("Assets")->AddComponent<game::AssetManager>();
        assets->layers.viewBlockers = engine::LayerMask(1 << DEFAULT_LAYER);
        engine::SceneObject* view = Create("Main Camera");
        view->transform()->SetPosition(EYE);
        camera_ = view->AddComponent<engine::Camera>();
        Create("Player")->AddComponent<game::Player>();
    }

    engine::BoxCollider* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size) {
        engine::SceneObject* object = Create(name);
        object->SetLayer(DEFAULT_LAYER);
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    game::DestructibleObject* Crate(const std::string& name, engine::Vector3 position) {
        return Box(name, position, {1, 1, 1})->gameObject()->AddComponent<game::DestructibleObject>();
    }
    game::Pawn* Enemy(engine::Vector3 position) {
        engine::SceneObject* object = Create("Enemy");
        object->transform()->SetPosition(position);
        object->AddComponent<game::PawnHealth>();
        return object->AddComponent<game::Pawn>();
    }
    engine::Vector2 OnScreen(engine::Vector3 point) const {
        const engine::Vector3 screen = camera_->WorldToScreenPoint(point);
        return {screen.x, screen.y};
    }

    engine::Camera* camera_ = nullptr;
};

enum class Near { Crate, Enemy };
enum class State { InPlay, Destroyed, BreakingAlready, SwitchedOff, Dead, BehindAWall };

struct Case {
    const char* name;
    Near kind;
    State state;
    bool aimedAt;  // else the far crate is
};

class AutoplayTargets : public AutoplayTargetTest, public testing::WithParamInterface<Case> {};

TEST_P(AutoplayTargets, TheNearTargetOnlyWhenInPlayAndInSight) {
    const Case& c = GetParam();
    const engine::Vector3 farPoint{4.0f, 0.5f, 20.0f};
    Crate("Far", farPoint);
    const engine::Vector3 nearPoint{-1.0f, 0.0f, 8.0f};
    engine::Vector3 aim = nearPoint;
    if (c.kind == Near::Crate) {
        game::DestructibleObject* crate = Crate("Near", nearPoint);
        crate->destroyed = c.state == State::Destroyed;
        crate->delayedDestroyed = c.state == State::BreakingAlready;
        crate->SetEnabled(c.state != State::SwitchedOff);
    } else {
        game::Pawn* enemy = Enemy(nearPoint);
        enemy->health->isAlive = c.state != State::Dead;
        aim += engine::Vector3(0.0f, 1.2f, 0.0f);  // its chest
    }
    if (c.state == State::BehindAWall) Box("Wall", {-0.5f, 1.0f, 4.0f}, {2, 3, 0.2f});
    Frames(2);

    game::AutoplayBot bot(*engine_, {});
    const std::optional<engine::Vector2> target = bot.NearestTarget();
    ASSERT_TRUE(target);
    const engine::Vector2 expected = OnScreen(c.aimedAt ? aim : farPoint);
    EXPECT_NEAR(target->x, expected.x, 1.0f);
    EXPECT_NEAR(target->y, expected.y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayTargets,
    testing::Values(Case{"Crate", Near::Crate, State::InPlay, true},
                    Case{"DestroyedCrate", Near::Crate, State::Destroyed, false},
                    Case{"CrateBreakingAlready", Near::Crate, State::BreakingAlready, false},
                    // A chest of a chest game still ahead: its parts wait switched off.
                    Case{"SwitchedOffCrate", Near::Crate, State::SwitchedOff, false},
                    Case{"CrateBehindAWall", Near::Crate, State::BehindAWall, false},
                    Case{"Enemy", Near::Enemy, State::InPlay, true},
                    Case{"DeadEnemy", Near::Enemy, State::Dead, false},
                    Case{"EnemyBehindAWall", Near::Enemy, State::BehindAWall, false}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
