#include "game/ui/missions/mission_ui.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/save/save.hpp"
#include "game/core/utilities/string_ext.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/ui/missions/missions_screen.hpp"
#include "game/ui/screens/item_display.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MISSION_UI_REGISTERED = engine::ComponentTypes::Register<MissionUI>("MissionUI");

constexpr const char* GOAL_MARK = "[X]";

bool InState(const engine::Ref<engine::Animator>& animator, const char* name) {
    return !animator || !animator->controller() || animator->GetCurrentAnimatorStateInfo(0).IsName(name);
}

void Show(const engine::Ref<engine::Text>& text, bool shown) {
    if (text) text->gameObject()->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetSprite(const engine::Ref<engine::Image>& image, engine::Sprite* sprite) {
    ItemDisplay::ShowIcon(image.get(), sprite);
}

std::string WithGoal(std::string text, int goal) {
    const std::string number = std::to_string(goal);
    for (std::size_t at = text.find(GOAL_MARK); at != std::string::npos;
         at = text.find(GOAL_MARK, at + number.size()))
        text.replace(at, std::string_view(GOAL_MARK).size(), number);
    return text;
}
}  // namespace

void MissionUI::Describe(engine::Fields& f) {
    f("icon", icon);
    f("anim", anim);
    f("infoText", infoText);
    f("progressBarNew", progressBarNew);
    f("progressBarCurrent", progressBarCurrent);
    f("progressText", progressText);
    f("rewardIcon", rewardIcon);
    f("rewardBackground", rewardBackground);
    f("rewardAmountText", rewardAmountText);
}

