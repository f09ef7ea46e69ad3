/*
 * Checks the first-person graphics of a player on three points: no bob at rest, the body's dip
 * after a landing, and the blend between animation behaviours. The fixture builds the player with
 * physics and graphics but no floor or input. The tests call Land and SwitchAnimationBehaviour
 * themselves, then step frames and read the offsets and the transition flag.
 */
#include <gtest/gtest.h>

#include "game/core/utilities/curves.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/player/player_graphics.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

using Type = game::PlayerGraphics::AnimationBehaviourType;

// The player with physics and its first-person graphics, fully in first person.
class PlayerGraphicsTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        engine::SceneObject* root = Create("Player");
        // Kept inactive until the profile, the curve and all three components are in place, so
        // that activation finds them complete.
        root->SetActive(false);
        physics_ = root->AddComponent<game::PawnPhysics>();
        physics_->physicsProfile = profile_;
        graphics_ = root->AddComponent<game::PlayerGraphics>();
        graphics_->landingCurve = game::Curves::linear;
        root->AddComponent<game::Player>();
        root->SetActive(true);
        graphics_->firstPersonAmount = 1.0f;
    }

    game::PawnPhysics* physics_ = nullptr;
    game::PlayerGraphics* graphics_ = nullptr;
};

TEST_F(PlayerGraphicsTest, StandingStillTheArmsDoNotBobAndTheBobStops) {
    Frames(30);
    EXPECT_EQ(graphics_->armOffset, engine::Vector3(0.0f));
    EXPECT_EQ(graphics_->bobTime, 0.0f);
    EXPECT_EQ(graphics_->skinPositionBobOffset, engine::Vector3(0.0f));
}

TEST_F(PlayerGraphicsTest, ALandingDipsTheBodyWithinItsLimitsAndComesBack) {
    Frames(1);
    struct Case {
        engine::Vector3 force;
        engine::Vector3 goal;
    };
    // The last case turns a z force of -2 into -0.1, or 0.05 per unit, while its upward force of 6
    // gives no offset.
    const Case cases[] = {
        {{0, -20, 0}, {0, -0.5f, 0}},
        {{10, 0, 0}, {0.2f, 0, 0}},
        {{0, 6, -2}, {0, 0, -0.1f}},
    };
    for (const Case& c : cases) {
        graphics_->Land(c.force);
        Frames(1);  // the dip's first step, one frame into the curve
        // The offset starts at the full goal and shrinks as the curve rises, so one frame in it is
        // the goal times one minus the curve's value.
        const float k = 1.0f - game::Curves::linear.Evaluate(FRAME);
        EXPECT_NEAR(engine::math::Distance(graphics_->skinPositionOffset, c.goal * k), 0.0f, 1e-4f);
        Frames(61);
        EXPECT_EQ(graphics_->skinPositionOffset, engine::Vector3(0.0f));
    }
}

TEST_F(PlayerGraphicsTest, ASwitchBlendsForAQuarterSecondAndASwitchBackRestartsFromThere) {
    Frames(1);
    graphics_->SwitchAnimationBehaviour(Type::MidAir);
    EXPECT_TRUE(graphics_->animationBehaviourTransition);
    // The cast gives null for another type, so this shows the new behaviour is installed when the
    // blend starts, not when it ends.
    EXPECT_NE(dynamic_cast<game::PlayerGraphics::FPSMidAirBehaviour*>(graphics_->animationBehaviour.get()),
              nullptr);
    Frames(8);
    graphics_->SwitchAnimationBehaviour(Type::Grounded);
    EXPECT_TRUE(graphics_->animationBehaviourTransition);
    Frames(17);
    EXPECT_FALSE(graphics_->animationBehaviourTransition);
    // Asking for the behaviour already in use must start no blend.
    graphics_->SwitchAnimationBehaviour(Type::Grounded);
    EXPECT_FALSE(graphics_->animationBehaviourTransition);
}

}  // namespace
}  // namespace pawns_test
