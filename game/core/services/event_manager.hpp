#pragma once
// The game's global events. They are recreated by Initialize at every load of the game
// scene, so listeners of the previous scene drop out with the old event objects. The fight's
// and the traversal's facts are not: their listeners are scene components, dropped as each is
// destroyed, and some of them wake before the load reaches Initialize.
#include <memory>

#include "engine/core/event.hpp"

namespace game {

class GameScreen;
struct KillstreakChangedFact;
struct PawnDamagedFact;
struct PawnKilledFact;
struct ShotFact;
struct ZiplineGrabbedFact;

class EventManager {
  public:
    struct UIEvents {
        // Raised by a screen as it closes, with that screen.
        engine::Event<GameScreen*> OnGameScreenClosing;
    };
    // Raised by the pawns as the fight goes (the records: game/pawns/health/fight_facts.hpp).
    // Listeners run at once, inside the raising call, so each effect comes where the pawn
    // raised its fact.
    struct FightEvents {
        engine::Event<const PawnDamagedFact&> OnPawnDamaged;
        engine::Event<const PawnKilledFact&> OnPawnKilled;
        engine::Event<const KillstreakChangedFact&> OnKillstreakChanged;
        engine::Event<const ShotFact&> OnShotMade;
        engine::Event<const ShotFact&> OnShotHit;
        // Whether the player stands in a boss's danger, every frame of the boss's checks.
        engine::Event<bool> OnBossDanger;
    };
    // Raised by the pawns' traversal as a pawn makes a move (the records:
    // game/pawns/traversal/traversal_facts.hpp), listeners inside the raising call.
    struct TraversalEvents {
        engine::Event<const ZiplineGrabbedFact&> OnZiplineGrabbed;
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
    static FightEvents& Fight();
    static TraversalEvents& Traversal();

    // Drops the events, the fight's and the traversal's too, and the initialized flag (test
    // fixtures).
    static void ResetStatics();
};

}  // namespace game
