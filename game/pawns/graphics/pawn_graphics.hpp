#pragma once
// The part that owns a pawn's live skin: a skin record's template instantiated under the
// pawn (or a given holder) and replaced whole on every SetSkin.
#include "engine/content/asset_ref.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/pawn_skin_data.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnSkin;

class PawnGraphics : public PawnComponent {
  public:
    engine::AssetRef<PawnSkinData> autoSetSkin;  // set at the pawn's set-up when present
    engine::Ref<PawnSkin> skinInstance;          // none while no skin is set
    engine::Event<PawnSkin*> onSkinSetEvent;     // after every SetSkin, with the new skin (or null)

    void Setup(Pawn* owner) override;

    // GenerateSkin, then onSkinSetEvent with the skin it made.
    void SetSkin(PawnSkinData* skinData, engine::Transform* holder = nullptr);
    // Clears the old skin, instantiates the record's template under the holder (this
    // object by default) at the holder's pose and sets the new skin up.
    virtual void GenerateSkin(PawnSkinData* skinData, engine::Transform* holder = nullptr);
    // Destroys the skin: the recorded one, else the first found on this object or its
    // active children.
    virtual void ClearSkin();

    void Describe(engine::Fields& f) override;
};

}  // namespace game
