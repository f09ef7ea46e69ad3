#pragma once
// The component at the root of every skin template: the owner pawn, the skin's material
// copy, the death look and the points other pawns look at.
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class Pawn;
class PawnBone;
class WeaponData;

// Where a ranged attacker aims at a pawn, and the bone there (may be none).
struct ShotAttackPoint {
    engine::Vector3 point{0.0f};
    PawnBone* bone = nullptr;
};

class PawnSkin : public engine::Component {
  public:
    std::shared_ptr<engine::Material> skinMaterial;  // the shared template of the skin's material
    std::vector<engine::Ref<engine::SceneObject>> enableOnDeath;
    std::vector<engine::Ref<engine::SceneObject>> disableOnDeath;
    engine::Ref<Pawn> pawn;
    std::shared_ptr<engine::Material> materialInstance;  // this skin's copy, shared by its renderers

    virtual void Setup(Pawn* owner);
    // Switches the death objects and greys the material.
    virtual void Death();
    virtual engine::Vector3 GetEyePoint() const;
    // Where a camera looking at the pawn aims; the skin's own position by default.
    virtual engine::Vector3 GetDynamicLookAtPoint() const;
    // Dissolves the material copy over about a second: the noise cutoff rises from 0 to 1.
    virtual engine::Sequence DissolveSequence();
    // The skin's position and no bone.
    virtual ShotAttackPoint GetShotAttackPoint(const WeaponData* weaponData) const;
    virtual PawnBone* GetDefaultShotAttackBone() const { return nullptr; }

    // Makes a new copy of skinMaterial the one shared material of every renderer given.
    void SetSkinMaterial(const std::vector<engine::Ref<engine::Renderer>>& renderers);

    // A skin that its graphics cleared stays in the scene until the end of the frame; until
    // then it no longer counts as the pawn's look.
    void SetDestroying() { destroying_ = true; }
    bool isDestroying() const { return destroying_; }

    void Describe(engine::Fields& f) override;

  private:
    bool destroying_ = false;
};

}  // namespace game
