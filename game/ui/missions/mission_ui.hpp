#pragma once
// One card of the missions screen: an active mission's icon, text, goal, progress bar and
// token reward. Once the mission is paid the card counts down its cooldown and then swaps in
// the next mission of its tier.
#include <string>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/save/mission_difficulty_tier.hpp"
#include "game/levels/missions/mission.hpp"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace game {

class MissionsScreen;

class MissionUI final : public engine::Component {
  public:
    static constexpr float BAR_SECONDS = 0.2f;
    static constexpr float PAUSE_SECONDS = 0.2f;
    static constexpr const char* NO_MISSION_TEXT = "Something went wrong...";
    static constexpr const char* NO_DEFINITION_TEXT = "Something went wrong..";

    // Authored.
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Image> progressBarNew;
    engine::Ref<engine::Image> progressBarCurrent;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Image> rewardBackground;
    engine::Ref<engine::Text> rewardAmountText;

    // Run time.
    bool justCompleted = false;  // reached its goal and not paid before this opening
    Mission mission;
    MissionDifficultyTier tier = MissionDifficultyTier::Easy;
    float goal = 0.0f;
    float progress = 0.0f;
    float confirmedProgress = 0.0f;
    float progressBarNewAmount = 0.0f;
    float progressBarCurrentAmount = 0.0f;
    bool activated = false;
    bool progressed = false;
    bool completed = false;
    bool setupDone = false;
    engine::Ref<MissionsScreen> missionsScreen;

    void Describe(engine::Fields& f) override;

    // Reads the mission's save entry and shows it; with force also decides whether it was
    // just completed. A paid mission starts its countdown.
    void Setup(const Mission& mission, MissionDifficultyTier tier, MissionsScreen* screen, bool force);
    // The card's presentation at an opening: activation, the bar rising, the completion.
    engine::Sequence SetupSequence();
    // Drops this card's mission from the active ones and shows its tier's replacement.
    void SetupNextMission();
    void Refresh();

    // "HH:MM:SS" of the seconds, rounded down.
    static std::string CountdownText(double seconds);

  private:
    // Counts the cooldown down once a second; when it is over, the next mission.
    engine::Sequence TimerSequence();
    void StartTimer();
    void StopTimer();

    engine::SequenceHandle timerSequenceCo_;
};

}  // namespace game
