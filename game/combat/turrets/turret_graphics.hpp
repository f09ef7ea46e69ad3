#pragma once
// A turret's graphics: its skin is made under the skin pivot and must be a turret model of
// a turret skin record.
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/pawn_skin_data.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"

namespace game {

class TurretSkin;

class TurretGraphics : public PawnGraphics {
  public:
    engine::Ref<engine::Transform> skinPivot;  // authored; the default holder of the skin
    engine::Ref<TurretSkinData> skinData;      // the record in use
    engine::Ref<TurretSkin> skin;              // the model made from it

    // A record that is no turret skin, or a model that is no turret model, is logged and
    // leaves the turret without a skin.
    void GenerateSkin(PawnSkinData* data, engine::Transform* holder = nullptr) override;
    void ClearSkin() override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
