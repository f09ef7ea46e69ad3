/*
 * Keeps three timed runs and a row of reusable pips over widgets that may be absent, so uses of
 * them are guarded by null checks. Banner and pop-ups are sequences on this object: a handle tells
 * whether one is running, and OnDisable resets the handles so that the next Open or kill starts
 * afresh. Pop-ups form a chain in which each run starts the next from the queue, and Open restarts
 * a chain that was cut. The checkpoint fade runs on the GameUI root instead, so it has to check
 * for itself that its level is still the current one.
 */
#include "game/ui/screens/gameplay_screen.hpp"

#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/ui/currency/currency_counter.hpp"
#include "game/ui/currency/currency_particles.hpp"
#include "game/ui/hud/bullet_ui.hpp"
#include "game/ui/hud/controls_ui.hpp"
#include "game/ui/hud/danger_label.hpp"
#include "game/ui/hud/finger_tutorial.hpp"
#include "game/ui/hud/health_bar.hpp"
#include "game/ui/hud/missile_chest_ui.hpp"
#include "game/ui/hud/ui_corgi_rescue_crosshair.hpp"
#include "game/ui/hud/ui_crosshair.hpp"
#include "game/ui/hud/ui_damage_system.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/item_display.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GAMEPLAY_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<GameplayScreen>("GameplayScreen");
// Binds the two handlers to names, so authored buttons can call them without C++ code referring to
// them; renaming a key here breaks the buttons that use the old one.
[[maybe_unused]] const bool GAMEPLAY_SCREEN_OPERATIONS_REGISTERED =
    engine::Operations::Register<GameplayScreen>(
        "GameplayScreen", {
                              {"PauseButton", &GameplayScreen::PauseButton},
                              {"CheckpointContinueButton", &GameplayScreen::CheckpointContinueButton},
                          });
}  // namespace

// The base's fields come first. Each string is the key under which the reference is authored, so
// it must change together with the data; a reference that is not filled in stays null.
void GameplayScreen::Describe(engine::Fields& f) {
    GameScreen::Describe(f);
    f("levelNumberText", levelNumberText);
    f("healthBar", healthBar);
    f("killstreakAnim", killstreakAnim);
    f("killstreakText", killstreakText);
    f("killstreakAmountText", killstreakAmountText);
    f("bulletTemplate", bulletTemplate);
    f("bulletHolder", bulletHolder);
    f("gameplayPopupAnim", gameplayPopupAnim);
    f("gameplayPopupText", gameplayPopupText);
    f("gameplayPopupBackground", gameplayPopupBackground);
    f("gameplayPopupIcon", gameplayPopupIcon);
    f("gameplayPopupIconRect", gameplayPopupIconRect);
    f("gameplayPopupDuration", gameplayPopupDuration);
    f("damage", damage);
    f("controls", controls);
    f("crosshair", crosshair);
    f("corgiRescueCrosshair", corgiRescueCrosshair);
    f("dangerLabel", dangerLabel);
    f("fingerTutorial", fingerTutorial);
    f("checkpointContinueCanvasGroup", checkpointContinueCanvasGroup);
    f("checkpointContinueButtonHolder", checkpointContinueButtonHolder);
    f("missileChest", missileChest);
    f("currencyCounter", currencyCounter);
    f("currencyParticles", currencyParticles);
    f("worldLabels", worldLabels);
}

void GameplayScreen::Awake() {
    GameScreen::Awake();
    IMissileChestScreen::SetCurrent(this);
}

void GameplayScreen::OnDestroy() {
    // Gives the place up only if it is still this screen's. If another screen has become current
    // meanwhile, clearing without the check would cut off that one.
    if (IMissileChestScreen::Current() == this) IMissileChestScreen::SetCurrent(nullptr);
}

void GameplayScreen::Open() {
    GameScreen::Open();
    // The saved level counts from zero, so a stored 0 reads "Level 1".
    if (levelNumberText)
        levelNumberText->SetText(engine::Log::Format("Level {0}", Save::gameData().currentLevel + 1));
    if (healthBar) healthBar->Setup(Player::I, false);
    // Rebuilt from the pips already under the holder, so that those instantiated in an earlier
    // level are used again instead of being added a second time.
    bullets.clear();
    if (bulletHolder) {
        for (BulletUI* bullet : bulletHolder->gameObject()->GetComponentsInChildren<BulletUI>(true))
            bullets.emplace_back(bullet);
    }
    // With a total of 0 no pip is created and the existing ones are switched off; the row stays
    // empty until SetupAmmo is called with a real count.
    SetupAmmo(0);
    if (missileChest) missileChest->Setup();
    // Starts only the first waiting pop-up, because PopupSequence goes on to the rest itself.
    // Opening a screen whose pop-up is still running must not start a second chain beside it.
    if (!PopupShowing() && !gameplayPopups.empty() && gameObject()->activeInHierarchy()) {
        GameplayPopup next = std::move(gameplayPopups.front());
        gameplayPopups.pop_front();
        StartPopup(std::move(next));
    }
}

