// A scripted run of the player through the shipped traversal test pattern: it climbs,
// vaults, slides under, jumps the zone along its arc, rides the zipline and leaves it with
// a push, grabs the ledge, shimmies and climbs up, each time back in normal traversal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_loader.hpp"
#include "engine/assets/asset_store.hpp"
#include "engine/reflect/content_problems.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/detection/trigger_detector.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/traversal/player_ledge_system.hpp"
#include "game/pawns/traversal/player_traversal_system.hpp"
#include "pawn_fixture.hpp"

namespace {

using engine::Vector3;
using game::TraversalType;
using pawns_test::Humanoid;

constexpr float RUN_SPEED = 4.0f;

class ObstacleCourseTest : public pawns_test::PawnTest {
  protected:
    // The pattern template from the shipped content, placed at the origin.
    engine::SceneObject* PlacePattern() {
        auto& loader = engine_->GetSystem<engine::AssetLoader>();
        auto location = loader.catalogue().Locate("TraversalTestPattern");
        if (!location) return nullptr;
        store_ = std::make_unique<engine::AssetStore>(loader.catalogue());
        engine::ContentProblems problems;
        std::shared_ptr<engine::Object> asset = store_->Load(*location, problems);
        EXPECT_TRUE(problems.all().empty());
        template_ = asset;
        auto* root = dynamic_cast<engine::SceneObject*>(asset.get());
        return root ? engine_->Instantiate(root, Vector3(0.0f), engine::math::Identity) : nullptr;
    }

    std::unique_ptr<engine::AssetStore> store_;
    std::shared_ptr<engine::Object> template_;
};

TEST_F(ObstacleCourseTest, ThePlayerCrossesEveryObstacleAndRunsOnAfterEach) {
    engine::SceneObject* pattern = PlacePattern();
    ASSERT_NE(pattern, nullptr);
    Humanoid h = MakeHumanoid("Player", {0, 0, 1}, false, true);
    engine::SceneObject* root = h.pawn->gameObject();
    auto* combat = root->AddComponent<game::PawnCombatSystem>();
    root->AddComponent<game::PlayerControls>();
    auto* traversal = root->AddComponent<game::PlayerTraversalSystem>();
    root->AddComponent<game::TriggerDetector>()->compatibilityFlag = game::PawnTypeFlags::Player;
    root->SetActive(true);
    h.health->SetupData(&healthData_);
    game::PlayerLedgeSystem& ledges = *traversal->ledgeSystem;

    // Each move as it starts, and whether normal traversal came back in between.
    std::vector<std::string> moves;
    bool backInNormal = true;
    bool focused = false;
    float shimmyFrom = -1.0f;
    bool wasClimbing = false;
    TraversalType lastType = TraversalType::Normal;
    float jumpPeak = 0.0f;
    float ziplineExitSpeed = 0.0f;
    int climbs = 0;
    const auto note = [&](const std::string& move) {
        if (!moves.empty() && moves.back() == move) return;
        EXPECT_TRUE(backInNormal) << move << " after " << (moves.empty() ? "start" : moves.back());
        moves.push_back(move);
        backInNormal = false;
    };
    for (int step = 0; step < 2500 && moves.size() < 6; ++step) {
        const bool free = traversal->type == TraversalType::Normal && !traversal->climbing &&
                          !traversal->sliding && !ledges.grabbing;
        if (free) {
            backInNormal = true;
            const Vector3 v = h.rigidbody->velocity();
            if (!h.rigidbody->isKinematic())
                h.rigidbody->SetVelocity(Vector3(0, v.y, std::max(v.z, RUN_SPEED)));
        }
        if (ledges.grabbing && !ledges.transitioning) {
            if (shimmyFrom < 0.0f) shimmyFrom = ledges.ledgePosition;
            h.rigidbody->SetVelocity(h.pawn->transform()->TransformDirection(Vector3(2, 0, 0)));
            // It hangs while it fights, and stops fighting once it has shimmied half a unit.
            combat->timeWhenLastAttacked =
                ledges.ledgePosition > shimmyFrom + 0.5f ? -10.0f : engine::Time::time();
        }
        Steps(1);
        focused = focused || game::Player::I->focusPoint;
        if (traversal->climbing && !wasClimbing) note(climbs++ == 0 ? "climb" : "vault");
        wasClimbing = traversal->climbing;
        if (traversal->sliding) note("slide");
        if (traversal->type == TraversalType::Jumping) {
            note("jump");
            jumpPeak = std::max(jumpPeak, h.pawn->transform()->position().y);
        }
        if (lastType == TraversalType::Zipline && traversal->type == TraversalType::Normal) {
            ziplineExitSpeed = h.rigidbody->velocity().z;
        }
        lastType = traversal->type;
        if (traversal->type == TraversalType::Zipline) note("zipline");
        if (ledges.grabbing) note("ledge");
    }
    EXPECT_EQ(moves, (std::vector<std::string>{"climb", "vault", "slide", "jump", "zipline", "ledge"}));
    EXPECT_TRUE(focused);
    EXPECT_GT(jumpPeak, 2.5f);           // the zone's arc, 3 above the straight line
    EXPECT_GT(ziplineExitSpeed, 50.0f);  // 10 times the riding speed along the rope
    EXPECT_GT(ledges.ledgePosition, shimmyFrom + 0.5f);
    for (int step = 0; step < 120 && ledges.grabbing; ++step) Steps(1);
    EXPECT_FALSE(ledges.grabbing);
    EXPECT_EQ(traversal->type, TraversalType::Normal);
    EXPECT_TRUE(h.physics->speedModifiers.empty());
}

}  // namespace
