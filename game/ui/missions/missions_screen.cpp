#include "game/ui/missions/missions_screen.hpp"
#include "game/pawns/player/player_loadout.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/pawn_skin_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/ui/missions/mission_ui.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/i_reward_reveal.hpp"
#include "game/ui/screens/item_display.hpp"
#include "game/ui/screens/mystery_box_screen.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MISSIONS_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<MissionsScreen>("MissionsScreen");
[[maybe_unused]] const bool MISSIONS_SCREEN_OPERATIONS_REGISTERED =
    engine::Operations::Register<MissionsScreen>("MissionsScreen",
                                                 {{"ContinueButton", &MissionsScreen::ContinueButton}});

constexpr const char* TOKEN_TEXT = "<size=90>{0}</size>/{1}<br><size=115><sprite=\"token\" index=0></size>";

bool InState(const engine::Ref<engine::Animator>& animator, const char* name) {
    return !animator || !animator->controller() || animator->GetCurrentAnimatorStateInfo(0).IsName(name);
}
}  // namespace

void MissionsScreen::Describe(engine::Fields& f) {
    GameScreen::Describe(f);
    f("missions", missions);
    f("missionRewardToken", missionRewardToken);
    f("missionRewardCompleted", missionRewardCompleted);
    f("missionRewardBgComing", missionRewardBgComing);
    f("missionRewardBgCompleted", missionRewardBgCompleted);
    f("missionProgressBarColorComing", missionProgressBarColorComing);
    f("missionProgressBarColorCompleted", missionProgressBarColorCompleted);
    f("rewardIcon", rewardIcon);
    f("rewardProgressBarNew", rewardProgressBarNew);
    f("rewardProgressBarCurrent", rewardProgressBarCurrent);
    f("rewardMysteryBox", rewardMysteryBox);
    f("rewardText", rewardText);
    f("rewardAnimator", rewardAnimator);
    f("continueButtonCanvasGroup", continueButtonCanvasGroup);
}

void MissionsScreen::ShowMissions(bool restart, bool onTopOfCurrent, std::function<void()> continueOverride) {
    continueActionOverride = std::move(continueOverride);
    restartOnContinue = restart;
    if (!GameUI::I) return;
    const GameScreen* previous = GameUI::I->PreviousGameScreen();
    previousGameScreenType = previous ? previous->type : GameScreenType::MainMenu;
    GameUI::I->OpenScreen(GameScreenType::Missions, false, onTopOfCurrent);
}

void MissionsScreen::Open() {
    GameScreen::Open();
    Setup();
}

void MissionsScreen::Setup() {
    tokens_ = static_cast<float>(Save::gameData().tokens);
    tokenPrice_ = 0;
    MissionManager* manager = MissionManager::I;
    // Copied: paying a mission may rewrite the saved list.
    const std::vector<ActiveMission> active = Save::gameData().activeMissions;
    for (std::size_t j = 0; j < missions.size() && j < active.size(); ++j) {
        const Mission* mission = manager ? manager->GetMission(active[j].key) : nullptr;
        if (!mission || !missions[j]) continue;
        missions[j]->Setup(*mission, active[j].tier, this, true);
        manager->ConfirmMission(active[j].key, active[j].tier);
    }
    const MissionReward* reward = manager ? manager->GetCurretMissionReward() : nullptr;
    rewardSkin_ = reward && AssetManager::I ? AssetManager::I->AllPlayerSkins().Find(reward->r) : nullptr;
    if (rewardSkin_) {
        tokenPrice_ = reward->t;
        ItemDisplay::ShowPicture(rewardIcon.get(), rewardSkin_->Icon());
    } else {
        tokenPrice_ = GameConfig().missionMysteryBoxTokenPrice;
        ItemDisplay::ShowPicture(rewardIcon.get(), rewardMysteryBox.get());
    }
    if (setupSequence_.IsRunning()) StopSequence(setupSequence_);
    if (fallbackSequence_.IsRunning()) StopSequence(fallbackSequence_);
    setupSequence_ = StartSequence(SetupSequence());
    fallbackSequence_ = StartSequence(FallbackSequence());
}

float MissionsScreen::Fraction(float amount) const {
    return tokenPrice_ > 0 ? amount / static_cast<float>(tokenPrice_) : 1.0f;
}

void MissionsScreen::WriteTokenText() {
    if (!rewardText) return;
    const int shown = std::min(tokenPrice_, static_cast<int>(tokens_));
    rewardText->SetText(engine::Log::Format(TOKEN_TEXT, shown, tokenPrice_));
}

