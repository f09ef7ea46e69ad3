#pragma once
// An armour piece worn on a bone: it takes the hits that land on that spot until its own
// health is used up, flashing at each one it soaks; the breaking hit passes a quarter of its
// damage to the wearer, and once broken every hit passes whole.
#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/records/armor_data.hpp"
#include "game/core/records/surface_data.hpp"
#include "game/pawns/health/i_hitable.hpp"
#include "game/presentation/effects/hit_flasher.hpp"

namespace game {

class PawnBone;
class PawnHealth;

class ArmorPiece : public engine::Component, public IHitable {
  public:
    static constexpr float BREAKING_HIT_SHARE = 0.25f;

    engine::Ref<engine::SceneObject> normalContent;
    engine::Ref<engine::SceneObject> destroyedContent;
    engine::AssetRef<SurfaceData> material;  // its impact sound, when present
    engine::Ref<HitFlasher> flasher;
    engine::Ref<ArmorData> data;
    float health = 0.0f;
    bool destroyed = false;
    engine::Ref<PawnBone> bone;

    void Awake() override;
    void Start() override;
    // Worn on the bone: the record's health, the bone's own collider off, and for head
    // armour the rig's helmet renderers hidden.
    void Setup(PawnBone* pawnBone, ArmorData* armorData);
    // The material's impact sound, TakeDamage, then the wearer's armour level is refreshed.
    void Hit(HitParams hitParams) override;
    void TakeDamage(HitParams hit);
    // Once: the record's breaking sound, the broken look, the bone's collider back and the
    // helmet renderers shown again.
    void Destroy();

    void Describe(engine::Fields& f) override;

  private:
    PawnHealth* Wearer() const;
    void ToggleHelmetRenderers(bool visible) const;
};

}  // namespace game
