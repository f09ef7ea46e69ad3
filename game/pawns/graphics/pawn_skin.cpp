#include "game/pawns/graphics/pawn_skin.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/pawns/fighting/i_held_gear.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/presentation/effects/shader_hash.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_SKIN_REGISTERED = engine::ComponentTypes::Register<PawnSkin>("PawnSkin");

// The shared weapon-dissolve curve; straight through where the scene authors none.
float WeaponDissolveCutoff(float t) {
    AssetManager* assets = AssetManager::I;
    const bool authored = assets && assets->Curves().weaponDissolve.length() > 0;
    return authored ? assets->Curves().weaponDissolve.Evaluate(t) : t;
}
}  // namespace

void PawnSkin::Setup(Pawn* owner) {
    pawn = owner;
}

void PawnSkin::Death() {
    for (const auto& object : enableOnDeath) {
        if (object) object->SetActive(true);
    }
    for (const auto& object : disableOnDeath) {
        if (object) object->SetActive(false);
    }
    if (materialInstance) {
        materialInstance->EnableKeyword(ShaderHash::SATURATION_KEYWORD);
        materialInstance->SetFloat(ShaderHash::SATURATION, 0.0f);
    }
}

engine::Sequence PawnSkin::DissolveSequence() {
    if (materialInstance) materialInstance->EnableKeyword(ShaderHash::DISSOLVE_KEYWORD);
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime();
        if (materialInstance) materialInstance->SetFloat(ShaderHash::NOISE_CUTOFF, t);
        co_yield nullptr;
    }
}

engine::Sequence PawnSkin::DissolveGearSequence(engine::Ref<IHeldGear> gear) {
    if (!gear) co_return;
    std::vector<engine::Renderer*> kept;
    bool hasParticles = false;
    for (engine::Renderer* renderer : gear->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        if (dynamic_cast<engine::ParticleSystemRenderer*>(renderer)) hasParticles = true;
        if (dynamic_cast<engine::MeshRenderer*>(renderer) ||
            dynamic_cast<engine::SkinnedMeshRenderer*>(renderer)) {
            kept.push_back(renderer);
        }
    }
    if (hasParticles) {
        for (engine::ParticleSystem* particles :
             gear->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            particles->Stop(false, engine::ParticleSystemStopBehavior::StopEmitting);
        }
    }
    if (kept.empty()) co_return;
    std::shared_ptr<engine::Material> material = kept.front()->material();
    if (!material) co_return;
    for (engine::Renderer* renderer : kept) renderer->SetSharedMaterial(material);
    material->EnableKeyword(ShaderHash::DISSOLVE_KEYWORD);
    material->SetFloat(ShaderHash::NOISE_OUTLINE, GEAR_NOISE_OUTLINE);
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / GEAR_DISSOLVE_DURATION;
        material->SetFloat(ShaderHash::NOISE_CUTOFF, WeaponDissolveCutoff(t));
        co_yield nullptr;
    }
}

engine::Vector3 PawnSkin::GetCenterLookAtPoint() const {
    return transform()->position();
}

engine::Vector3 PawnSkin::GetDynamicLookAtPoint() const {
    return transform()->position();
}

engine::Vector3 PawnSkin::GetEyePoint() const {
    return transform()->position();
}

ShotAttackPoint PawnSkin::GetShotAttackPoint(const WeaponData*) const {
    return {transform()->position(), nullptr};
}

PawnBone* PawnSkin::GetDefaultShotAttackBone() const {
    return nullptr;
}

void PawnSkin::SetSkinMaterial(const std::vector<engine::Ref<engine::Renderer>>& renderers) {
    if (!skinMaterial) return;
    materialInstance = std::make_shared<engine::Material>(*skinMaterial);
    for (const auto& renderer : renderers) {
        if (renderer) renderer->SetSharedMaterials({materialInstance});
    }
}

void PawnSkin::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("skinMaterial", skinMaterial);
    f("enableOnDeath", enableOnDeath);
    f("disableOnDeath", disableOnDeath);
}

}  // namespace game
