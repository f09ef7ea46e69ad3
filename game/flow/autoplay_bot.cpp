#include "game/flow/autoplay_bot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/combat/vehicles/vehicle.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/services/start_up.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/chests/missile_chest.hpp"
#include "game/levels/chests/missile_chest_item.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/controls/aim_combat_controls.hpp"
#include "game/pawns/controls/controls_base.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/controls/tap_combat_controls.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "game/pawns/traversal/player_ledge_system.hpp"
#include "game/pawns/traversal/player_traversal_system.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/gameplay_screen.hpp"

namespace game {

namespace {
// A person's pace is in seconds, whatever the frame rate: a screen settles before it is
// touched, a tap is a short press (well within the controls' tap time), and taps come at
// intervals.
constexpr float SCREEN_SETTLE_TIME = 1.0f / 3.0f;
constexpr float TAP_HOLD_TIME = 1.0f / 30.0f;
constexpr float MENU_TAP_INTERVAL = 1.0f / 3.0f;
constexpr float ATTACK_TAP_INTERVAL = 0.2f;
// With nothing to touch, the next look comes a moment later, not at the next frame.
constexpr float LOOK_INTERVAL = 0.1f;
constexpr float TARGET_RANGE = 60.0f;
constexpr float SIGHT_MARGIN = 0.5f;
constexpr float MELEE_REACH = TapCombatControls::MELEE_EXTRA_RANGE;
constexpr int TAP_FINGER = 0;
constexpr int RUN_FINGER = 1;
constexpr float RUN_FINGER_HEIGHT = 0.2f;  // of the screen's height, from the bottom
constexpr float RUN_PUSH = 0.2f;           // of the screen's width: well past the dead zone
// On a mounted gun the thumb drags the crosshair onto the target by the gap seen between them
// each frame; the crosshair moves less than the thumb, so it closes in without overshooting.
constexpr float AIM_PULL = 1.0f;
// Beyond the crosshair's reach the thumb turns the view at this many degrees a second.
constexpr float TURN_SPEED = 120.0f;
// Taps land on a pawn's chest, not its feet; on its head when the chest lies below the view
// (an enemy right in front of the player).
constexpr float TARGET_AIM_HEIGHTS[] = {1.2f, 1.6f};
constexpr float CHEST_AIM_HEIGHT = 0.4f;  // taps land on a chest's middle, not its base
// On a mounted gun with no target in view the thumb drags towards a point this many pixels
// inside the screen's edge: a drag that ended on the edge would leave the screen and be lifted.
constexpr float EDGE_INSET = 8.0f;
// A card is tapped once it stands still on the screen: the view turns to the cards while the
// player walks in. Still is slower than this many pixels a second.
constexpr float CARD_STILL_SPEED = 120.0f;

// The calls a person would choose on each menu screen, best first: go on, never pay or
// watch an advertisement.
const std::vector<const char*> MENU_WORDS = {"Continue", "NoThanks", "Claim", "Close", "Skip", "Back"};
const std::vector<const char*> GAME_OVER_WORDS = {"Restart", "Skip", "NoThanks", "Continue"};
const std::vector<const char*> START_WORDS = {"StartGame"};
const std::vector<const char*> ITEM_WORDS = {"SelectItem"};
const std::vector<const char*> CHECKPOINT_CONTINUE_WORDS = {"CheckpointContinue"};
const std::vector<const char*> CHEST_DECLINE_WORDS = {"NoThanks"};

// A button a touch would reach: shown, interactable, and not under a group that lets
// touches through (a decline button that has not faded in yet).
bool Tappable(const engine::Button& button) {
    return button.enabled() && button.gameObject()->activeInHierarchy() && button.IsInteractable() &&
           engine::CanvasGroup::BlocksRaycastsAt(*button.gameObject());
}

// A tap's shot reaches the point when no wall stands on the line to it from the camera; the
// target's own colliders and what lies within SIGHT_MARGIN of the point (the floor under a
// prop) are no cover.
bool InSight(const engine::Vector3& eye, const engine::Vector3& point, const engine::Transform& target) {
    const engine::Vector3 offset = point - eye;
    const float distance = engine::math::Magnitude(offset);
    if (distance <= SIGHT_MARGIN) return true;
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
        eye, offset / distance, distance - SIGHT_MARGIN, SharedLayers().viewBlockers);
    return !hit || !hit->collider || hit->collider->transform()->IsChildOf(&target);
}

bool LiveEnemy(const Pawn& pawn) {
    return pawn.type == PawnType::Enemy && pawn.enabled() && pawn.health && pawn.health->isAlive;
}

// The thumb's step on one axis of a mounted gun's crosshair, whose offset from the screen's
// middle moves by `scale` a pixel of thumb and stops at +-`limit`: a step that would carry it
// past the edge stops there and goes on by only `turn` of offset, since the view turns by the
// overshoot times a large sensitivity (a whole step past the edge swings it by its 45° limit,
// away from an enemy just beyond the crosshair's reach).
float StepWithinBox(float step, float offset, float limit, float scale, float turn) {
    if (!(scale > 0.0f) || step == 0.0f) return step;
    const float edge = step > 0.0f ? limit : -limit;
    if (std::abs(offset + step * scale) <= limit) return step;
    return (edge - offset + std::copysign(turn, step)) / scale;
}

bool OnScreen(const engine::Vector3& screen) {
    return screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f &&
           screen.x <= static_cast<float>(engine::Screen::width()) &&
           screen.y <= static_cast<float>(engine::Screen::height());
}
}  // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine, Options options)
    : engine_(engine), options_(options), started_(std::chrono::steady_clock::now()) {
    input_ = &engine_.GetSystem<engine::Input>().UseSource<engine::ScriptedInput>();
    startGameTime_ = engine::Time::time();
    // Until the first level shows, the limit counts from the start: a game that never comes up
    // ends the run too.
    levelStartTime_ = startGameTime_;
}

