#pragma once
// Pawns built in code on a floor: the shared layer masks on an asset manager (ground and
// walls on Default, pawns on Pawn), a humanoid with every part these tests step, and a skin
// with a rig, hitboxes and bones.
#include <memory>
#include <string>

#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/humanoid_enemy_health.hpp"
#include "game/pawns/health/humanoid_health.hpp"
#include "game/pawns/health/pawn_bodypart_hitbox.hpp"
#include "game/pawns/health/pawn_bone.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/humanoid_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "support/asset_refs.hpp"
#include "support/engine_fixture.hpp"

namespace pawns_test {

using testing_support::SetAsset;

constexpr int DEFAULT_LAYER = 0;
constexpr int PAWN_LAYER = 8;

// The parts of one humanoid pawn.
struct Humanoid {
    game::Pawn* pawn = nullptr;
    engine::Rigidbody* rigidbody = nullptr;
    game::HumanoidHealth* health = nullptr;
    game::HumanoidBody* body = nullptr;
    game::PawnPhysics* physics = nullptr;
    game::PawnRotator* rotator = nullptr;
    game::PawnDetector* detector = nullptr;
    game::HumanoidGraphics* graphics = nullptr;
    game::PawnInventory* inventory = nullptr;
    game::PawnColliderGroup* colliders = nullptr;
    game::PawnCombatSystem* combat = nullptr;  // only with the player's parts
};

class PawnTest : public testing_support::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A static box; its top face is at position.y + size.y / 2.
    engine::BoxCollider* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                             engine::Quaternion rotation = engine::math::Identity);
    // A wide floor with its top at y = 0.
    engine::BoxCollider* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    // A humanoid standing at the position, type Enemy, with an authored health record.
    // Built inactive so that every part is there when the pawn is created; asPlayer makes
    // its pawn the Player.
    Humanoid MakeHumanoid(const std::string& name, engine::Vector3 position, bool activate = true,
                          bool asPlayer = false);
    // A skin template (kept inactive under the test scene) whose rig has a base hitbox group
    // with a body and a head hitbox, a chest and a head bone, and optionally a custom group.
    engine::SceneObject* MakeSkinTemplate(const std::string& name, bool customGroup = false);
    // An object under an inactive holder, as a loaded template is.
    engine::SceneObject* Template(const std::string& name);
    // A skin record naming the template.
    std::shared_ptr<game::HumanoidSkinData> SkinRecord(engine::SceneObject* skinTemplate);
    void Steps(int count) { Frames(count, engine::Time::fixedDeltaTime()); }

    std::shared_ptr<game::PawnPhysicsProfile> profile_;
    bool enemyHealth_ = false;  // humanoids get a HumanoidEnemyHealth
    bool playerParts_ = false;  // a player gets the player's health, body, detector and combat parts
    engine::SceneObject* templates_ = nullptr;
    game::HealthData healthData_;
};

}  // namespace pawns_test
