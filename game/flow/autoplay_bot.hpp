#pragma once
// A player made of code for end-to-end runs: after every frame it looks at the screen as a
// person would and plays only through touches, fed to the input as a script. It presses the
// main menu's start button, closes or continues whatever menu screen opens (the missions
// screen, the level-complete screen and its offers, the game-over screen's restart), picks
// an item at a checkpoint stop, plays a missile-chest game by tapping its closed chests and
// the overlay's decline button when the reload is offered, and during play taps the nearest
// live enemy or target in play and in sight (a vehicle by its flying body; with a melee weapon
// in hand only one within reach), or on a mounted gun drags its crosshair onto it with the
// running thumb lifted, turning the view to an enemy outside it; a passive bot never attacks
// an enemy. It counts completed levels, deaths and kills, and gives up when a level takes
// longer than its limit of game time (the first level's time counts from the start), or when
// the game can't start (StartUp).
// After each level (a completed one once its screens are over) it logs the level's line:
// "autoplay: level 3 completed, game time 20.1 s, deaths 0, kills 2, coins 35, XP 120, climbs 2,
// slides 1, jumps 1, ziplines 0, ledges 0" (the traversal moves the player started, climbs
// counting vaults); a level the run stopped in names the pattern the player was in.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/core/records/traversal_type.hpp"
#include "game/core/services/game_state.hpp"

namespace engine {
class Button;
class Camera;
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
        float gameTime = 0.0f;      // game seconds of the run
        double realTime = 0.0;      // wall-clock seconds of the run
        double longestFrame = 0.0;  // wall-clock seconds of the slowest frame after the first
        bool timedOut = false;      // a level took longer than its limit
    };

    // Puts a scripted input source on the engine; the run starts at the next frame.
    AutoplayBot(engine::Engine& engine, Options options);

    // Looks at the game after a frame and queues the next touches; false once the run is over.
    bool Tick();

    bool finished() const { return finished_; }
    // Finished with every level completed (a passive bot: every attempt made) in time.
    bool succeeded() const;
    const Result& result() const { return result_; }
    // "autoplay: completed C of N levels, deaths D, kills K, game time G s, real time R s,
    // longest frame F ms"
    std::string Summary() const;
    // Where the bot taps to attack: the nearest live enemy or intact destructible that is
    // switched on, within range, on the screen and in the camera's sight, as a point on the
    // screen.
    std::optional<engine::Vector2> NearestTarget() const;

  private:
    void Observe();
    // Counts the moves the player starts in the level played.
    void CountMoves();
    void Act();
    // Holds the running thumb down while the player can move, and lifts it otherwise.
    void Run(bool play);
    // Frames of the current frame length that last about `seconds`, at least one.
    static int FramesFor(float seconds);
    void Tap(engine::Vector2 pixels);
    // The first tappable button among the screen's whose call names hold a word of the list,
    // the words tried in order, leaving out the buttons passed.
    static engine::Button* FindButton(engine::SceneObject& root, const std::vector<const char*>& words,
                                      const std::vector<engine::Ref<engine::Button>>& passed = {});
    static engine::Vector2 ScreenPoint(const engine::Button& button);
    bool TapMenuScreen();
    // A player hanging on a ledge stays there while it attacks: a person climbs up first.
    static bool HangsOnLedge();
    bool TapNearestTarget();
    // While the player is on a mounted gun: holds a finger down and drags the crosshair onto
    // the nearest target, the gun firing as long as it is held, or, with none in view, towards
    // the screen's edge on the side of the nearest live enemy, which turns the view to it;
    // past the crosshair's box the drag turns the view only a little each frame. True while
    // mounted.
    bool AimMountedGun();
    // The point just inside the screen's edge towards the nearest live enemy within range.
    std::optional<engine::Vector2> EdgeTowardsNearestEnemy(const engine::Camera& camera) const;
    // At a checkpoint stop on the gameplay screen: taps a card not tried yet once it stands
    // still, or the continue button when no card is left; true while it has something to do.
    bool TapCheckpointItem();
    // While a missile-chest game runs: taps the first closed chest in view, or the decline
    // button of the reload offer; true so that nothing else is tapped meanwhile.
    bool PlayChestGame();
    void Finish(bool timedOut);
    void StartLevel(int saved);
    // The level's coins as the game counts them: banked at its checkpoints, then picked up.
    int LevelCoins() const;
    // Logs the line of the level played, once.
    void TellLevel();

    engine::Engine& engine_;
    Options options_;
    engine::ScriptedInput* input_ = nullptr;
    Result result_;
    bool finished_ = false;
    std::chrono::steady_clock::time_point started_;
    std::optional<std::chrono::steady_clock::time_point> lastTick_;  // none before the first frame
    float startGameTime_ = 0.0f;

    // What the previous frame showed.
    GameManager* manager_ = nullptr;
    GameState state_ = GameState::MainMenu;
    Player* player_ = nullptr;
    int playerKills_ = 0;
    const void* screen_ = nullptr;
    float screenTime_ = 0.0f;    // real seconds the current screen has been showing
    float timeToAction_ = 0.0f;  // real seconds before the next touch
    bool running_ = false;       // the running thumb is down
    bool aiming_ = false;        // the aiming finger is down on a mounted gun, at aimFinger_
    engine::Vector2 aimFinger_{0.0f};
    int levelShown_ = -1;          // the saved level whose clock runs
    float levelStartTime_ = 0.0f;  // when its clock started; the run's start before the first
    // The traversal moves started in a level.
    struct Moves {
        int climbs = 0;
        int slides = 0;
        int jumps = 0;
        int ziplines = 0;
        int ledges = 0;
    };
    // What the player was doing at the previous frame.
    struct MoveState {
        bool climbing = false;
        bool sliding = false;
        TraversalType type = TraversalType::Normal;
        bool grabbing = false;
    };
    MoveState moveState_;
    // The level played, from its first start; told once it is over.
    struct LevelRun {
        bool open = false;
        int number = 0;  // counted from 1
        int deathsBefore = 0;
        int killsBefore = 0;
        int xpBefore = 0;
        bool completed = false;
        float completedTime = 0.0f;
        int coins = 0;  // at its completion
        Moves moves;
    };
    LevelRun level_;
    int bankedCoins_ = 0;  // the saved level money during play: the completion resets it
    // The checkpoint cards already tapped, and the card last looked at with where it showed.
    std::vector<engine::Ref<engine::Button>> triedCards_;
    engine::Ref<engine::Button> cardSeen_;
    engine::Vector2 cardPoint_{0.0f};
};

}  // namespace game