bool AutoplayBot::succeeded() const {
    if (!finished_ || result_.timedOut) return false;
    return options_.passive ? result_.completed + result_.deaths >= options_.levels
                            : result_.completed >= options_.levels;
}

std::string AutoplayBot::Summary() const {
    char line[240];
    std::snprintf(
        line, sizeof line,
        "autoplay: completed %d of %d levels, deaths %d, kills %d, game time %.1f s, real time %.1f s, "
        "longest frame %.1f ms",
        result_.completed, options_.levels, result_.deaths, result_.kills, result_.gameTime, result_.realTime,
        result_.longestFrame * 1000.0);
    return line;
}

bool AutoplayBot::Tick() {
    if (finished_) return false;
    // The first frame starts the game up; the frames after it are play.
    const auto now = std::chrono::steady_clock::now();
    if (lastTick_)
        result_.longestFrame =
            std::max(result_.longestFrame, std::chrono::duration<double>(now - *lastTick_).count());
    lastTick_ = now;
    Observe();
    if (finished_) return false;
    if (StartUp::failed()) {
        Finish(false);
        return false;
    }
    Act();
    return !finished_;
}

void AutoplayBot::Finish(bool timedOut) {
    finished_ = true;
    result_.timedOut = timedOut;
    result_.gameTime = engine::Time::time() - startGameTime_;
    result_.realTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    TellLevel();
}

void AutoplayBot::StartLevel(int saved) {
    TellLevel();
    levelShown_ = saved;
    levelStartTime_ = engine::Time::time();
    level_ = LevelRun{true, saved + 1, result_.deaths, result_.kills, Save::gameData().currentXp, false, 0.0f,
                      0,    {}};
}

int AutoplayBot::LevelCoins() const {
    return bankedCoins_ + (LevelManager::I ? LevelManager::I->moneyCollected : 0);
}

void AutoplayBot::TellLevel() {
    if (!level_.open) return;
    level_.open = false;
    std::string result = "completed";
    float end = level_.completedTime;
    int coins = level_.coins;
    if (!level_.completed) {
        end = engine::Time::time();
        coins = LevelCoins();
        const Pattern* pattern = LevelManager::I ? LevelManager::I->currentPattern.get() : nullptr;
        const Level* level = LevelManager::I ? LevelManager::I->currentLevel.get() : nullptr;
        result = result_.timedOut
                     ? engine::Log::Format("not completed within {0} s of game time", options_.levelTimeLimit)
                     : std::string("not completed");
        if (pattern) {
            result += engine::Log::Format(
                ", in pattern {0} ({1} of {2})",
                pattern->data ? pattern->data->name() : pattern->gameObject()->name(),
                pattern->patternIndex + 1, level && level->data ? level->data->patternCount : 0);
        }
    }
    char figures[240];
    const Moves& m = level_.moves;
    std::snprintf(figures, sizeof figures,
                  "game time %.1f s, deaths %d, kills %d, coins %d, XP %d, climbs %d, slides %d, jumps %d, "
                  "ziplines %d, ledges %d",
                  static_cast<double>(end - levelStartTime_), result_.deaths - level_.deathsBefore,
                  result_.kills - level_.killsBefore, coins, Save::gameData().currentXp - level_.xpBefore,
                  m.climbs, m.slides, m.jumps, m.ziplines, m.ledges);
    engine::Log::Info(engine::Log::Format("autoplay: level {0} {1}, {2}", level_.number, result, figures));
}

