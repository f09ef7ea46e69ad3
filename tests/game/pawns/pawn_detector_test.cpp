#include <limits>

#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/player/player.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

using engine::Physics;
using engine::Vector3;

constexpr float SCAN_FRAME = 0.01f;

// A watcher at the origin facing +z and pawns placed around it. No floor and no ground
// work: every query counted here is the watcher's.
class PawnDetectorTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        watcher = Still(MakeHumanoid("Watcher", Vector3(0.0f)));
    }

    // A pawn that stays where it is put: no ground work, not pushed by the others.
    Humanoid Still(Humanoid h) {
        h.body->isDynamic = false;
        h.rigidbody->SetKinematic(true);
        return h;
    }
    Humanoid Candidate(const char* name, Vector3 position) {
        Humanoid h = Still(MakeHumanoid(name, position));
        h.detector->targetType = game::PawnDetector::DetectorType::Player;  // scans nothing without a game
        return h;
    }
    // Runs frames until the watcher has scanned once more, then resets the counts.
    void NextScan() {
        const float due = watcher.detector->updateTime;
        while (watcher.detector->updateTime == due) Frames(1, SCAN_FRAME);
    }
    void Settle() {
        Frames(1, SCAN_FRAME);  // moved transforms reach the queries at the next step
        NextScan();
    }

    Humanoid watcher;
};

TEST_F(PawnDetectorTest, ScansFiveTimesASecondWithOneOverlapEach) {
    Candidate("Target", Vector3(0, 0, 3));
    NextScan();
    for (int scan = 0; scan < 5; ++scan) {
        Physics::ResetQueryCounts();
        Frames(19, SCAN_FRAME);
        EXPECT_EQ(Physics::queryCounts().overlaps, 0) << scan;
        int late = 0;
        for (; late < 3 && Physics::queryCounts().overlaps == 0; ++late) Frames(1, SCAN_FRAME);
        EXPECT_LE(late, 2) << scan;  // due 0.2 s after the last, taken at the first frame past it
        EXPECT_EQ(Physics::queryCounts().overlaps, 1) << scan;
    }
}

TEST_F(PawnDetectorTest, CastsTheWallRayOnlyForACloserCandidate) {
    Humanoid far = Candidate("Far", Vector3(0, 0, 5));
    Physics::ResetQueryCounts();
    NextScan();
    EXPECT_EQ(watcher.detector->nearestPawn.get(), far.pawn);
    EXPECT_EQ(Physics::queryCounts().rays, 1);

    Physics::ResetQueryCounts();
    NextScan();  // the same pawn is no closer than itself
    EXPECT_EQ(Physics::queryCounts().rays, 0);
    EXPECT_EQ(watcher.detector->nearestPawn.get(), far.pawn);

    Humanoid near = Candidate("Near", Vector3(0, 0, 4.8f));  // closer, but by less than 0.5
    Settle();
    Physics::ResetQueryCounts();
    NextScan();
    EXPECT_EQ(Physics::queryCounts().rays, 0);
    EXPECT_EQ(watcher.detector->nearestPawn.get(), far.pawn);

    near.pawn->transform()->SetPosition(Vector3(0, 0, 2));
    Settle();
    EXPECT_EQ(watcher.detector->nearestPawn.get(), near.pawn);
    Physics::ResetQueryCounts();
    NextScan();
    EXPECT_EQ(Physics::queryCounts().rays, 0);
}

TEST_F(PawnDetectorTest, AWallHidesACandidate) {
    Candidate("Target", Vector3(0, 0, 4));
    Box("Wall", Vector3(0, 0, 2), Vector3(4, 4, 0.2f));
    Settle();
    EXPECT_FALSE(watcher.detector->nearestPawn);
    watcher.detector->wallsBlockView = false;
    NextScan();
    EXPECT_TRUE(watcher.detector->nearestPawn);
}

struct CandidateCase {
    const char* name;
    Vector3 position;
    float focusDistance;
    bool visible;
    bool onlyInFront;
    bool found;
};

class DetectorCandidateTest : public PawnDetectorTest, public ::testing::WithParamInterface<CandidateCase> {};

