#pragma once
// Pawn archetypes: what a pawn is made of, alone or as a pool for a spawner.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/records/armor_data.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/records/health_data.hpp"
#include "game/core/records/pawn_ai_data.hpp"
#include "game/core/records/pawn_physics_profile.hpp"
#include "game/core/records/pawn_skin_data.hpp"
#include "game/core/utilities/optional.hpp"

namespace game {

// A spawner holds one and finds out which kind it is.
class PawnDataBase : public engine::Record {
  protected:
    PawnDataBase() = default;
};

class PawnData final : public PawnDataBase {
  public:
    static constexpr float DEFAULT_FOCUS_DISTANCE = 8.0f;

    engine::AssetRef<engine::SceneObject> prefab;  // the pawn template
    engine::AssetRef<PawnAIData> aiData;           // none for the player
    HandednessType handedness = HandednessType::Lefty;
    float focusDistance = DEFAULT_FOCUS_DISTANCE;  // the player's targeting keeps the pawn within it
    bool forceCenterFocus = false;                 // authored; nothing reads it
    engine::AssetRef<PawnPhysicsProfile> physicsProfile;
    float scale = 1.0f;
    Optional<float> mass{1000.0f, false};  // the rigid body's mass, applied only when enabled
    std::vector<engine::AssetRef<PawnSkinData>> skins;
    std::vector<engine::AssetRef<GearData>> gear;        // equipped at spawn
    std::vector<engine::AssetRef<ArmorDataBase>> armor;  // put on at spawn
    HealthData healthData;
    float focusAfterDeathTime = 0.3f;  // seconds the player's targeting stays on it after death
    bool loseFocusIfBlockedByWall = true;
    bool loseFocusIfTooFar = true;

    void Describe(engine::Fields& f) override;

    // A random skin of the current gang, else a random Default skin, else the first skin;
    // null, logged, without skins.
    PawnSkinData* GetPawnSkin(PawnGang currentGang) const;
};

class PawnDataCollection final : public PawnDataBase {
  public:
    std::vector<engine::AssetRef<PawnData>> datas;
    bool ignoreAnyAvailability = false;  // ignore the level's list of available enemies

    void Describe(engine::Fields& f) override;

    // A random entry among those the level's list names (any entry when the list is empty
    // or availability is ignored); null when none qualifies.
    PawnData* GetRandomAvailablePawnData(std::string_view availableEnemies) const;
};

// Whether a text of record names names this one: the name occurs in it with no letter,
// digit or underscore on either side, so "Soldier" is not found in "ShieldSoldier".
bool NamesRecord(std::string_view names, std::string_view recordName);

}  // namespace game