bool MissionsScreen::ContinueShown() const {
    return continueButtonCanvasGroup && continueButtonCanvasGroup->gameObject()->activeSelf();
}

engine::Sequence MissionsScreen::SetupSequence() {
    if (continueButtonCanvasGroup) continueButtonCanvasGroup->gameObject()->SetActive(false);
    WriteTokenText();
    if (rewardProgressBarNew)
        rewardProgressBarNew->SetFillAmount(Fraction(static_cast<float>(Save::gameData().tokens)));
    if (rewardProgressBarCurrent) rewardProgressBarCurrent->SetFillAmount(Fraction(tokens_));
    co_yield engine::WaitForSeconds(START_DELAY_SECONDS);

    const std::vector<engine::Ref<MissionUI>> cards = missions;
    for (const engine::Ref<MissionUI>& card : cards) {
        if (!card) continue;
        co_yield card->SetupSequence();
        if (!card || !card->justCompleted) continue;
        const float reward =
            MissionManager::I ? static_cast<float>(MissionManager::I->GetTierReward(card->tier)) : 0.0f;
        const float from = Fraction(tokens_);
        const float to = Fraction(tokens_ + reward);
        for (float t = 0.0f; t < 1.0f;) {
            t = std::min(1.0f, t + engine::Time::deltaTime() / BAR_SECONDS);
            if (rewardProgressBarCurrent)
                rewardProgressBarCurrent->SetFillAmount(engine::math::SmoothStep(from, to, t));
            if (t < 1.0f) co_yield nullptr;
        }
        tokens_ += reward;
        if (rewardAnimator) rewardAnimator->SetTrigger(AnimHash::POP);
        co_yield engine::WaitForSeconds(POP_DELAY_SECONDS);
        WriteTokenText();
        co_yield engine::WaitForSeconds(PAUSE_SECONDS);
    }

    if (static_cast<float>(tokenPrice_) <= tokens_) {
        Save::gameData().AddTokens(-tokenPrice_);
        HumanoidSkinData* skin = rewardSkin_;
        if (skin) {
            Save::itemData().UnlockSkin(skin->key);
            PlayerLoadout::SetPlayerSkin(skin, true);
        }
        if (rewardAnimator) {
            rewardAnimator->SetTrigger(AnimHash::UNLOCK);
            while (!InState(rewardAnimator, "Unlock")) co_yield nullptr;
            if (rewardAnimator && rewardAnimator->controller())
                co_yield engine::WaitForSeconds(rewardAnimator->GetCurrentAnimatorStateInfo(0).length);
        }
        if (skin) {
            engine::Ref<MissionsScreen> self(this);
            if (IRewardReveal* reveal = RewardReveal())
                reveal->ShowReward(skin, false, false, false, 0, [self] {
                    if (self) self->Continue();
                });
        } else if (GameUI::I) {
            if (MysteryBoxScreen* box = GameUI::I->MysteryBoxScreen())
                box->ShowMysteryBox(nullptr, false, GameConfig().missionMysteryBoxCoinReward, false);
        }
        co_return;
    }
    co_yield ShowContinueSequence();
}

engine::Sequence MissionsScreen::FallbackSequence() {
    co_yield engine::WaitForSeconds(FALLBACK_SECONDS);
    if (static_cast<float>(tokenPrice_) <= tokens_ || ContinueShown()) co_return;
    co_yield ShowContinueSequence();
}

engine::Sequence MissionsScreen::ShowContinueSequence() {
    if (!continueButtonCanvasGroup) co_return;
    continueButtonCanvasGroup->gameObject()->SetActive(true);
    continueButtonCanvasGroup->SetAlpha(0.0f);
    for (float t = 0.0f; t < 1.0f;) {
        t = std::min(1.0f, t + engine::Time::deltaTime() / FADE_SECONDS);
        if (continueButtonCanvasGroup) continueButtonCanvasGroup->SetAlpha(t);
        if (t < 1.0f) co_yield nullptr;
    }
}

void MissionsScreen::ContinueButton() {
    if (GameUI::I) GameUI::I->ClickFeedback(SoundManager::ButtonType::Back, true);
    Continue();
}

void MissionsScreen::Continue() {
    if (continueActionOverride) {
        continueActionOverride();
    } else if (restartOnContinue) {
        if (GameManager::I) GameManager::I->RestartScene("", false);
    } else if (GameUI::I) {
        GameUI::I->OpenScreen(previousGameScreenType, false, false);
    }
}

}  // namespace game
