#pragma once
// The impact-effect service of the game scene: the four shared impact groups that static
// surfaces use by material, the parents of generated impact groups and weapon trails, and
// copies of effect templates.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/surface_data.hpp"
#include "game/core/services/scene_service.hpp"
#include "game/presentation/effects/effect_group.hpp"

namespace game {

class Effects final : public SceneService<Effects> {
  public:
    static constexpr int COMMON_DECAL_BUDGET = 32;

    struct CommonEffects {
        engine::Ref<EffectGroup> metalHit;
        engine::Ref<EffectGroup> sandHit;
        engine::Ref<EffectGroup> stoneHit;
        engine::Ref<EffectGroup> woodHit;

        void Describe(engine::Fields& f);
    };

    engine::Ref<engine::Transform> trailHolder;                 // weapon trail meshes
    engine::Ref<engine::Transform> generatedEffectGroupHolder;  // impact groups made per surface
    CommonEffects commonEffects;

    // Takes I and gives each shared group its decal budget.
    void Awake() override;
    // Sand, stone and wood have their own; metal and anything else the metal one.
    EffectGroup* GetCommonEffectGroup(SurfaceData::MaterialType type) const;

    // A copy of the effect template at a world pose under the parent; without a template logs
    // "Effect you are trying to spawn is null" and gives null.
    engine::SceneObject* Spawn(engine::SceneObject* effect, engine::Vector3 position,
                               engine::Quaternion rotation, engine::Transform* parent);
    // The shorter forms: at the world origin without rotation, and under this service's
    // object unless a parent is given.
    engine::SceneObject* Spawn(engine::SceneObject* effect) {
        return Spawn(effect, engine::Vector3(0.0f), engine::math::Identity, transform());
    }
    engine::SceneObject* Spawn(engine::SceneObject* effect, engine::Vector3 position) {
        return Spawn(effect, position, engine::math::Identity, transform());
    }
    engine::SceneObject* Spawn(engine::SceneObject* effect, engine::Transform* parent) {
        return Spawn(effect, engine::Vector3(0.0f), engine::math::Identity, parent);
    }
    engine::SceneObject* Spawn(engine::SceneObject* effect, engine::Vector3 position,
                               engine::Quaternion rotation) {
        return Spawn(effect, position, rotation, transform());
    }
    engine::SceneObject* Spawn(engine::SceneObject* effect, engine::Vector3 position,
                               engine::Vector3 eulerAngles, engine::Transform* parent) {
        return Spawn(effect, position, engine::math::Euler(eulerAngles), parent);
    }
    engine::SceneObject* Spawn(engine::SceneObject* effect, engine::Vector3 position,
                               engine::Vector3 eulerAngles) {
        return Spawn(effect, position, engine::math::Euler(eulerAngles), transform());
    }

    void Describe(engine::Fields& f) override;
};

}  // namespace game
