// The shipped interface's animators: the pop-ups and banners come and go by their clips, and
// every state a screen waits for is reached and left again.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/text.hpp"
#include "game/pawns/player/player.hpp"
#include "game/ui/screens/gameplay_screen.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using testing_support::Must;

constexpr float FRAME = 1.0f / 60.0f;

class ShippedInterfaceAnimations : public testing_support::ContentTest {
  protected:
    engine::SceneObject& Instance(const std::string& address) {
        auto loaded = Load<engine::SceneObject>(address);
        return Must(engine_->Instantiate(&Must(loaded.get()), engine::Vector3(0.0f), engine::math::Identity));
    }
    static engine::Animator& AnimatorAt(engine::SceneObject& root, const std::string& path) {
        engine::Transform* at = path.empty() ? root.transform() : root.transform()->Find(path);
        return Must(Must(at).gameObject()->GetComponent<engine::Animator>());
    }
    static float Scale(const engine::Animator& animator) { return animator.transform()->localScale().x; }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

// The pick-up pop-up pops in, stays its time, and leaves by its "Disappear" state; only once
// that state has played does the next pop-up come.
TEST_F(ShippedInterfaceAnimations, TheGameplayPopupPlaysItsShowThenItsHideBeforeTheNext) {
    auto& screen = Must(Instance("GameplayScreen").GetComponent<GameplayScreen>());
    engine::Animator& popup = Must(screen.gameplayPopupAnim.get());
    const engine::Text& text = Must(screen.gameplayPopupText.get());
    Frames(1);
    EXPECT_EQ(Scale(popup), 0.0f);  // nothing over the view before the first pick-up

    screen.ShowGameplayPopup("First", nullptr, {});
    screen.ShowGameplayPopup("Second", nullptr, {});
    Frames(2);
    EXPECT_EQ(popup.GetCurrentStateName(0), "Appear");
    Seconds(0.5f);
    EXPECT_EQ(popup.GetCurrentStateName(0), "Shown");
    EXPECT_FLOAT_EQ(Scale(popup), 1.0f);

    Seconds(2.1f);  // 2.5 s after it came: on its way out, still the first
    EXPECT_EQ(popup.GetCurrentStateName(0), "Disappear");
    EXPECT_EQ(text.text(), "First");
    Seconds(0.35f);  // the hide's 0.25 s played: the second comes
    EXPECT_EQ(text.text(), "Second");
    EXPECT_EQ(popup.GetCurrentStateName(0), "Appear");

    Seconds(3.0f);
    EXPECT_FALSE(screen.PopupShowing());
    EXPECT_EQ(popup.GetCurrentStateName(0), "Hidden");
    EXPECT_EQ(Scale(popup), 0.0f);
    EXPECT_TRUE(popup.gameObject()->activeSelf());  // its controller hides it, not its object
}

// The killstreak banner comes with a streak, pulses at each kill of it, and goes when the
// streak's time runs out.
TEST_F(ShippedInterfaceAnimations, TheKillstreakBannerAppearsPopsAndGoes) {
    auto& screen = Must(Instance("GameplayScreen").GetComponent<GameplayScreen>());
    engine::Animator& banner = Must(screen.killstreakAnim.get());
    KillstreakData streak{2, 0.0f, "Double kill"};
    Frames(1);
    EXPECT_EQ(Scale(banner), 0.0f);

    screen.UpdateKillstreak(DeathType::Regular, streak);
    Seconds(0.5f);
    EXPECT_EQ(banner.GetCurrentStateName(0), "Shown");
    streak.amount = 3;
    screen.UpdateKillstreak(DeathType::Regular, streak);
    Frames(2);
    EXPECT_EQ(banner.GetCurrentStateName(0), "Pop");
    EXPECT_GT(Scale(banner), 1.0f);

    Seconds(4.5f);
    EXPECT_EQ(banner.GetCurrentStateName(0), "Hidden");
    EXPECT_EQ(Scale(banner), 0.0f);
}

// Each animator a screen drives reaches the state it waits for (or shows) once the code sets
// its parameter, and then comes to rest in the state it is left in.
TEST_F(ShippedInterfaceAnimations, EveryDrivenStateIsReachedAndLeft) {
    enum class Set { Trigger, True, False };
    struct Case {
        const char* templateAddress;
        const char* path;
        const char* setUp;  // a bool set first, or nullptr
        const char* parameter;
        Set set;
        const char* awaited;
        const char* rest;
        float restScale;
    };
    const Case cases[] = {
        {"LevelCompleteScreen", "Ring", nullptr, "Pop", Set::Trigger, "Pop", "Idle", 1.0f},
        {"LevelCompleteScreen", "Ring", nullptr, "Unlock", Set::Trigger, "Unlock", "Idle", 1.0f},
        {"LevelCompleteScreen", "Ring/Experience", nullptr, "Visible", Set::True, "Appear", "Shown", 1.0f},
        {"LevelCompleteScreen", "Stats/Card0", "Visible", "Visible", Set::False, "Disappear", "Hidden", 0.0f},
        {"LevelCompleteScreen", "Rescued", nullptr, "Hide", Set::Trigger, "Hide", "Hidden", 0.0f},
        {"LevelCompleteScreen", "Offer/Hint", nullptr, "Appear", Set::Trigger, "Appear", "Hidden", 0.0f},
        {"GameOverScreen", "Popup", nullptr, "Appear", Set::Trigger, "Appear", "Hidden", 0.0f},
        {"WeaponOfferScreen", "Popup", nullptr, "Appear", Set::Trigger, "Appear", "Hidden", 0.0f},
        {"DangerLabel", "", nullptr, "Hide", Set::Trigger, "Hide", "Hidden", 0.0f},
        {"EnemyHealthBar", "", nullptr, "Show", Set::Trigger, "Show", "Shown", 1.0f},
        {"MissileChestHud", "Buttons", nullptr, "Hide", Set::Trigger, "Hide", "Hidden", 0.0f},
        {"MissionsScreen", "Reward", nullptr, "Unlock", Set::Trigger, "Unlock", "Idle", 1.0f},
        {"MissionsScreen", "Cards/Easy", "Activated", "Complete", Set::Trigger, "Complete", "Activated",
         1.0f},
        {"MissionsScreen", "Cards/Easy", "Activated", "Activated", Set::False, "Deactivated", "Deactivated",
         0.92f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templateAddress) + " " + c.path + " " + c.parameter);
        engine::SceneObject& root = Instance(c.templateAddress);
        engine::Animator& animator = AnimatorAt(root, c.path);
        animator.gameObject()->SetActive(true);
        Must(animator.controller().get());
        if (c.setUp) animator.SetBool(c.setUp, true);
        for (int i = 0; i < 60; ++i) animator.Evaluate(FRAME);
        if (c.set == Set::Trigger)
            animator.SetTrigger(c.parameter);
        else
            animator.SetBool(c.parameter, c.set == Set::True);
        animator.Evaluate(FRAME);
        EXPECT_EQ(animator.GetCurrentStateName(0), c.awaited);
        for (int i = 0; i < 180; ++i) animator.Evaluate(FRAME);
        EXPECT_EQ(animator.GetCurrentStateName(0), c.rest);
        EXPECT_FLOAT_EQ(Scale(animator), c.restScale);
    }
}

// A mission's card activates as the missions screen drives it: it holds "Activate" until the
// screen, having seen that state, sets "Activated".
TEST_F(ShippedInterfaceAnimations, AMissionCardHoldsItsActivationUntilTheScreenSetsTheFlag) {
    engine::Animator& card = AnimatorAt(Instance("MissionsScreen"), "Cards/Easy");
    card.Evaluate(FRAME);
    EXPECT_EQ(card.GetCurrentStateName(0), "Deactivated");
    card.SetTrigger("Activate");
    for (int i = 0; i < 60; ++i) card.Evaluate(FRAME);
    EXPECT_EQ(card.GetCurrentStateName(0), "Activate");
    card.SetBool("Activated", true);
    card.Evaluate(FRAME);
    EXPECT_EQ(card.GetCurrentStateName(0), "Activated");
    EXPECT_FLOAT_EQ(Scale(card), 1.0f);
}

}  // namespace
}  // namespace game
