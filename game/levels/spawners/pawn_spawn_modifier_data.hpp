#pragma once
// What a pawn spawner gives each pawn beyond its record: a patrol path, another AI record,
// a home point and a focus distance.
#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/pawn_ai_data.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/utilities/optional.hpp"

namespace game {

class PatrolPath;

struct PawnSpawnModifierData {
    Optional<engine::Ref<PatrolPath>> patrolPath;
    Optional<engine::AssetRef<PawnAIData>> customAiData;
    engine::Ref<engine::Transform> homePoint;
    Optional<float> focusDistance{PawnData::DEFAULT_FOCUS_DISTANCE, false};

    void Describe(engine::Fields& f);
};

}  // namespace game