void GameplayScreen::OnDisable() {
    // With the handle empty PopupShowing is false, which lets the next Open take up the queue. The
    // queue itself is kept; the pop-up that was showing had already left it.
    gameplayPopupSequenceCo = {};
    ShowPopupPanel(false);
    if (updateKillstreakSequenceCo.IsRunning() || currentKillstreakData) {
        if (killstreakAnim) killstreakAnim->SetBool(AnimHash::VISIBLE, false);
        // Forgetting the record makes the next kill bring the banner in with APPEAR, even if it
        // belongs to the same record.
        currentKillstreakData = nullptr;
    }
    updateKillstreakSequenceCo = {};
}

void GameplayScreen::RefreshHealth() {
    if (healthBar) healthBar->Refresh();
}

void GameplayScreen::PauseButton() {
    if (GameUI::I) GameUI::I->ClickFeedback(SoundManager::ButtonType::Settings, true);
    if (GameManager::I) GameManager::I->Pause();
}

void GameplayScreen::UpdateKillstreak(DeathType, const KillstreakData& killstreakData) {
    if (killstreakText) killstreakText->SetText(killstreakData.title);
    if (killstreakAmountText)
        killstreakAmountText->SetText(engine::Log::Format("x{0}", killstreakData.amount));
    // Records are compared by address, not by content. Two kills passed with the same object give
    // APPEAR and then POP; an equal copy would count as a new streak.
    if (currentKillstreakData == &killstreakData) {
        if (killstreakAnim) killstreakAnim->SetTrigger(AnimHash::POP);
    } else {
        currentKillstreakData = &killstreakData;
        if (killstreakAnim) {
            killstreakAnim->SetTrigger(AnimHash::APPEAR);
            killstreakAnim->SetBool(AnimHash::VISIBLE, true);
        }
    }
    // Each kill restarts the countdown: after kills at 0 s and 3 s the banner hides at 7 s. Left
    // running, the first sequence would hide it at 4 s.
    if (updateKillstreakSequenceCo.IsRunning()) StopSequence(updateKillstreakSequenceCo);
    updateKillstreakSequenceCo = {};
    if (gameObject()->activeInHierarchy()) updateKillstreakSequenceCo = StartSequence(KillstreakSequence());
}

engine::Sequence GameplayScreen::KillstreakSequence() {
    co_yield engine::WaitForSeconds(KILLSTREAK_SECONDS);
    if (killstreakAnim) killstreakAnim->SetBool(AnimHash::VISIBLE, false);
    currentKillstreakData = nullptr;
}

void GameplayScreen::ShowGameplayPopup(const std::string& info, engine::Sprite* sprite,
                                       const Orientation& orientation) {
    ShowGameplayPopup(info, sprite, orientation, engine::Color::clear());
}

void GameplayScreen::ShowGameplayPopup(const std::string& info, engine::Sprite* sprite,
                                       const Orientation& orientation, engine::Color color) {
    GameplayPopup popup{info, color, sprite, orientation};
    // Off screen, a pop-up waits for the next open, as it would behind a running one.
    if (PopupShowing() || !gameObject()->activeInHierarchy()) {
        gameplayPopups.push_back(std::move(popup));
        return;
    }
    StartPopup(std::move(popup));
}

void GameplayScreen::StartPopup(GameplayPopup popup) {
    gameplayPopupSequenceCo = StartSequence(PopupSequence(std::move(popup)));
}

