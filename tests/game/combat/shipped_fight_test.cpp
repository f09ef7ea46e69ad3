// A fight on the shipped game scene: the player of its template with its shipped gear, and
// soldiers of the shipped records spawned in front of it. A tap on a soldier hurts it, and an
// alert melee soldier facing the player hurts the player.
#include <string>

#include "engine/assets/asset_loader.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/ai/enemy_ai.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/pickable_body.hpp"
#include "support/asset_refs.hpp"
#include "support/game/shipped_level_fixture.hpp"
#include "support/must.hpp"

namespace {

using testing_support::Must;

constexpr float CHEST_HEIGHT = 1.2f;

class ShippedFight : public testing_support::ShippedLevelTest {
  protected:
    void SetUp() override {
        ShippedLevelTest::SetUp();
        StartShippedGame(std::nullopt);
        // Any shipped soldier, not only those of the first level's group.
        Must(Must(game::LevelManager::I).currentLevel.get()).currentlyAvailableEnemies.clear();
    }

    // A pawn of the shipped record `distance` ahead of the player, turned towards it.
    game::Pawn& SpawnAhead(const std::string& record, float distance) {
        records_.push_back(Load<game::PawnData>(record));
        engine::SceneObject& holder = Must(Create(record + "Spawner"));
        auto& spawner = Must(holder.AddComponent<game::PawnSpawner>());
        testing_support::SetAsset(spawner.pawnData, records_.back().get());
        const engine::Transform& self = Must(player().transform());
        holder.transform()->SetPosition(self.position() + self.forward() * distance);
        holder.transform()->SetRotation(engine::math::LookRotation(-self.forward()));
        return Must(spawner.SpawnPawn());
    }

    // A person's tap on the point of the world.
    void TapAt(const engine::Vector3& point) {
        const engine::Vector3 screen = Must(engine::Camera::main()).WorldToScreenPoint(point);
        engine_->GetSystem<engine::Input>()
            .UseSource<engine::ScriptedInput>()
            .Press(0, {screen.x, screen.y})
            .Wait(2)
            .Release(0);
    }

    std::vector<std::shared_ptr<game::PawnData>> records_;
};

TEST_F(ShippedFight, ATapOnAnEnemyHurtsIt) {
    struct Case {
        const char* record;
        float distance;  // within the melee range the tap swings the bat
    };
    for (const Case& c :
         {Case{"MeleeSoldier", 8.0f}, Case{"RangedSoldier", 8.0f}, Case{"ObjectThrower", 1.5f}}) {
        SCOPED_TRACE(c.record);
        game::Pawn& enemy = SpawnAhead(c.record, c.distance);
        const game::PawnHealth& health = Must(enemy.health.get());
        Frames(5);
        const float full = health.health;
        TapAt(enemy.transform()->position() + engine::Vector3(0.0f, CHEST_HEIGHT, 0.0f));
        Frames(30);
        EXPECT_LT(health.health, full);
        engine::Destroy(enemy.gameObject());
        Frames(90);  // the pistol's reload after its burst
    }
}

TEST_F(ShippedFight, AnAlertMeleeSoldierFacingThePlayerHurtsIt) {
    game::Pawn& soldier = SpawnAhead("MeleeSoldier", 2.0f);
    Must(soldier.GetComponent<game::EnemyAI>()).Alert(0.0f);
    const game::PawnHealth& health = Must(player().health.get());
    const float full = health.health;
    Frames(240);
    EXPECT_LT(health.health, full);
}

TEST_F(ShippedFight, AnAlertThrowerThrowsAShippedThrowableAtThePlayer) {
    game::Pawn& thrower = SpawnAhead("ObjectThrower", 4.0f);
    const std::shared_ptr<engine::SceneObject> crateTemplate = Load<engine::SceneObject>("ThrowableCrate");
    engine::SceneObject& crate = Must(engine::Instantiate(crateTemplate.get()));
    const engine::Transform& self = Must(player().transform());
    crate.transform()->SetPosition(thrower.transform()->position() + self.right());
    Frames(5);
    Must(thrower.GetComponent<game::EnemyAI>()).Alert(0.0f);
    const game::PawnHealth& health = Must(player().health.get());
    const float full = health.health;
    Frames(300);
    EXPECT_TRUE(Must(crate.GetComponent<game::PickableBody>()).isThrown);
    EXPECT_LT(health.health, full);
}

}  // namespace