void AutoplayBot::CountMoves() {
    const PawnTraversalSystem* traversal = player_ ? player_->traversal.get() : nullptr;
    const PlayerLedgeSystem* ledges = PlayerTraversalSystem::LedgeSystemOf(player_);
    MoveState now;
    if (traversal) now = {traversal->climbing, traversal->sliding, traversal->type};
    now.grabbing = ledges && ledges->grabbing;
    if (level_.open) {
        Moves& m = level_.moves;
        m.climbs += now.climbing && !moveState_.climbing;
        m.slides += now.sliding && !moveState_.sliding;
        m.jumps += now.type == TraversalType::Jumping && moveState_.type != TraversalType::Jumping;
        m.ziplines += now.type == TraversalType::Zipline && moveState_.type != TraversalType::Zipline;
        m.ledges += now.grabbing && !moveState_.grabbing;
    }
    moveState_ = now;
}

void AutoplayBot::Observe() {
    // Kills belong to the player of one scene load; a new player starts again from 0.
    if (Player::I != player_) {
        player_ = Player::I;
        playerKills_ = 0;
        moveState_ = MoveState{};
    }
    if (player_) {
        result_.kills += player_->kills - playerKills_;
        playerKills_ = player_->kills;
    }
    CountMoves();

    GameManager* manager = GameManager::I;
    if (manager) {
        const GameState state = manager->gameState;
        const bool newScene = manager != manager_;
        const bool changed = newScene || state != state_;
        // The screens after a completed level (its experience among them) end with a new scene.
        if (newScene && state_ == GameState::LevelComplete) TellLevel();
        if (changed && state == GameState::LevelComplete) {
            ++result_.completed;
            level_.completed = true;
            level_.completedTime = engine::Time::time();
            level_.coins = LevelCoins();
        }
        if (changed && state == GameState::GameOver) ++result_.deaths;
        if (state == GameState::Gameplay) {
            if (levelShown_ != Save::gameData().currentLevel) StartLevel(Save::gameData().currentLevel);
            bankedCoins_ = Save::gameData().levelMoney;
        }
        manager_ = manager;
        state_ = state;
    }
    const int done = options_.passive ? result_.completed + result_.deaths : result_.completed;
    // A run that ends on a completed level waits for its screens, to tell all it earned.
    if (done >= options_.levels && !(level_.open && level_.completed)) {
        Finish(false);
        return;
    }
    if (engine::Time::time() - levelStartTime_ > options_.levelTimeLimit) {
        Finish(true);
        return;
    }

    const GameScreen* screen = GameUI::I ? GameUI::I->CurrentGameScreen() : nullptr;
    // The bot's clocks run on real time, as a person's would while the game is paused.
    const float elapsed = engine::Time::unscaledDeltaTime();
    if (screen != screen_) {
        screen_ = screen;
        screenTime_ = 0.0f;
    } else {
        screenTime_ += elapsed;
    }
    timeToAction_ = std::max(0.0f, timeToAction_ - elapsed);
}

void AutoplayBot::Act() {
    if (!input_->finished() || !GameManager::I) return;
    Run(GameManager::I->gameState == GameState::Gameplay);
    if (AimMountedGun()) return;
    if (timeToAction_ > 0.0f) return;
    if (TapMenuScreen()) {
        timeToAction_ = MENU_TAP_INTERVAL;
    } else if (GameManager::I->gameState == GameState::Gameplay && PlayChestGame()) {
        timeToAction_ = MENU_TAP_INTERVAL;
    } else if (GameManager::I->gameState == GameState::Gameplay &&
               (TapCheckpointItem() || (!options_.passive && !HangsOnLedge() && TapNearestTarget()))) {
        timeToAction_ = ATTACK_TAP_INTERVAL;
    } else {
        timeToAction_ = LOOK_INTERVAL;
    }
}

