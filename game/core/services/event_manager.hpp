#pragma once
// The game's global events. They are recreated by Initialize at every load of the game
// scene, so listeners of the previous scene drop out with the old event objects.
#include <memory>

#include "engine/core/event.hpp"

namespace game {

class GameScreen;

class EventManager {
  public:
    struct UIEvents {
        // Raised by a screen as it closes, with that screen.
        engine::Event<GameScreen*> OnGameScreenClosing;
    };

    static void Initialize();
    static bool initialized();

    static engine::Event<>& assetsInitializedEvent();
    static engine::Event<>& refreshCurrencyEvent();
    static engine::Event<>& refreshTokensEvent();
    static engine::Event<>& levelCompletedEvent();
    static engine::Event<>& gameOverEvent();
    static engine::Event<>& checkpointEvent();
    static engine::Event<>& onIntroCutsceneEvent();
    static engine::Event<>& graphicsQualityChangedEvent();
    static engine::Event<>& onLoadingScreenOpened();
    static engine::Event<>& onLoadingScreenClosing();
    static UIEvents& UI();

    // Drops the events and the initialized flag (test fixtures).
    static void ResetStatics();
};

}  // namespace game
