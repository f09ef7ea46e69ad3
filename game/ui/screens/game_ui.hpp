#pragma once
// The interface root of the game scene. It registers the screens under it by type, opens one
// at a time (or one on top of another), remembers the one that was current before, tells the
// music which screen is showing, gives buttons their sound and haptic, runs the rate-app
// prompt, hosts the sequences of screens and widgets so that they outlive a switched-off
// widget object, passes the player's killstreaks on to the gameplay screen's banner, and
// while it lives gives the touch controls their way to its HUD (IControlsScreen).
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "game/core/services/game_screen_type.hpp"
#include "game/core/services/scene_service.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace engine {
class Camera;
class Canvas;
class Image;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

class DebugPanel;
class GameOverScreen;
class GameplayScreen;
class GameScreen;
class IControlsScreen;
struct KillstreakChangedFact;
class LevelCompleteScreen;
class LoadingScreen;
class MainMenuScreen;
class MysteryBoxScreen;
class RewardScreen;

class GameUI : public SceneService<GameUI> {
  public:
    // The screens the rest of the game reaches by type; each must be registered.
    static constexpr GameScreenType TYPED_SCREENS[] = {
        GameScreenType::MainMenu,   GameScreenType::Gameplay, GameScreenType::Reward,
        GameScreenType::Missions,   GameScreenType::Shop,     GameScreenType::WeaponOffer,
        GameScreenType::MysteryBox, GameScreenType::GameOver, GameScreenType::LevelComplete,
    };

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<game::DebugPanel> debugPanel;
    engine::Ref<engine::SceneObject> audioDebugPanel;
    // Full-screen image; the pause screen shows the frozen game frame in it.
    engine::Ref<engine::Image> overlay;

    void Describe(engine::Fields& f) override;
    // Registers the screens (deactivated), finds the loading screen, reports typed screens
    // that are missing, hides the overlay, listens to the killstreaks, and makes the
    // gameplay HUD the touch controls' current screen.
    void Awake() override;
    // Lets the controls' screen go: a player that outlives the root keeps one that shows
    // nothing.
    void OnDestroy() override;
    // Runs the debug panel's frame.
    void Update() override;

    engine::Canvas* Canvas() const { return canvas.get(); }
    engine::RectTransform* CanvasRectTransform() const;
    engine::Camera* UICamera() const { return uiCamera.get(); }
    game::DebugPanel* DebugPanel() const { return debugPanel.get(); }
    engine::SceneObject* AudioDebugPanel() const { return audioDebugPanel.get(); }
    engine::Image* Overlay() const { return overlay.get(); }
    game::LoadingScreen* LoadingScreen() const { return loadingScreen_.get(); }
    game::MainMenuScreen* MainMenuScreen() const;
    game::GameplayScreen* GameplayScreen() const;
    game::GameOverScreen* GameOverScreen() const;
    game::LevelCompleteScreen* LevelCompleteScreen() const;
    game::RewardScreen* RewardScreen() const;
    game::MysteryBoxScreen* MysteryBoxScreen() const;

    GameScreen* CurrentGameScreen() const { return current_.get(); }
    GameScreen* PreviousGameScreen() const { return previous_.get(); }
    // The registered screen of the type, or null.
    GameScreen* GetScreen(GameScreenType type) const;
    template <class T>
    T* Screen(GameScreenType type) const {
        return dynamic_cast<T*>(GetScreen(type));
    }
    // In registration order (the order in which they sit under the root).
    const std::vector<engine::Ref<GameScreen>>& screens() const { return order_; }

    // Opens the screen of the type and makes it current; the others close unless
    // onTopOfCurrent. Opening the current type again does nothing unless forced. A type
    // with no registered screen is logged and changes nothing.
    void OpenScreen(GameScreenType screenType, bool forced = false, bool onTopOfCurrent = false);
    // Closes the current screen and leaves none current; the previous one stays as it was.
    void CloseCurrentScreen();
    void OpenPreviousScreen();

    void ClickFeedback(SoundManager::ButtonType type, bool hapticFeedback);

    // The rate-app prompt: marks it shown and saved, asks the SDK for its prompt, then runs
    // the callback at once.
    void ShowRateUs(std::function<void()> continueCallback);
    void ContinueAfterRateUs();
    void ShowAndroidRateUs();
    void ShowIOSRateUs();
    void SaveShowedRateUs();

    // Whether the first touch (or, without touches, the default pointer) is over the interface.
    static bool IsPointerOverUI();

  private:
    void RegisterScreens();
    // A type's banner first shows at its second kill; the record outlives the banner's hold.
    void OnKillstreakChanged(const KillstreakChangedFact& fact);

    std::map<GameScreenType, engine::Ref<GameScreen>> byType_;
    std::vector<engine::Ref<GameScreen>> order_;
    engine::Ref<GameScreen> current_;
    engine::Ref<GameScreen> previous_;
    // Counts opens, so an open can tell that a nested one ran from inside a screen's Open.
    unsigned openCount_ = 0;
    engine::Ref<game::LoadingScreen> loadingScreen_;
    std::shared_ptr<IControlsScreen> controlsScreen_;
    std::function<void()> continueAfterRateUsCallback_;
};

}  // namespace game
