/*
 * Asks the player for a rating and then hands control back to the UI root. Opening plays the open
 * animation and arms the buttons, and the first press on either disarms both. Rating opens the
 * store page and runs a timed thank-you before continuing, while declining continues at once.
 */
#include "game/ui/screens/rate_us_screen.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/files.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool RATE_US_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<RateUsScreen>("RateUsScreen");
[[maybe_unused]] const bool RATE_US_SCREEN_OPERATIONS_REGISTERED = engine::Operations::Register<RateUsScreen>(
    "RateUsScreen", {
                        {"RateButton", &RateUsScreen::RateButton},
                        {"NoThanksButton", &RateUsScreen::NoThanksButton},
                        {"SoundShowContent", &RateUsScreen::SoundShowContent},
                        {"SoundShowButtons", &RateUsScreen::SoundShowButtons},
                    });
}  // namespace

void RateUsScreen::Describe(engine::Fields& f) {
    GameScreen::Describe(f);
    f("animator", animator);
    f("delayBeforeThankYouClose", delayBeforeThankYouClose);
    f("delayAfterThankYou", delayAfterThankYou);
}

void RateUsScreen::Open() {
    GameScreen::Open();
    gameObject()->SetActive(true);
    if (animator) animator->SetTrigger(AnimHash::OPEN);
    // Armed again at each opening, since a press leaves the flag cleared.
    buttonsInteractable = true;
}

void RateUsScreen::RateButton() {
    if (!buttonsInteractable) return;
    buttonsInteractable = false;
    if (!GameUI::I) return;
    GameUI::I->ClickFeedback(SoundManager::ButtonType::Default, true);
    // The address is the store link with the application's identifier appended.
    engine::Engine::Current().GetSystem<engine::Application>().OpenUrl(
        std::string(STORE_LINK) + engine::platform::ApplicationIdentifier());
    GameUI::I->StartSequence(ThankYouSequence(), this);
}

// Continues only after both authored delays: with 1 and 2 seconds the closing animation is
// triggered at 1 and the game moves on at 3.
engine::Sequence RateUsScreen::ThankYouSequence() {
    co_yield engine::WaitForSeconds(delayBeforeThankYouClose);
    if (animator) animator->SetTrigger(AnimHash::CLOSE_THANK_YOU);
    co_yield engine::WaitForSeconds(delayAfterThankYou);
    Continue();
}

// Shares the flag with RateButton, so declining during the thank-you does nothing and
// ContinueAfterRateUs isn't called a second time.
void RateUsScreen::NoThanksButton() {
    if (!buttonsInteractable) return;
    buttonsInteractable = false;
    if (GameUI::I) GameUI::I->ClickFeedback(SoundManager::ButtonType::Default, true);
    Continue();
    if (animator) animator->SetTrigger(AnimHash::CLOSE);
}

void RateUsScreen::Continue() {
    if (GameUI::I) GameUI::I->ContinueAfterRateUs();
}

}  // namespace game
