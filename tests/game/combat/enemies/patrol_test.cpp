// Patrol: the walk along a path's nodes with its pauses, a path that offers nothing to walk
// to, and the detector's sight of the player during play.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemy_fixture.hpp"
#include "game/combat/ai/behaviours/ai_patrol_behaviour.hpp"
#include "game/combat/ai/patrol/patrol_path.hpp"
#include "game/combat/ai/patrol/pawn_path_node.hpp"
#include "support/must.hpp"

namespace enemies_test {
namespace {

using testing_support::Must;

class Patrol : public EnemyTest {
  protected:
    // A path of nodes at the points, linked at creation.
    game::PatrolPath& MakePath(const std::vector<engine::Vector3>& points,
                               game::PatrolPath::PathPlaybackType playback, float pause) {
        engine::SceneObject* root = Create("Path");
        root->SetActive(false);
        auto* path = root->AddComponent<game::PatrolPath>();
        path->playback = playback;
        for (size_t i = 0; i < points.size(); ++i) {
            engine::SceneObject* node = Create("Node" + std::to_string(i), root->transform());
            node->transform()->SetPosition(points[i]);
            auto* pathNode = node->AddComponent<game::PawnPathNode>();
            pathNode->pauseDuration = pause;
            path->nodes.emplace_back(pathNode);
        }
        root->SetActive(true);
        return *path;
    }

    game::Enemy& SpawnOn(game::PatrolPath& path, engine::Vector3 position) {
        game::PawnSpawner& spawner = MakeSpawner("MeleeSoldier", position);
        spawner.pawnModifiers.patrolPath.enabled = true;
        spawner.pawnModifiers.patrolPath.value = &path;
        auto& enemy = Must(dynamic_cast<game::Enemy*>(spawner.SpawnPawn()));
        Steps(1);
        return enemy;
    }

    game::AIPatrolBehaviour& PatrolOf(game::Enemy& enemy) {
        return Must(dynamic_cast<game::AIPatrolBehaviour*>(Brain(enemy).currentBehaviour.get()));
    }
};

TEST_F(Patrol, WalksItsNodesInTurnAndPausesAtEach) {
    game_->gameState = game::GameState::MainMenu;
    game::PatrolPath& path =
        MakePath({{-2, 0, 12}, {2, 0, 12}}, game::PatrolPath::PathPlaybackType::Loop, 0.5f);
    game::Enemy& enemy = SpawnOn(path, {-3, 0, 12});
    game::AIPatrolBehaviour& patrol = PatrolOf(enemy);
    ASSERT_TRUE(patrol.patrolling);

    std::vector<int> targets;
    float longestPause = 0.0f;  // the longest run of steps under the pause lock
    float pause = 0.0f;
    engine::Vector3 pausedAt{0.0f};
    float drift = 0.0f;  // how far the enemy got from where a pause began
    for (int step = 0; step < 1500 && targets.size() < 4; ++step) {
        Steps(1);
        const int target = patrol.targetPathNode ? patrol.targetPathNode->index : -1;
        if (targets.empty() || targets.back() != target) targets.push_back(target);
        const engine::Vector3 now = enemy.transform()->position();
        if (!patrol.patrolLock.locked()) {
            pause = 0.0f;
            continue;
        }
        if (pause == 0.0f) pausedAt = now;
        pause += engine::Time::fixedDeltaTime();
        longestPause = std::max(longestPause, pause);
        drift = std::max(drift, engine::math::Distance(now, pausedAt));
    }
    EXPECT_EQ(targets, (std::vector<int>{0, 1, 0, 1}));
    // The node's pause, then the turn in place, with only the walk's own momentum left.
    EXPECT_GE(longestPause, 0.98f);
    EXPECT_LT(drift, 0.3f);
}

struct StandingCase {
    const char* what;
    std::vector<engine::Vector3> nodes;
};

class PatrolWithoutAWalk : public Patrol, public ::testing::WithParamInterface<StandingCase> {};

TEST_P(PatrolWithoutAWalk, StandsWhereItIs) {
    game_->gameState = game::GameState::MainMenu;
    const engine::Vector3 start{0, 0, 12};
    game::PatrolPath& path = MakePath(GetParam().nodes, game::PatrolPath::PathPlaybackType::Loop, 0.0f);
    game::Enemy& enemy = SpawnOn(path, start);
    const engine::Vector3 placed = enemy.transform()->position();
    Seconds(2.0f);
    EXPECT_FALSE(PatrolOf(enemy).patrolling) << GetParam().what;
    EXPECT_LT(engine::math::Distance(enemy.transform()->position(), placed), 0.05f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Paths, PatrolWithoutAWalk,
                         ::testing::Values(StandingCase{"no nodes", {}},
                                           StandingCase{"a node where it stands", {{0, 0, 12}}}));

TEST_F(Patrol, AOneNodePathEndsAtItsNode) {
    game_->gameState = game::GameState::MainMenu;
    game::PatrolPath& path = MakePath({{0, 0, 14}}, game::PatrolPath::PathPlaybackType::Loop, 0.0f);
    game::Enemy& enemy = SpawnOn(path, {0, 0, 12});
    Seconds(8.0f);
    EXPECT_FALSE(PatrolOf(enemy).patrolling);
    EXPECT_GT(enemy.transform()->position().z, 13.5f);
}

struct SightCase {
    const char* what;
    game::GameState state;
    float distance;
    bool alerted;
};

class PatrolSight : public Patrol, public ::testing::WithParamInterface<SightCase> {};

TEST_P(PatrolSight, AlertsOnSeeingThePlayerInPlay) {
    const SightCase& c = GetParam();
    game_->gameState = c.state;
    game::Enemy& enemy = Spawn("MeleeSoldier", {0, 0, c.distance});
    Seconds(0.5f);
    EXPECT_EQ(Brain(enemy).isAlert, c.alerted) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Distances, PatrolSight,
    ::testing::Values(SightCase{"within its view", game::GameState::Gameplay, 6.0f, true},
                      SightCase{"beyond its view", game::GameState::Gameplay, 16.0f, false},
                      SightCase{"in the main menu", game::GameState::MainMenu, 6.0f, false}));

TEST_F(Patrol, APatrolAfterAFightCanBeAlertedAgain) {
    game::Enemy& enemy = Spawn("MeleeSoldier", {0, 0, 6});
    Seconds(0.5f);
    ASSERT_TRUE(Brain(enemy).isAlert);
    Brain(enemy).SetCurrentBehaviour(std::make_shared<game::AIPatrolBehaviour>());
    EXPECT_FALSE(Brain(enemy).isAlert);
    Seconds(0.5f);
    EXPECT_TRUE(Brain(enemy).isAlert);
}

}  // namespace
}  // namespace enemies_test