void AutoplayBot::Run(bool play) {
    const PlayerControls* controls = Player::I ? Player::I->GetComponent<PlayerControls>() : nullptr;
    // Controls without movement (on a mounted gun) take a held finger as aiming and firing at
    // the crosshair, which would hold the gun on one spot and swallow the taps.
    const bool canRun = play && controls && controls->enabled() &&
                        controls->currentControlType != PlayerControls::ControlType::Disabled;
    if (canRun == running_) return;
    running_ = canRun;
    if (!canRun) {
        input_->Release(RUN_FINGER);
        return;
    }
    // A thumb low in the middle of the screen, pushed up: the joystick forward (the auto-run
    // scheme ignores it).
    const float width = static_cast<float>(engine::Screen::width());
    const engine::Vector2 base{width * 0.5f,
                               static_cast<float>(engine::Screen::height()) * RUN_FINGER_HEIGHT};
    input_->Press(RUN_FINGER, base)
        .Wait(1)
        .MoveTo(RUN_FINGER, base + engine::Vector2(0.0f, width * RUN_PUSH));
}

int AutoplayBot::FramesFor(float seconds) {
    const float frame = engine::Time::unscaledDeltaTime();
    if (!(frame > 0.0f)) return 1;
    return std::max(1, static_cast<int>(std::lround(seconds / frame)));
}

void AutoplayBot::Tap(engine::Vector2 pixels) {
    input_->Press(TAP_FINGER, pixels).Wait(FramesFor(TAP_HOLD_TIME)).Release(TAP_FINGER);
}

engine::Button* AutoplayBot::FindButton(engine::SceneObject& root, const std::vector<const char*>& words,
                                        const std::vector<engine::Ref<engine::Button>>& passed) {
    const std::vector<engine::Button*> buttons = root.GetComponentsInChildren<engine::Button>();
    for (const char* word : words) {
        for (engine::Button* button : buttons) {
            if (!Tappable(*button) || std::find(passed.begin(), passed.end(), button) != passed.end())
                continue;
            for (const engine::WiredCall& call : button->onClickCalls.calls) {
                if (call.operation.find(word) != std::string::npos) return button;
            }
        }
    }
    return nullptr;
}

engine::Vector2 AutoplayBot::ScreenPoint(const engine::Button& button) {
    // Canvases are overlays, laid out for the screen as it is: their world units are pixels.
    const auto* rect = button.gameObject()->GetComponent<engine::RectTransform>();
    engine::Vector3 centre = button.transform()->position();
    if (rect) {
        centre = engine::Vector3(0.0f);
        for (const engine::Vector3& corner : rect->GetWorldCorners()) centre += corner / 4.0f;
    }
    return {centre.x, centre.y};
}

bool AutoplayBot::TapMenuScreen() {
    const GameScreen* screen = GameUI::I ? GameUI::I->CurrentGameScreen() : nullptr;
    if (!screen || screenTime_ < SCREEN_SETTLE_TIME) return false;
    const std::vector<const char*>* words = nullptr;
    switch (screen->type) {
        case GameScreenType::MainMenu:
            words = &START_WORDS;
            break;
        case GameScreenType::GameOver:
            words = &GAME_OVER_WORDS;
            break;
        case GameScreenType::Missions:
        case GameScreenType::LevelComplete:
        case GameScreenType::Reward:
        case GameScreenType::WeaponOffer:
        case GameScreenType::MysteryBox:
            words = &MENU_WORDS;
            break;
        default:
            return false;
    }
    engine::Button* button = FindButton(*screen->gameObject(), *words);
    if (!button) return false;
    Tap(ScreenPoint(*button));
    return true;
}

