/*
 * Drives the game's interface against the SDK and checks which calls reach it, and with which
 * arguments. SdkGlueTest reads the calls back from the record that the engine's QuorvKit system
 * keeps, so most tests act first, run some frames and then compare that record. PromoWrapperTest
 * builds on it to time the promo widget, whose wait begins with a rate prompt shown through the
 * same kit. The last test uses no SDK calls: it feeds scripted taps to a button and asks GameUI
 * whether the pointer was over the interface.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/sdk/quorv_promo.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/ui/screens/settings_content.hpp"
#include "game/ui/sdk/quorv_promo_wrapper.hpp"
#include "game/ui/sdk/show_support_event.hpp"
#include "game/ui/sdk/track_application_loaded.hpp"
#include "game/ui/sdk/track_game_start.hpp"
#include "support/must.hpp"
#include "ui_fixture.hpp"

namespace {

using game::GameScreenType;
using testing_support::Must;

class SdkGlueTest : public testing_support::UiTest {
  protected:
    engine::QuorvKit& sdk() { return engine_->GetSystem<engine::QuorvKit>(); }

    // The calls of that name, in order.
    std::vector<nlohmann::json> Calls(const std::string& name) {
        // Stays empty when no call of that name was made, so a test can check for absence, count
        // and order alike.
        std::vector<nlohmann::json> out;
        for (const engine::SdkCall& call : sdk().calls().calls()) {
            if (call.name == name) out.push_back(call.args);
        }
        return out;
    }
};

TEST_F(SdkGlueTest, EachCallCarriesItsFixedArguments) {
    SetRemoteValues({{"enableBannerAfterRateUs", 1}});
    AddScreen(GameScreenType::MainMenu, "Menu");
    AddScreen(GameScreenType::LevelComplete, "LevelComplete");
    game::GameUI& ui = Must(MakeRoot());
    auto* manager = Create("GameManager")->AddComponent<game::GameManager>();
    Create("Support")->AddComponent<game::QuorvUI::ShowSupportEvent>()->OnShowSupport();
    engine::SceneObject* content = Create("Settings");
    Must(content->AddComponent<game::SettingsContent>()).RevokeGdprConsent();
    ui.ShowRateUs([] {});
    ui.SaveShowedRateUs();
    Must(manager).gameState = game::GameState::GameOver;
    Must(manager).RestartScene("ad_interstitial_level_failed", false);
    // The record is read only after 40 frames, so calls made in a later frame than the action
    // count too.
    Frames(40);

    // The outermost braces are the list of calls and the next pair is one call's argument object.
    // Comparing whole lists also fails on a second call or an extra argument.
    EXPECT_EQ(Calls("OpenSupportPage"), (std::vector<nlohmann::json>{{{"extra", ""}}}));
    EXPECT_EQ(Calls("revokeGdprConsent").size(), 1u);
    EXPECT_EQ(Calls("showRateAppPopup").size(), 1u);
    EXPECT_EQ(Calls("showCustomRateAppPopup"), (std::vector<nlohmann::json>{{{"rate", 0}}}));
    EXPECT_EQ(
        Calls("showInterstitial"),
        (std::vector<nlohmann::json>{{{"placement", "ad_interstitial_level_failed"}, {"countdown", 0}}}));
    EXPECT_EQ(Calls("isGdprApplicable").size(), 1u) << "asked when the settings show";
}

TEST_F(SdkGlueTest, ACompletedLevelWithTheRatePromptDueShowsThePromptInsteadOfTheInterstitial) {
    SetRemoteValues({{"screenRateUsAfterLvl", 2}});
    game::Save::gameData().currentLevel = 2;
    MakeRoot();
    auto& manager = Must(Create("GameManager")->AddComponent<game::GameManager>());
    manager.gameState = game::GameState::LevelComplete;
    // Level 2 with a remote threshold of 2 has to make the prompt due. This is an ASSERT because
    // the counts below would prove nothing if it were not.
    ASSERT_TRUE(game::Save::gameData().CanShowRateUs());
    manager.RestartScene("ad_interstitial_level_completed", false);
    // The second restart must neither show the prompt again nor fall back to an advertisement:
    // both restarts together leave one prompt and no interstitial.
    manager.RestartScene("ad_interstitial_level_completed_no_thanks", false);
    Frames(40);
    EXPECT_EQ(Calls("showRateAppPopup").size(), 1u);
    EXPECT_TRUE(Calls("showInterstitial").empty());
}

TEST_F(SdkGlueTest, ApplicationLoadedIsReportedOncePerProcess) {
    Create("Start")->AddComponent<game::TrackGameStart>();
    Create("Again")->AddComponent<game::TrackGameStart>();
    game::TrackApplicationLoaded::Track();
    // Two components and a direct Track() still leave one call, so the once-only rule cannot be
    // kept per component.
    EXPECT_EQ(Calls("trackApplicationLoaded").size(), 1u);
}

class PromoWrapperTest : public SdkGlueTest {
  protected:
    void Make(int enabled, int idleSeconds) {
        SetRemoteValues({{"quorvPromoEnabled", enabled}, {"quorvPromoIdleTimeSecond", idleSeconds}});
        engine::SceneObject* holder = Create("PromoHolder");
        // The holder is inactive while it is put together, so the wrapper does not start before
        // quorvPromo is set; activating it last lets it start with the field filled.
        holder->SetActive(false);
        promo_ = Create("Promo", holder->transform())->AddComponent<engine::QuorvPromo>();
        wrapper_ = holder->AddComponent<game::QuorvPromoWrapper>();
        Must(wrapper_).quorvPromo = promo_;
        holder->SetActive(true);
    }
    // activeSelf looks at the promo's own object only, so switching off the holder does not by
    // itself make this false.
    bool Shown() { return Must(promo_).isShown() && Must(promo_).gameObject()->activeSelf(); }

    engine::QuorvPromo* promo_ = nullptr;
    game::QuorvPromoWrapper* wrapper_ = nullptr;
};

TEST_F(PromoWrapperTest, OnlyTheFlagOneShowsTheWidget) {
    // The value 2 shows that the flag is compared with one, not merely tested for being non-zero.
    // The idle time is 0, so a pending wait cannot be what keeps the widget hidden.
    for (int flag : {0, 2}) {
        Make(flag, 0);
        sdk().showRateAppPopup();
        Frames(30);
        EXPECT_FALSE(Shown()) << flag;
    }
}

TEST_F(PromoWrapperTest, ShowsTheIdleTimeAfterTheRatePromptAndRestartsTheWaitAfterADisable) {
    Make(1, 2);
    EXPECT_EQ(game::QuorvPromoWrapper::Instance, wrapper_);
    Frames(180);
    EXPECT_FALSE(Shown()) << "no rate prompt yet";
    sdk().showRateAppPopup();
    // At 60 frames a second the 2 s wait is 120 frames. These 60 are cut off by the disable; had
    // they counted, the next 100 would make 160 and the widget would show. Counted afresh, 100 is
    // too few and 130 is enough.
    Frames(60);
    Must(wrapper_).gameObject()->SetActive(false);
    EXPECT_FALSE(Shown());
    Must(wrapper_).gameObject()->SetActive(true);
    Frames(100);
    EXPECT_FALSE(Shown()) << "a new full wait";
    Frames(30);
    EXPECT_TRUE(Shown());
}

// A tap that lands on an interface button runs the button and is marked as the interface's,
// so the game's touch handling leaves it alone.
TEST_F(SdkGlueTest, ATapOnAnInterfaceButtonIsTheInterfacesNotTheGames) {
    // The same size as the canvas's reference resolution, so canvas units and screen pixels match.
    // The button, anchored at the centre, then sits at (500, 1000), and its 200 by 100 units do
    // not reach (100, 100).
    engine::Screen::SetResolution(1000, 2000, true);
    auto& canvas = Must(root_->AddComponent<engine::Canvas>());
    canvas.referenceResolution = {1000.0f, 2000.0f};
    canvas.Refresh();
    AddScreen(GameScreenType::MainMenu, "Menu");
    game::GameUI& ui = Must(MakeRoot());
    ui.OpenScreen(GameScreenType::MainMenu);
    engine::SceneObject* buttonObject = Create("Pause", canvas.rectTransform()->transform());
    auto& rect = Must(buttonObject->AddComponent<engine::RectTransform>());
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetSizeDelta({200, 100});
    buttonObject->AddComponent<engine::Image>();
    int clicks = 0;
    Must(buttonObject->AddComponent<engine::Button>()).onClick.Add([&clicks] { ++clicks; });
    auto& feed = engine_->GetSystem<engine::Input>().UseSource<engine::ScriptedInput>();

    std::vector<bool> overUi;
    auto tap = [&](engine::Vector2 at) {
        feed.Press(0, at).Wait(1).Release(0).Wait(1);
        // Only one frame runs before the question, while the press is still down; the three after
        // it play the release, which completes the click.
        Frames(1);
        overUi.push_back(game::GameUI::IsPointerOverUI());
        Frames(3);
    };
    tap({500, 1000});
    tap({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(overUi, (std::vector<bool>{true, false}));
    // The resolution is static state and would otherwise carry over into later tests.
    engine::Screen::Reset();
}

}  // namespace
