#pragma once
// The heads-up display during play: the level number, the player's health bar, a killstreak
// banner, pick-up pop-ups shown one after another, the checkpoint continue button and a row
// of ammo pips, with the HUD widgets of their own files hung under it. The banner and the
// pop-ups run on the screen itself, so they stop whenever the screen's object goes off
// (pause, game over, level complete, cutscenes): the cut run is forgotten and the waiting
// pop-ups go on at the next open. It is what the missile-chest game shows on: the chest overlay,
// the health bar and joystick, and the coin flight into its counter.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/orientation.hpp"
#include "game/levels/chests/i_missile_chest_screen.hpp"
#include "game/pawns/health/death_type.hpp"
#include "game/ui/screens/game_screen.hpp"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class BulletUI;
class Checkpoint;
class ControlsUI;
class CurrencyCounter;
class CurrencyParticles;
class DangerLabel;
class FingerTutorial;
class HealthBar;
class MissileChestUI;
class UICorgiRescueCrosshair;
class UICrosshair;
class UIDamageSystem;
struct KillstreakData;

class GameplayScreen : public GameScreen, public IMissileChestScreen {
  public:
    static constexpr float KILLSTREAK_SECONDS = 4.0f;
    // The continue button waits at most 2 s for the first card taken, then fades in in 0.2 s.
    static constexpr float CHECKPOINT_WAIT_RATE = 0.5f;
    static constexpr float CHECKPOINT_FADE_SECONDS = 0.2f;
    static constexpr const char* CHECKPOINT_INTERSTITIAL = "ad_interstitial_level_checkpoint_continue";
    // The chest game's coin prizes: at most 30 flying coins, each landing on the level's money.
    static constexpr int CHEST_COIN_IMAGES = 30;
    static constexpr float CHEST_COIN_DEPTH = -20.0f;

    struct GameplayPopup {
        std::string info;
        engine::Color color = engine::Color::clear();  // clear keeps the background's colour
        engine::Sprite* sprite = nullptr;
        Orientation orientation;
    };

    // Authored.
    engine::Ref<engine::Text> levelNumberText;
    engine::Ref<game::HealthBar> healthBar;
    engine::Ref<engine::Animator> killstreakAnim;
    engine::Ref<engine::Text> killstreakText;
    engine::Ref<engine::Text> killstreakAmountText;
    engine::Ref<BulletUI> bulletTemplate;
    engine::Ref<engine::Transform> bulletHolder;
    engine::Ref<engine::Animator> gameplayPopupAnim;
    engine::Ref<engine::Text> gameplayPopupText;
    engine::Ref<engine::Image> gameplayPopupBackground;
    engine::Ref<engine::Image> gameplayPopupIcon;
    engine::Ref<engine::RectTransform> gameplayPopupIconRect;
    float gameplayPopupDuration = 2.5f;
    engine::Ref<UIDamageSystem> damage;
    engine::Ref<ControlsUI> controls;
    engine::Ref<UICrosshair> crosshair;
    engine::Ref<UICorgiRescueCrosshair> corgiRescueCrosshair;
    engine::Ref<game::DangerLabel> dangerLabel;
    engine::Ref<game::FingerTutorial> fingerTutorial;
    engine::Ref<engine::CanvasGroup> checkpointContinueCanvasGroup;
    engine::Ref<engine::Image> checkpointContinueButtonHolder;
    engine::Ref<MissileChestUI> missileChest;
    engine::Ref<game::CurrencyCounter> currencyCounter;
    engine::Ref<game::CurrencyParticles> currencyParticles;
    // Full-screen layer under the other widgets where world labels place themselves.
    engine::Ref<engine::RectTransform> worldLabels;