bool AutoplayBot::TapCheckpointItem() {
    const Level* level = LevelManager::I ? LevelManager::I->currentLevel.get() : nullptr;
    const GameScreen* screen = GameUI::I ? GameUI::I->CurrentGameScreen() : nullptr;
    if (!level || !screen || screen->type != GameScreenType::Gameplay) return false;
    std::erase_if(triedCards_, [](const engine::Ref<engine::Button>& card) { return !card; });
    for (const engine::Ref<Checkpoint>& checkpoint : level->checkpoints) {
        const engine::CanvasGroup* cards = checkpoint ? checkpoint->canvasGroup.get() : nullptr;
        if (!cards || !cards->interactable || !cards->gameObject()->activeInHierarchy()) continue;
        // Each card is tried once: one that stays after its tap (no advertisement, too few
        // coins) is passed up.
        engine::Button* card = FindButton(*cards->gameObject(), ITEM_WORDS, triedCards_);
        if (!card) continue;
        const engine::Vector2 point = ScreenPoint(*card);
        const bool still =
            card == cardSeen_.get() &&
            glm::length(point - cardPoint_) <= CARD_STILL_SPEED * engine::Time::unscaledDeltaTime();
        cardSeen_ = card;
        cardPoint_ = point;
        if (!still) return true;
        triedCards_.emplace_back(card);
        Tap(point);
        return true;
    }
    // A stop with no card left to take is left by the gameplay screen's continue button.
    const GameplayScreen* hud = GameUI::I->GameplayScreen();
    engine::Button* next = hud ? FindButton(*hud->gameObject(), CHECKPOINT_CONTINUE_WORDS) : nullptr;
    if (!next) return false;
    Tap(ScreenPoint(*next));
    return true;
}

bool AutoplayBot::PlayChestGame() {
    MissileChest* chest = MissileChest::Current();
    if (!chest || !chest->IsActivated) return false;
    if (chest->ContinueOffered) {
        // The reload costs an advertisement, which a person here passes up once the decline
        // button shows.
        const GameplayScreen* hud = GameUI::I ? GameUI::I->GameplayScreen() : nullptr;
        if (engine::Button* decline = hud ? FindButton(*hud->gameObject(), CHEST_DECLINE_WORDS) : nullptr)
            Tap(ScreenPoint(*decline));
        return true;
    }
    // Out of rockets, walking in or showing a prize: nothing to tap, and no enemy either.
    if (!chest->CanOpen || chest->AmmoRemaining <= 0) return true;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return true;
    for (const engine::Ref<MissileChestItem>& item : chest->chestItems) {
        if (!item || item->IsOpen) continue;
        const engine::Vector3 screen = camera->WorldToScreenPoint(
            item->transform()->position() + engine::Vector3(0.0f, CHEST_AIM_HEIGHT, 0.0f));
        if (!OnScreen(screen)) continue;
        Tap({screen.x, screen.y});
        return true;
    }
    return true;
}

bool AutoplayBot::AimMountedGun() {
    const PlayerControls* controls = Player::I ? Player::I->GetComponent<PlayerControls>() : nullptr;
    const ControlsBase* scheme = controls && controls->enabled() ? controls->controlScheme.get() : nullptr;
    const auto* aim = scheme ? dynamic_cast<const AimCombatControls*>(scheme->combatControls.get()) : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    const bool mounted =
        aim && camera && !options_.passive && GameManager::I->gameState == GameState::Gameplay;
    std::optional<engine::Vector2> target = mounted ? NearestTarget() : std::nullopt;
    // The view stays where the last drag turned it: an enemy outside it is found by turning.
    if (mounted && !target) target = EdgeTowardsNearestEnemy(*camera);
    if (!target) {
        if (aiming_) input_->Release(TAP_FINGER);
        aiming_ = false;
        return mounted;
    }
    const engine::Vector2 size(static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height()));
    if (!aiming_) {
        aiming_ = true;
        aimFinger_ = size * 0.5f;
        input_->Press(TAP_FINGER, aimFinger_);
        return true;
    }
    const engine::Vector3 crosshair = camera->WorldToScreenPoint(aim->TargetPosition());
    const engine::Vector2 pull = (*target - engine::Vector2(crosshair.x, crosshair.y)) * AIM_PULL;
    const float scale = GameConfig().controlsCrosshairSensitivity * aim->aspectRatio;
    const float turn =
        TURN_SPEED * engine::Time::unscaledDeltaTime() / GameConfig().controlsCameraSensitivity;
    const engine::Vector2 next =
        aimFinger_ + engine::Vector2(StepWithinBox(pull.x, aim->offset.x, aim->clampWidth, scale, turn),
                                     StepWithinBox(pull.y, aim->offset.y, aim->clampHeight, scale, turn));
    if (next.x < 0.0f || next.y < 0.0f || next.x > size.x || next.y > size.y) {
        // The thumb reached the screen's edge: lifted, to go on from the middle.
        input_->Release(TAP_FINGER);
        aiming_ = false;
        return true;
    }
    aimFinger_ = next;
    input_->MoveTo(TAP_FINGER, aimFinger_);
    return true;
}

