#include "game/presentation/effects/effects.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool EFFECTS_REGISTERED = engine::ComponentTypes::Register<Effects>("Effects");
}

void Effects::CommonEffects::Describe(engine::Fields& f) {
    f("metalHit", metalHit);
    f("sandHit", sandHit);
    f("stoneHit", stoneHit);
    f("woodHit", woodHit);
}

void Effects::Awake() {
    if (!TakeInstance()) return;
    for (EffectGroup* group : {commonEffects.metalHit.get(), commonEffects.sandHit.get(),
                               commonEffects.stoneHit.get(), commonEffects.woodHit.get()}) {
        if (group) group->Setup(COMMON_DECAL_BUDGET);
    }
}

EffectGroup* Effects::GetCommonEffectGroup(SurfaceData::MaterialType type) const {
    switch (type) {
        case SurfaceData::MaterialType::Sand:
            return commonEffects.sandHit.get();
        case SurfaceData::MaterialType::Stone:
            return commonEffects.stoneHit.get();
        case SurfaceData::MaterialType::Wood:
            return commonEffects.woodHit.get();
        default:
            return commonEffects.metalHit.get();
    }
}

engine::SceneObject* Effects::Spawn(engine::SceneObject* effect, engine::Vector3 position,
                                    engine::Quaternion rotation, engine::Transform* parent) {
    if (!effect) {
        engine::Log::Error("Effect you are trying to spawn is null", this);
        return nullptr;
    }
    return engine::Instantiate(effect, position, rotation, parent);
}

void Effects::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("trailHolder", trailHolder);
    f("generatedEffectGroupHolder", generatedEffectGroupHolder);
    f("commonEffects", commonEffects);
}

}  // namespace game
