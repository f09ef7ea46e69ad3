#include "game/pawns/props/surface.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/effects/effects.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SURFACE_REGISTERED = engine::ComponentTypes::Register<Surface>("Surface");
}

void Surface::Awake() {
    if (initialized) return;
    initialized = true;
    breakable = static_cast<bool>(destructibleObject);
    SurfaceData* data = material.get();
    if (!data) return;
    if (EffectGroup* own = effectGroup.get()) {
        own->Setup(maxImpacDecals, own->transform());
        return;
    }
    if (isStatic || !data->effectGroupPrefab) {
        effectGroup = Effects::I ? Effects::I->GetCommonEffectGroup(data->materialType) : nullptr;
        return;
    }
    engine::Transform* parent = effectGroupParent.get();
    if (!parent && Effects::I) parent = Effects::I->generatedEffectGroupHolder.get();
    engine::SceneObject* copy = engine::Instantiate(data->effectGroupPrefab.get(), parent);
    effectGroup = copy ? copy->GetComponent<EffectGroup>() : nullptr;
    if (EffectGroup* made = effectGroup.get()) made->Setup(maxImpacDecals, transform());
}

void Surface::Hit(HitParams hitParams) {
    EffectGroup* group = effectGroup.get();
    if (!group) return;
    group->Play(hitParams.point, hitParams.normal,
                createBulletholes && hitParams.useDecal && hitParams.type == DamageType::Projectile);
    if (!SoundManager::I) return;
    CooldownTimer& cooldown = SoundManager::I->surfaceImpactCooldown;
    if (!cooldown.Allows()) return;
    if (const SurfaceData* data = material.get()) Sound::PlaySurfaceImpact(*data, hitParams.point);
    cooldown.Restart();
}

void Surface::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("isStatic", isStatic);
    f("material", material);
    f("effectGroup", effectGroup);
    f("effectGroupParent", effectGroupParent);
    f("maxImpacDecals", maxImpacDecals);
    f("destroyProjectiles", destroyProjectiles);
    f("createBulletholes", createBulletholes);
    f("doRicochets", doRicochets);
    f("canJumpOff", canJumpOff);
    f("destructibleObject", destructibleObject);
}

}  // namespace game