    // Run time.
    bool movementTutorialBlocked = false;  // set by the checkpoint and the chest game while they run
    int totalAmmoCount = 0;
    std::vector<engine::Ref<BulletUI>> bullets;
    std::deque<GameplayPopup> gameplayPopups;  // waiting their turn
    engine::SequenceHandle gameplayPopupSequenceCo;
    engine::SequenceHandle updateKillstreakSequenceCo;
    const KillstreakData* currentKillstreakData = nullptr;  // the player's record shown now

    game::HealthBar* HealthBar() const { return healthBar.get(); }
    UIDamageSystem* Damage() const { return damage.get(); }
    ControlsUI* Controls() const { return controls.get(); }
    UICrosshair* Crosshair() const { return crosshair.get(); }
    UICorgiRescueCrosshair* CorgiRescueCrosshair() const { return corgiRescueCrosshair.get(); }
    game::DangerLabel* DangerLabel() const { return dangerLabel.get(); }
    game::FingerTutorial* FingerTutorial() const { return fingerTutorial.get(); }
    engine::Image* CheckpointContinueButtonHolder() const { return checkpointContinueButtonHolder.get(); }
    MissileChestUI* MissileChest() const { return missileChest.get(); }
    game::CurrencyCounter* CurrencyCounter() const { return currencyCounter.get(); }
    game::CurrencyParticles* CurrencyParticles() const { return currencyParticles.get(); }

    void Describe(engine::Fields& f) override;
    // The base's, then it becomes the chest game's screen.
    void Awake() override;
    void OnDestroy() override;
    // The base open, then the level label, the player's bar, the pips, the chest overlay's
    // one-time set-up, and the pop-ups that waited while the screen was off.
    void Open() override;
    // The banner and pop-up runs stop with the object: their handles and the banner's
    // record are let go.
    void OnDisable() override;

    void RefreshHealth();
    void PauseButton();
    // Shows the record's title and "x{amount}"; pops when it is the record shown now, else
    // appears; hides 4 s after the latest call. The death type is not used.
    void UpdateKillstreak(DeathType deathType, const KillstreakData& killstreakData);
    void ShowGameplayPopup(const std::string& info, engine::Sprite* sprite, const Orientation& orientation);
    // Queued behind a running pop-up, else shown at once.
    void ShowGameplayPopup(const std::string& info, engine::Sprite* sprite, const Orientation& orientation,
                           engine::Color color);
    // Fades the continue button in once the first card is taken (at most 2 s later).
    void ActivateCheckpoint() override;
    void ShowCheckpointContinueButton() override;
    void CheckpointContinueButton();
    // Ends the checkpoint once; a second call does nothing.
    void CheckpointContinue(Checkpoint* currentCheckpoint) override;
    void SetupAmmo(int totalAmmo);
    void UpdateAmmo(int currentAmmoCount);

    bool PopupShowing() const { return gameplayPopupSequenceCo.IsRunning(); }

    void ShowMissileChest() override;
    void HideMissileChest() override;
    void SetRemainingAmmo(int ammo) override;
    void ShowContinueButtons() override;
    void HideContinueButtons() override;
    bool MovementTutorialBlocked() const override { return movementTutorialBlocked; }
    void SetMovementTutorialBlocked(bool blocked) override { movementTutorialBlocked = blocked; }
    void ShowHealthBar(bool shown) override;
    void DisableMoveJoystick() override;
    bool FlyCoinsToCounter(int amount, engine::Transform* startPoint) override;
    void ShowFingerTutorial() override;
    void SetRescueCrosshairTarget(engine::Transform* target) override;
    void ShowRescueCrosshair() override;
    void HideRescueCrosshair() override;

  private:
    void StartPopup(GameplayPopup popup);
    // An animator without a controller can't bring the pop-up in or take it out: the pop-up
    // then shows while its sequence runs and is hidden otherwise.
    void ShowPopupPanel(bool shown);
    engine::Sequence PopupSequence(GameplayPopup popup);
    engine::Sequence KillstreakSequence();
    engine::Sequence CheckpointSequence();
    static Checkpoint* CurrentCheckpoint();
};

}  // namespace game
