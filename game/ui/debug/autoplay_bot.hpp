#pragma once
// A player made of code for end-to-end runs: after every frame it looks at the screen as a
// person would and plays only through touches, fed to the input as a script. It presses the
// main menu's start button, closes or continues whatever menu screen opens (the missions
// screen, the level-complete screen and its offers, the game-over screen's restart), picks
// an item at a checkpoint stop, plays a missile-chest game by tapping its closed chests and
// the overlay's decline button when the reload is offered, and during play taps the nearest
// visible enemy or target (a vehicle by its flying body; with a melee weapon in hand only one
// within reach), or on a mounted gun drags its crosshair onto it with the running thumb lifted;
// a passive bot never attacks an enemy. It counts completed levels,
// deaths and kills, and gives up when a level takes longer than its limit of game time.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/core/services/game_state.hpp"

namespace engine {
class Button;
class Engine;
class ScriptedInput;
class SceneObject;
}  // namespace engine

namespace game {

class GameManager;
class Player;

class AutoplayBot {
  public:
    struct Options {
        int levels = 1;                 // levels to complete (a passive bot: attempts to make)
        bool passive = false;           // never attacks
        float levelTimeLimit = 600.0f;  // game seconds one level may take, restarts included
    };

    struct Result {
        int completed = 0;
        int deaths = 0;
        int kills = 0;
        float gameTime = 0.0f;  // game seconds of the run
        double realTime = 0.0;  // wall-clock seconds of the run
        bool timedOut = false;  // a level took longer than its limit
    };

    // Puts a scripted input source on the engine; the run starts at the next frame.
    AutoplayBot(engine::Engine& engine, Options options);

    // Looks at the game after a frame and queues the next touches; false once the run is over.
    bool Tick();

    bool finished() const { return finished_; }
    // Finished with every level completed (a passive bot: every attempt made) in time.
    bool succeeded() const;
    const Result& result() const { return result_; }
    // "autoplay: completed C of N levels, deaths D, kills K, game time G s, real time R s"
    std::string Summary() const;

  private:
    void Observe();
    void Act();
    // Holds the running thumb down while the player can move, and lifts it otherwise.
    void Run(bool play);
    void Tap(engine::Vector2 pixels);
    // The first tappable button among the screen's whose call names hold a word of the list,
    // the words tried in order, leaving out the buttons passed.
    static engine::Button* FindButton(engine::SceneObject& root, const std::vector<const char*>& words,
                                      const std::vector<engine::Ref<engine::Button>>& passed = {});
    static engine::Vector2 ScreenPoint(const engine::Button& button);
    bool TapMenuScreen();
    // The nearest visible enemy or target within range, as a point on the screen.
    std::optional<engine::Vector2> NearestTarget() const;
    bool TapNearestTarget();
    // While the player is on a mounted gun: holds a finger down and drags the crosshair onto
    // the nearest target, the gun firing as long as it is held; true while mounted.
    bool AimMountedGun();
    // At a checkpoint stop on the gameplay screen: taps a card not tried yet once it stands
    // still, or the continue button when no card is left; true while it has something to do.
    bool TapCheckpointItem();
    // While a missile-chest game runs: taps the first closed chest in view, or the decline
    // button of the reload offer; true so that nothing else is tapped meanwhile.
    bool PlayChestGame();
    void Finish(bool timedOut);

    engine::Engine& engine_;
    Options options_;
    engine::ScriptedInput* input_ = nullptr;
    Result result_;
    bool finished_ = false;
    std::chrono::steady_clock::time_point started_;
    float startGameTime_ = 0.0f;

    // What the previous frame showed.
    GameManager* manager_ = nullptr;
    GameState state_ = GameState::MainMenu;
    Player* player_ = nullptr;
    int playerKills_ = 0;
    const void* screen_ = nullptr;
    int screenFrames_ = 0;    // frames the current screen has been showing
    int framesToAction_ = 0;  // frames before the next touch
    bool running_ = false;    // the running thumb is down
    bool aiming_ = false;     // the aiming finger is down on a mounted gun, at aimFinger_
    engine::Vector2 aimFinger_{0.0f};
    int levelShown_ = -1;  // the saved level whose clock runs
    float levelStartTime_ = -1.0f;
    // The checkpoint cards already tapped, and the card last looked at with where it showed.
    std::vector<engine::Ref<engine::Button>> triedCards_;
    engine::Ref<engine::Button> cardSeen_;
    engine::Vector2 cardPoint_{0.0f};
};

}  // namespace game