// The pop-up is taken by value so that the sequence owns its text and orientation; the caller's
// copy is gone by the time the sequence resumes.
engine::Sequence GameplayScreen::PopupSequence(GameplayPopup popup) {
    if (gameplayPopupText) gameplayPopupText->SetText(popup.info);
    ItemDisplay::ShowIcon(gameplayPopupIcon.get(), popup.sprite);
    ItemDisplay::ApplyOrientation(gameplayPopupIconRect.get(), popup.orientation);
    // A clear colour leaves the background as it is, including a tint set by an earlier pop-up.
    if (popup.color != engine::Color::clear() && gameplayPopupBackground)
        gameplayPopupBackground->color = popup.color;
    if (SoundManager::I) SoundManager::I->GearCollected();
    ShowPopupPanel(true);
    if (gameplayPopupAnim) gameplayPopupAnim->SetTrigger(AnimHash::APPEAR);
    co_yield engine::WaitForSeconds(gameplayPopupDuration);
    if (gameplayPopupAnim) gameplayPopupAnim->SetTrigger(AnimHash::DISAPPEAR);
    // Gives the animator a frame to act on the trigger, since the state read below would otherwise
    // still be the one before it.
    co_yield nullptr;
    if (gameplayPopupAnim) {
        engine::AnimatorStateInfo state = gameplayPopupAnim->GetCurrentAnimatorStateInfo(0);
        // Waits out the exit clip only if the animator has really entered it; in another state its
        // length would mean nothing here.
        if (state.IsName("Disappear")) co_yield engine::WaitForSeconds(state.length);
    }
    if (gameplayPopups.empty()) {
        ShowPopupPanel(false);
        // The sequence is still running at this point, so the handle is dropped by hand to let a
        // new pop-up start at once rather than queue.
        gameplayPopupSequenceCo = {};
        co_return;
    }
    GameplayPopup next = std::move(gameplayPopups.front());
    gameplayPopups.pop_front();
    // The new run's handle replaces this one's, so PopupShowing stays true along the chain and
    // pop-ups arriving meanwhile keep their turn.
    StartPopup(std::move(next));
}

void GameplayScreen::ShowPopupPanel(bool shown) {
    if (gameplayPopupAnim && !gameplayPopupAnim->controller())
        gameplayPopupAnim->gameObject()->SetActive(shown);
}

Checkpoint* GameplayScreen::CurrentCheckpoint() {
    if (!LevelManager::I || !LevelManager::I->currentLevel) return nullptr;
    const std::vector<engine::Ref<Checkpoint>>& checkpoints = LevelManager::I->currentLevel->checkpoints;
    // The saved number counts from one, and 0 means none reached. With three checkpoints, 3 gives
    // index 2, while 0 and 4 both give null.
    int position = Save::gameData().currentCheckpoint - 1;
    if (position < 0 || position >= static_cast<int>(checkpoints.size())) return nullptr;
    return checkpoints[static_cast<std::size_t>(position)].get();
}

void GameplayScreen::ActivateCheckpoint() {
    // Hosted by the root so that the wait and fade go on if this screen's object is switched off,
    // unlike the banner and the pop-ups. Without a root nothing starts.
    if (GameUI::I) GameUI::I->StartSequence(CheckpointSequence(), this);
}

engine::Sequence GameplayScreen::CheckpointSequence() {
    // The holder stays disabled through the fade; ShowCheckpointContinueButton enables it
    // separately.
    if (checkpointContinueButtonHolder) checkpointContinueButtonHolder->SetEnabled(false);
    // Remembered so that the check after the wait can tell whether the level was replaced in the
    // meantime.
    engine::Ref<Level> level = LevelManager::I ? LevelManager::I->currentLevel : engine::Ref<Level>();
    float t = 0.0f;
    while (t < 1.0f) {
        // Looked up again each frame, because the level and its checkpoints may change between
        // frames. While there is none, the loop simply runs to its time limit.
        Checkpoint* checkpoint = CurrentCheckpoint();
        if (checkpoint && checkpoint->itemsCollected >= 1) break;
        t += engine::Time::deltaTime() * CHECKPOINT_WAIT_RATE;
        co_yield nullptr;
    }
    if (!LevelManager::I || LevelManager::I->currentLevel != level) co_return;
    engine::Ref<engine::CanvasGroup> group = checkpointContinueCanvasGroup;
    if (!group) co_return;
    group->gameObject()->SetActive(true);
    t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / CHECKPOINT_FADE_SECONDS;
        // Alpha is set before the first yield, so the group does not show a frame at its old
        // value. At 60 frames a second each pass adds about 0.083, which takes some 12 frames.
        group->SetAlpha(t);
        co_yield nullptr;
        // The group may have been destroyed during the yield, so it is tested before the next pass
        // touches it.
        if (!group) co_return;
    }
}

void GameplayScreen::ShowCheckpointContinueButton() {
    if (checkpointContinueButtonHolder) checkpointContinueButtonHolder->SetEnabled(true);
}