std::string MissionUI::CountdownText(double seconds) {
    const long long whole = std::max(0LL, static_cast<long long>(std::floor(seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

void MissionUI::Setup(const Mission& missionValue, MissionDifficultyTier tierValue, MissionsScreen* screen,
                      bool force) {
    mission = missionValue;
    tier = tierValue;
    missionsScreen = screen;
    MissionManager* manager = MissionManager::I;
    const MissionSaveData* entry = Save::gameData().GetMissionSaveData(mission.k);
    const MissionSaveData saved = entry ? *entry : MissionSaveData{};
    // A mission without a goal for its tier never completes; its bar stays empty.
    const std::optional<int> tierGoal = mission.Goal(tier);
    goal = tierGoal ? static_cast<float>(*tierGoal) : 0.0f;
    progress = static_cast<float>(saved.progress);
    confirmedProgress = static_cast<float>(saved.confirmedProgress);
    progressBarNewAmount = goal > 0.0f ? progress / goal : 0.0f;
    progressBarCurrentAmount = goal > 0.0f ? confirmedProgress / goal : 0.0f;
    if (progressBarNew) progressBarNew->SetFillAmount(progressBarNewAmount);
    if (progressBarCurrent) progressBarCurrent->SetFillAmount(progressBarCurrentAmount);
    completed = tierGoal && goal <= progress;
    activated = saved.activated;
    progressed = progressBarNewAmount - progressBarCurrentAmount > 0.0f;
    if (force) justCompleted = completed && saved.completedAt.empty();
    if (activated && anim) anim->SetBool(AnimHash::ACTIVATED, true);

    const bool paid = completed && !saved.completedAt.empty();
    if (!paid) {
        StopTimer();
        SetSprite(icon, manager ? manager->GetMissionIcon(mission.i) : nullptr);
        SetText(infoText, WithGoal(mission.o, static_cast<int>(goal)));
        Show(progressText, true);
        SetText(progressText, engine::Log::Format("{0} / {1}", static_cast<int>(std::min(progress, goal)),
                                                  static_cast<int>(goal)));
        if (progressBarNew && screen) progressBarNew->color = screen->missionProgressBarColorComing;
        if (screen) SetSprite(rewardIcon, screen->missionRewardToken.get());
        if (screen) SetSprite(rewardBackground, screen->missionRewardBgComing.get());
        Show(rewardAmountText, true);
        SetText(rewardAmountText,
                engine::Log::Format("<size=45>x</size>{0}", manager ? manager->GetTierReward(tier) : 0));
    } else {
        SetSprite(icon, manager ? manager->GetMissionIcon("mystery") : nullptr);
        StartTimer();
        Show(progressText, false);
        if (progressBarNew && screen) progressBarNew->color = screen->missionProgressBarColorCompleted;
        if (screen) SetSprite(rewardIcon, screen->missionRewardCompleted.get());
        if (screen) SetSprite(rewardBackground, screen->missionRewardBgCompleted.get());
        Show(rewardAmountText, false);
    }
    setupDone = true;
}

void MissionUI::Refresh() {
    Setup(mission, tier, missionsScreen.get(), false);
}

engine::Sequence MissionUI::SetupSequence() {
    if (!activated) {
        Save::gameData().ActivateMission(mission.k);
        activated = true;
        if (!anim) co_return;
        anim->SetTrigger(AnimHash::ACTIVATE);
        while (!InState(anim, "Activate")) co_yield nullptr;
        if (!anim) co_return;
        anim->SetBool(AnimHash::ACTIVATED, true);
        while (!InState(anim, "Activated")) co_yield nullptr;
    }
    if (progressed) {
        for (float t = 0.0f; t < 1.0f;) {
            t = std::min(1.0f, t + engine::Time::deltaTime() / BAR_SECONDS);
            if (progressBarCurrent)
                progressBarCurrent->SetFillAmount(
                    engine::math::SmoothStep(progressBarCurrentAmount, progressBarNewAmount, t));
            if (t < 1.0f) co_yield nullptr;
        }
        co_yield engine::WaitForSeconds(PAUSE_SECONDS);
    }
    if (justCompleted) {
        co_yield engine::WaitForSeconds(PAUSE_SECONDS);
        if (anim) anim->SetTrigger(AnimHash::COMPLETE);
        while (!InState(anim, "Complete")) co_yield nullptr;
        while (!InState(anim, "Activated")) co_yield nullptr;
    }
}

void MissionUI::StartTimer() {
    StopTimer();
    timerSequenceCo_ = StartRoutine(TimerSequence());
}

void MissionUI::StopTimer() {
    if (timerSequenceCo_) engine::Engine::Current().routines().Stop(timerSequenceCo_);
    timerSequenceCo_ = {};
}

engine::Sequence MissionUI::TimerSequence() {
    const auto remaining = [this] {
        const MissionManager* manager = MissionManager::I;
        return manager ? manager->CooldownSecondsLeft(mission.k).value_or(0.0) : 0.0;
    };
    for (double left = remaining(); left > 0.0; left = remaining()) {
        SetText(infoText, "New in " + CountdownText(left));
        co_yield engine::WaitForSeconds(1.0f);
    }
    if (!setupDone) {
        SetupNextMission();
        co_return;
    }
    if (anim) anim->SetBool(AnimHash::ACTIVATED, false);
    while (!InState(anim, "Deactivated")) co_yield nullptr;
    SetupNextMission();
    engine::Sequence next = SetupSequence();
    co_yield std::move(next);
}

void MissionUI::SetupNextMission() {
    timerSequenceCo_ = {};
    if (MissionManager::I) MissionManager::I->ReplaceMission(mission.k);
    const std::vector<ActiveMission>& active = Save::gameData().activeMissions;
    auto next =
        std::find_if(active.begin(), active.end(), [&](const ActiveMission& m) { return m.tier == tier; });
    if (next == active.end()) {
        SetText(infoText, NO_MISSION_TEXT);
        return;
    }
    const Mission* definition = MissionManager::I ? MissionManager::I->GetMission(next->key) : nullptr;
    if (!definition) {
        SetText(infoText, NO_DEFINITION_TEXT);
        return;
    }
    Setup(*definition, tier, missionsScreen.get(), true);
}

}  // namespace game