bool AutoplayBot::HangsOnLedge() {
    const PlayerLedgeSystem* ledges = PlayerTraversalSystem::LedgeSystemOf(Player::I);
    return ledges && ledges->grabbing;
}

bool AutoplayBot::TapNearestTarget() {
    const std::optional<engine::Vector2> target = NearestTarget();
    if (!target) return false;
    Tap(*target);
    return true;
}

std::optional<engine::Vector2> AutoplayBot::NearestTarget() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !Player::I) return std::nullopt;
    const engine::Vector3 eye = camera->transform()->position();
    // Swinging a melee weapon at what is out of reach keeps the combat locked, so the mode
    // never goes back to the gun: with a melee weapon in hand only what is close is struck,
    // within reach of the eye as the controls measure it (from the feet, an enemy pressed
    // against the player is out of reach by its chest's height, and stands there for good).
    const PlayerCombatSystem* combat = Player::I->playerCombat.get();
    const bool melee = combat && combat->mode == CombatType::Melee;
    const engine::Vector3 from = melee ? eye : Player::I->transform()->position();
    const float range = melee ? MELEE_REACH : TARGET_RANGE;
    float nearest = std::numeric_limits<float>::max();
    std::optional<engine::Vector3> aim;
    auto consider = [&](const engine::Vector3& point, const engine::Transform& target) {
        const float distance = engine::math::Distance(from, point);
        if (distance > range || distance >= nearest) return false;
        const engine::Vector3 screen = camera->WorldToScreenPoint(point);
        if (!OnScreen(screen) || !InSight(eye, point, target)) return false;
        nearest = distance;
        aim = screen;
        return true;
    };
    // Only what is in the scene's play: a tap at anything else (a chest of a chest game still
    // ahead, whose parts wait switched off) makes the player attack and stand still for nothing.
    for (const Pawn* pawn : engine_.FindObjectsOfType<Pawn>()) {
        if (!LiveEnemy(*pawn)) continue;
        for (float height : TARGET_AIM_HEIGHTS) {
            if (consider(pawn->transform()->position() + engine::Vector3(0.0f, height, 0.0f),
                         *pawn->transform()))
                break;
        }
    }
    for (const DestructibleObject* target : engine_.FindObjectsOfType<DestructibleObject>()) {
        // A vehicle's destructible stays where it was spawned; its body flies.
        if (target->enabled() && !target->destroyed && !target->delayedDestroyed &&
            !target->GetComponent<Vehicle>())
            consider(target->transform()->position(), *target->transform());
    }
    for (const Vehicle* vehicle : engine_.FindObjectsOfType<Vehicle>()) {
        if (vehicle->isAlive && vehicle->body)
            consider(vehicle->body->position(), *vehicle->body->transform());
    }
    if (!aim) return std::nullopt;
    return engine::Vector2(aim->x, aim->y);
}

std::optional<engine::Vector2> AutoplayBot::EdgeTowardsNearestEnemy(const engine::Camera& camera) const {
    if (!Player::I) return std::nullopt;
    const engine::Vector3 from = Player::I->transform()->position();
    const Pawn* nearest = nullptr;
    float nearestDistance = TARGET_RANGE;
    for (const Pawn* pawn : engine_.FindObjectsOfType<Pawn>()) {
        const float distance = engine::math::Distance(from, pawn->transform()->position());
        if (LiveEnemy(*pawn) && distance < nearestDistance) {
            nearest = pawn;
            nearestDistance = distance;
        }
    }
    if (!nearest) return std::nullopt;
    const engine::Vector3 chest =
        nearest->transform()->position() + engine::Vector3(0.0f, TARGET_AIM_HEIGHTS[0], 0.0f);
    const engine::Vector3 screen = camera.WorldToScreenPoint(chest);
    const float right = static_cast<float>(engine::Screen::width()) - EDGE_INSET;
    const float top = static_cast<float>(engine::Screen::height()) - EDGE_INSET;
    if (screen.z > 0.0f)
        return engine::Vector2(std::clamp(screen.x, EDGE_INSET, right),
                               std::clamp(screen.y, EDGE_INSET, top));
    // Behind the view: the side it lies on, at the middle's height.
    const engine::Transform& view = *camera.transform();
    const bool onRight = glm::dot(chest - view.position(), view.right()) > 0.0f;
    return engine::Vector2(onRight ? right : EDGE_INSET, (top + EDGE_INSET) * 0.5f);
}

}  // namespace game