void GameplayScreen::CheckpointContinueButton() {
    Checkpoint* checkpoint = CurrentCheckpoint();
    if (!checkpoint) return;
    if (!checkpoint->watchedAd) {
        // The ad's callback can come long after this call, so it holds references it can test
        // instead of a bare this and checkpoint pointer.
        engine::Ref<GameplayScreen> self = this;
        engine::Ref<Checkpoint> target = checkpoint;
        bool shown = engine::Engine::Current().GetSystem<engine::QuorvKit>().showInterstitial(
            CHECKPOINT_INTERSTITIAL,
            [self, target] {
                if (self) self->CheckpointContinue(target.get());
            },
            0);
        // If an ad is shown, its callback ends the checkpoint. Otherwise the code falls through
        // and ends it at once, so a missing ad never holds the player up.
        if (shown) return;
    }
    CheckpointContinue(checkpoint);
}

void GameplayScreen::CheckpointContinue(Checkpoint* currentCheckpoint) {
    // Null can arrive from the ad callback, when the checkpoint went away while the ad was up.
    if (!currentCheckpoint || currentCheckpoint->deactivated) return;
    currentCheckpoint->Deactivate();
    if (checkpointContinueCanvasGroup) checkpointContinueCanvasGroup->gameObject()->SetActive(false);
}

void GameplayScreen::SetupAmmo(int totalAmmo) {
    totalAmmoCount = totalAmmo;
    // Creates only the shortfall: with 3 pips and a total of 5, two are added. Without a template
    // or holder none are made, and UpdateAmmo then stops at the pips there are.
    while (bulletTemplate && bulletHolder && static_cast<int>(bullets.size()) < totalAmmo) {
        bullets.emplace_back(engine::Instantiate(bulletTemplate.get(), bulletHolder.get()));
    }
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        // Surplus pips are switched off, not destroyed, so a later, larger total can use them
        // again.
        if (BulletUI* bullet = bullets[i].get())
            bullet->gameObject()->SetActive(static_cast<int>(i) < totalAmmo);
    }
    UpdateAmmo(totalAmmo);
}

void GameplayScreen::UpdateAmmo(int currentAmmoCount) {
    for (int i = 0; i < totalAmmoCount && i < static_cast<int>(bullets.size()); ++i) {
        BulletUI* bullet = bullets[static_cast<std::size_t>(i)].get();
        // Pips go out from the front of the row. With a total of 5 and 3 left, indices 0 and 1
        // need 5 and 4 and go dark, while 2 to 4 need 3, 2 and 1 and stay lit.
        if (bullet && bullet->bulletEnabledIcon)
            bullet->bulletEnabledIcon->gameObject()->SetActive(currentAmmoCount >= totalAmmoCount - i);
    }
}

void GameplayScreen::ShowMissileChest() {
    if (missileChest) missileChest->Show();
}

void GameplayScreen::HideMissileChest() {
    if (missileChest) missileChest->Hide();
}

void GameplayScreen::SetRemainingAmmo(int ammo) {
    if (missileChest) missileChest->SetRemainingAmmo(ammo);
}

void GameplayScreen::ShowContinueButtons() {
    if (missileChest) missileChest->ShowContinueButtons();
}

void GameplayScreen::HideContinueButtons() {
    if (missileChest) missileChest->HideContinueButtons();
}

void GameplayScreen::ShowHealthBar(bool shown) {
    if (!healthBar) return;
    if (shown) {
        healthBar->Show();
    } else {
        healthBar->Hide();
    }
}

void GameplayScreen::DisableMoveJoystick() {
    if (controls) controls->DisableMoveJoystick();
}

void GameplayScreen::ShowFingerTutorial() {
    if (fingerTutorial) fingerTutorial->Show();
}

void GameplayScreen::SetRescueCrosshairTarget(engine::Transform* target) {
    if (corgiRescueCrosshair) corgiRescueCrosshair->UpdateTarget(target);
}

void GameplayScreen::ShowRescueCrosshair() {
    if (corgiRescueCrosshair) corgiRescueCrosshair->EnableCrosshair();
}

void GameplayScreen::HideRescueCrosshair() {
    if (corgiRescueCrosshair) corgiRescueCrosshair->DisableCrosshair();
}

bool GameplayScreen::FlyCoinsToCounter(int amount, engine::Transform* startPoint) {
    // False tells the caller that no coins were launched, so nothing will land on the counter.
    if (!currencyCounter || !currencyParticles) return false;
    currencyParticles->PlayCurrencyAnimation(currencyCounter.get(), amount, startPoint, true, 0.0f,
                                             CHEST_COIN_IMAGES, CHEST_COIN_DEPTH, false, 1.0f, 0.0f, true,
                                             true);
    return true;
}

}  // namespace game
