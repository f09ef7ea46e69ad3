#pragma once
// The player's pawn: the one Player of the game scene. Beyond the generic pawn it tracks its
// place on the level path each physics step (which also streams the patterns and kills a
// player fallen below the path), blends from the main-menu pose into first person when play
// starts and back out at level completion, keeps the level's shot and kill statistics with a
// killstreak per death type, holds the level's focus point and the overrides of the chosen
// skin and weapons, walks to a stop's point, and pushes apart from a pawn it stands on or under.
// The cameras follow it through its camera target (PlayerCameraTarget).
#include <map>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/records/pawn_skin_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/health/death_type.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

class IPatternPath;
class PlayerBody;
class PlayerCameraTarget;
class PlayerCombatSystem;
class PlayerControls;
class PlayerDetector;
class PlayerGraphics;
struct ShotFact;

// One death type's streak in this level.
struct KillstreakData {
    int amount = 0;     // kills of this type so far
    float time = 0.0f;  // game time of the latest change
    std::string title;  // shown on the HUD
};

class Player : public Pawn {
  public:
    static constexpr float PUSH_SPEED = 15.0f;
    static constexpr float PUSH_HEIGHT_GAP = 0.5f;  // one pawn stands on the other beyond this
    static constexpr int PUSH_LAYER = 8;            // the pawns' collider layer
    static constexpr float VOID_DEPTH = 10.0f;      // dies outright this far below the path point
    static constexpr float INITIAL_VOID_POINT = -10.0f;
    static constexpr float SNAP_DISTANCE = 2.0f;     // farther from the path point snaps to the path
    static constexpr float ADVANCE_DISTANCE = 1.0f;  // nearer than this moves the point ahead
    static constexpr float ADVANCE_STEP = 0.5f;      // level time per advance round
    static constexpr int MAX_ADVANCE_ROUNDS = 10;
    static constexpr float START_BLEND_DELAY = 0.5f;
    static constexpr float START_BLEND_SPEED = 2.0f;  // the first-person blend takes 1/2 s
    static constexpr float AMBIENT_MIN_WAIT = 4.0f;
    static constexpr float AMBIENT_MAX_WAIT = 8.0f;
    static constexpr float AMBIENT_AFTER_ATTACK = 2.0f;  // no idle arm animation this soon after an attack
    static inline const engine::Vector3 AIM_POINT_POSITION{0.0f, 0.0f, 5.0f};
    static inline const engine::Vector3 MELEE_POINT_POSITION{0.0f, 0.0f, 5.0f};

    static Player* I;

    float currentPatternTime = 0.0f;  // fraction along the current pattern's path
    float currentLevelTime = 0.0f;    // distance along the whole level path
    engine::Ref<engine::Transform> meleeAimPoint;
    engine::Ref<engine::Transform> rangedAimPoint;
    engine::Ref<engine::Transform> eyePoint;  // follows the rig's eye point after each frame
    engine::Ref<engine::Transform> deathCameraPoint;
    engine::Ref<engine::Transform> mainMenuCameraPoint;  // left in the world when play starts
    engine::Ref<engine::Transform> shopCameraPoint;
    // The player's own kinds of the generic parts, cached beside them.
    engine::Ref<PlayerBody> playerBody;
    engine::Ref<PlayerGraphics> playerGraphics;
    engine::Ref<PlayerDetector> playerDetector;
    engine::Ref<PlayerCombatSystem> playerCombat;
    engine::Ref<PlayerControls> controls;
    engine::Vector3 currentLevelPoint{0.0f};  // the path point at currentPatternTime
    engine::Ref<engine::Transform> focusPoint;
    bool usingOffer = false;  // trying an offer's gear: loot marked for offers is withheld
    std::string gearFound;    // asset name of the gear a gear pickup found in this level
    engine::Ref<HumanoidSkinData> skinOverride;
    engine::Ref<MeleeWeaponData> meleeWeaponOverride;
    engine::Ref<RangedWeaponData> rangedWeaponOverride;
    int shotsMade = 0;  // projectiles fired, counted from the shot facts
    int shotsHit = 0;   // projectile hits on other pawns' hitboxes and shields, likewise
    int kills = 0;
    int meleeKills = 0;
    int sniperKills = 0;
    int legshotKills = 0;
    int headshotKills = 0;
    int explosionKills = 0;
    std::map<DeathType, KillstreakData> killstreaks;  // made on a type's first kill
    float currentVoidPoint = INITIAL_VOID_POINT;      // height of currentLevelPoint

    Player();
    ~Player() override;

    // A second player removes its own object. Otherwise: I, the shot facts it counts, the
    // player's parts, the cameras' source, the base creation, the kind (Player, testing the
    // shared hitables layers) and the spawn point.
    void Awake() override;
    // The main-menu pose and the first path tracking.
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    // The parts' step, then the path tracking and the fall-out death.
    void FixedUpdate() override;
    // The generic record step, then health: the remote player health x the saved multiplier,
    // full.
    void ApplyData(PawnData* pawnData) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    // Moves the current pattern, then the place on its path: snapped to the closest path point
    // unless auto-run is the default scheme (then advanced while the point is less than 1
    // unit away, left between 1 and 2 units); then the void height and the pattern visibility.
    void UpdatePatternData(bool initial = false);
    // Into first person; a weapon record given is stored and drawn once the blend ends.
    void StartGame(GearData* forceEquipGear = nullptr);
    // Controls off and out of first person, keeping the body's heading.
    void LevelComplete();
    // Places the aim anchors; called whenever a skin is made for the player.
    void SetupSkin();
    // Counts the kill by the victim's death type; every enemy calls it once from its death.
    void AddKill(Pawn* killedPawn);
    // Counts the kill into the type's streak (a reset empties it) and tells the change as a
    // fight fact; a Regular kill has no streak.
    void UpdateKillstreak(DeathType deathType, bool reset = false);
    void SetFocusPoint(engine::Transform* point);
    void ClearFocusPoint();
    // Walks the scene's player towards the point, one physics step at a time, until it stands
    // within reach of it on the horizontal plane: the walk moves the body only horizontally,
    // so a point above or below must not keep it going. Ends at once without a player or a
    // point. Static because a stop's sequence runs it nested: it must not hold on to a
    // player removed during the walk.
    static engine::Sequence WalkTo(engine::Ref<engine::Transform> point, float reach);
    // The HUD's title of a death type's streak.
    static const char* KillstreakTitle(DeathType deathType);

    void Describe(engine::Fields& f) override;

  private:
    void CountShotMade(const ShotFact& shot);
    void CountShotHit(const ShotFact& shot);
    // Takes the path point closest to the position.
    void FindClosestPathPoint(const IPatternPath& pattern, engine::Vector3 position);
    void CheckVoid();
    engine::Sequence StartGameSequence(engine::Ref<GearData> forceEquipGear);
    // The idle arm animation, forever, between random waits.
    engine::Sequence WeaponAmbientLoopSequence();

    std::unique_ptr<PlayerCameraTarget> cameraTarget_;
    engine::SequenceHandle startGame_;
    engine::SequenceHandle ambientLoop_;  // on the routine scheduler; restarted, never doubled
};

}  // namespace game
