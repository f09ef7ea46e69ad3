#include "game/ui/hud/missile_chest_ui.hpp"

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_group_fade.hpp"
#include "engine/ui/image.hpp"
#include "game/levels/chests/missile_chest.hpp"
#include "game/pawns/graphics/anim_hash.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MISSILE_CHEST_UI_REGISTERED =
    engine::ComponentTypes::Register<MissileChestUI>("MissileChestUI");
[[maybe_unused]] const bool MISSILE_CHEST_UI_OPERATIONS_REGISTERED =
    engine::Operations::Register<MissileChestUI>("MissileChestUI",
                                                 {
                                                     {"ReloadButton", &MissileChestUI::ReloadButton},
                                                     {"NoThanksButton", &MissileChestUI::NoThanksButton},
                                                 });

// The nested canvas is not what the touches see: the group's raycast flag is.
void SetTouchable(engine::CanvasGroup* group, bool touchable) {
    if (group) group->blocksRaycasts = touchable;
}
// The decline button transparent and untouchable, as it waits to fade in.
void ResetNoThanks(engine::CanvasGroup* noThanks) {
    if (!noThanks) return;
    engine::tween::Kill(noThanks);
    noThanks->SetAlpha(0.0f);
    SetTouchable(noThanks, false);
}
}  // namespace

void MissileChestUI::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("canvas", canvas);
    f("canvasGroup", canvasGroup);
    f("missileSprite", missileSprite);
    f("noMissileSprite", noMissileSprite);
    f("missileImages", missileImages);
    f("continueButtonsAnimator", continueButtonsAnimator);
    f("noThanksCanvasGroup", noThanksCanvasGroup);
}

void MissileChestUI::Setup() {
    if (isSetupDone) return;
    isSetupDone = true;
    SetRemainingAmmo(static_cast<int>(missileImages.size()));
    if (canvas) canvas->SetEnabled(false);
    SetTouchable(canvasGroup.get(), false);
    if (continueButtonsAnimator) continueButtonsAnimator->gameObject()->SetActive(false);
    ResetNoThanks(noThanksCanvasGroup.get());
}

void MissileChestUI::Show() {
    engine::CanvasGroup* group = canvasGroup.get();
    if (group) {
        engine::tween::Kill(group);
        group->SetAlpha(0.0f);
        SetTouchable(group, true);
    }
    if (canvas) canvas->SetEnabled(true);
    engine::tween::Fade(group, 1.0f, FADE_SECONDS);
}

void MissileChestUI::Hide() {
    // Continue buttons left up (a decline ends the game with them shown) must not come back
    // with the next game's overlay.
    ResetContinueButtons();
    if (continueButtonsAnimator) continueButtonsAnimator->gameObject()->SetActive(false);
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) {
        if (canvas) canvas->SetEnabled(false);
        return;
    }
    engine::tween::Kill(group);
    // Buttons left under the hidden overlay must not swallow the game's touches.
    SetTouchable(group, false);
    engine::Ref<engine::Canvas> overlay = canvas;
    engine::tween::Fade(group, 0.0f, FADE_SECONDS).OnComplete([overlay] {
        if (overlay) overlay->SetEnabled(false);
    });
}

void MissileChestUI::SetRemainingAmmo(int ammo) {
    const int pips = static_cast<int>(missileImages.size());
    for (int i = 0; i < pips; ++i) {
        engine::Image* pip = missileImages[static_cast<std::size_t>(i)].get();
        if (pip) pip->sprite = i < pips - ammo ? noMissileSprite.shared() : missileSprite.shared();
    }
}

void MissileChestUI::ShowContinueButtons() {
    continueButtonsInteractable = true;
    StopSequence(continueButtonsSequence_);
    continueButtonsSequence_ = StartSequence(ContinueButtonsSequence());
}

engine::Sequence MissileChestUI::ContinueButtonsSequence() {
    // A decline button left up by an earlier row waits its 4 s again.
    ResetNoThanks(noThanksCanvasGroup.get());
    co_yield nullptr;
    co_yield nullptr;
    if (engine::Animator* buttons = continueButtonsAnimator.get()) {
        buttons->gameObject()->SetActive(true);
        buttons->SetTrigger(AnimHash::SHOW);
    }
    co_yield engine::WaitForSeconds(NO_THANKS_DELAY);
    if (engine::CanvasGroup* noThanks = noThanksCanvasGroup.get()) {
        engine::tween::Fade(noThanks, 1.0f, NO_THANKS_FADE_SECONDS);
        SetTouchable(noThanks, true);
    }
}

void MissileChestUI::HideContinueButtons() {
    ResetContinueButtons();
    if (continueButtonsAnimator) continueButtonsAnimator->SetTrigger(AnimHash::HIDE);
}

void MissileChestUI::ResetContinueButtons() {
    continueButtonsInteractable = false;
    // A reload within the decline's wait: it must not fade in over the hidden buttons.
    StopSequence(continueButtonsSequence_);
    ResetNoThanks(noThanksCanvasGroup.get());
}

void MissileChestUI::ReloadButton() {
    if (!continueButtonsInteractable) return;
    engine::Ref<MissileChestUI> self = this;
    engine::Engine::Current().GetSystem<engine::QuorvKit>().showRewarded(
        RELOAD_REWARDED, [self](bool success) {
            // A failed advertisement leaves the buttons up for another try or a decline.
            MissileChestUI* ui = self.get();
            if (!success || !ui) return;
            if (MissileChest* chest = MissileChest::Current()) chest->ReloadAmmo();
            ui->continueButtonsInteractable = false;
        });
}

void MissileChestUI::NoThanksButton() {
    if (!continueButtonsInteractable) return;
    MissileChest* chest = MissileChest::Current();
    if (!chest) return;
    chest->NoThanksDeactivate();
    continueButtonsInteractable = false;
}

}  // namespace game
