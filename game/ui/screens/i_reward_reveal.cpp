/*
 * Looks up the screen registered as Reward and casts it to the reveal interface, logging an error
 * when either step yields nothing.
 */
#include "game/ui/screens/i_reward_reveal.hpp"

#include "engine/core/log.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game {

IRewardReveal* RewardReveal() {
    auto* reveal =
        GameUI::I ? dynamic_cast<IRewardReveal*>(GameUI::I->GetScreen(GameScreenType::Reward)) : nullptr;
    if (!reveal) engine::Log::Error("No reward screen to show a reward on");
    return reveal;
}

}  // namespace game