TEST_P(DetectorCandidateTest, AcceptsByFocusDistanceVisibilityAndFieldOfView) {
    const CandidateCase& c = GetParam();
    Humanoid target = Candidate("Target", c.position);
    target.pawn->focusDistance = c.focusDistance;
    target.pawn->isVisibleForPawnDetectors = c.visible;
    watcher.detector->onlyInFront = c.onlyInFront;
    NextScan();
    EXPECT_EQ(watcher.detector->nearestPawn.get() == target.pawn, c.found);
    EXPECT_EQ(watcher.detector->nearbyPawns.size(), c.found || c.position.z < 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DetectorCandidateTest,
    ::testing::Values(CandidateCase{"InFront", Vector3(0, 0, 4), 8, true, true, true},
                      CandidateCase{"AtItsFocusDistance", Vector3(0, 0, 4), 4, true, true, true},
                      CandidateCase{"BeyondItsFocusDistance", Vector3(0, 0, 4), 3.9f, true, true, false},
                      CandidateCase{"Hidden", Vector3(0, 0, 4), 8, false, true, false},
                      CandidateCase{"Beside", Vector3(4, 0, 0), 8, true, true, true},
                      CandidateCase{"Behind", Vector3(0, 0, -4), 8, true, true, false},
                      CandidateCase{"BehindWithoutFieldOfView", Vector3(0, 0, -4), 8, true, false, true}),
    [](const ::testing::TestParamInfo<CandidateCase>& param) { return std::string(param.param.name); });

TEST_F(PawnDetectorTest, ADyingNearestIsClearedAtOnce) {
    Humanoid target = Candidate("Target", Vector3(0, 0, 3));
    NextScan();
    ASSERT_EQ(watcher.detector->nearestPawn.get(), target.pawn);
    target.health->InstaKill();
    EXPECT_FALSE(watcher.detector->nearestPawn);
    EXPECT_EQ(watcher.detector->nearestPawnDistance, std::numeric_limits<float>::max());
}

TEST_F(PawnDetectorTest, ALockedDetectorKeepsItsResultAndClock) {
    Humanoid target = Candidate("Target", Vector3(0, 0, 3));
    NextScan();
    const float due = watcher.detector->updateTime;
    watcher.detector->locker.Lock();
    target.pawn->transform()->SetPosition(Vector3(0, 0, 30));
    Physics::ResetQueryCounts();
    Frames(50, SCAN_FRAME);
    EXPECT_EQ(Physics::queryCounts().overlaps, 0);
    EXPECT_EQ(watcher.detector->updateTime, due);
    EXPECT_EQ(watcher.detector->nearestPawn.get(), target.pawn);
}

class PlayerScanTest : public PawnDetectorTest {
  protected:
    void SetUp() override {
        PawnDetectorTest::SetUp();
        manager = Create("Game")->AddComponent<game::GameManager>();
        manager->gameState = game::GameState::Gameplay;
        watcher.detector->targetType = game::PawnDetector::DetectorType::Player;
    }
    game::GameManager* manager = nullptr;
};

TEST_F(PlayerScanTest, FindsThePlayerInsideTheRadiusOnly) {
    Humanoid player = Still(MakeHumanoid("Player", Vector3(0, 0, 8), true, true));
    player.detector->locker.Lock();
    player.pawn->focusDistance = 1;  // only the watcher's radius counts
    Physics::ResetQueryCounts();
    NextScan();
    EXPECT_FALSE(watcher.detector->nearestPawn);  // exactly at the radius
    EXPECT_EQ(Physics::queryCounts().overlaps, 0);
    player.pawn->transform()->SetPosition(Vector3(0, 0, 7.9f));
    Settle();
    EXPECT_EQ(watcher.detector->nearestPawn.get(), player.pawn);
}

TEST_F(PlayerScanTest, OutsideGameplayTheResultStays) {
    Humanoid player = Still(MakeHumanoid("Player", Vector3(0, 0, 3), true, true));
    NextScan();
    ASSERT_EQ(watcher.detector->nearestPawn.get(), player.pawn);
    manager->gameState = game::GameState::GameOver;
    player.pawn->transform()->SetPosition(Vector3(0, 0, 30));
    Settle();
    EXPECT_EQ(watcher.detector->nearestPawn.get(), player.pawn);
}

}  // namespace
}  // namespace pawns_test
