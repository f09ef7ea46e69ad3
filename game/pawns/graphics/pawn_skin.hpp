#pragma once
// The component at the root of every skin template: the owner pawn, the skin's material
// copy, the death look, the dissolves after death and of a discarded weapon, and the points
// other pawns look and shoot at.
#include <memory>
#include <utility>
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
class IHeldGear;
class WeaponData;

// Where a ranged attacker aims at a pawn, and the bone there (may be none).
struct ShotAttackPoint {
    engine::Vector3 point{0.0f};
    PawnBone* bone = nullptr;
};

class PawnSkin : public engine::Component {
  public:
    static constexpr float GEAR_DISSOLVE_DURATION = 1.5f;
    static constexpr float GEAR_NOISE_OUTLINE = 0.015f;

    std::shared_ptr<engine::Material> skinMaterial;  // the shared template of the skin's material
    std::vector<engine::Ref<engine::SceneObject>> enableOnDeath;
    std::vector<engine::Ref<engine::SceneObject>> disableOnDeath;
    engine::Ref<Pawn> pawn;
    std::shared_ptr<engine::Material> materialInstance;  // this skin's copy, shared by its renderers

    virtual void Setup(Pawn* owner);
    // Switches the death objects and greys the material.
    virtual void Death();
    // Dissolves the material copy over about a second: the noise cutoff rises from 0 to 1.
    virtual engine::Sequence DissolveSequence();
    // Dissolves a discarded piece of gear over 1.5 s on a copy of its own material; its
    // particle systems stop emitting. Uses no state of the skin.
    virtual engine::Sequence DissolveGearSequence(engine::Ref<IHeldGear> gear);
    virtual engine::Vector3 GetCenterLookAtPoint() const;
    virtual engine::Vector3 GetDynamicLookAtPoint() const;
    virtual engine::Vector3 GetEyePoint() const;
    // The point a ranged attacker with that weapon aims at, and the bone it lies on (none
    // on the base skin).
    virtual ShotAttackPoint GetShotAttackPoint(const WeaponData* weaponData) const;
    virtual PawnBone* GetDefaultShotAttackBone() const;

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
