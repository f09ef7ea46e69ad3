#include "game/pawns/graphics/pawn_skin.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_SKIN_REGISTERED = engine::ComponentTypes::Register<PawnSkin>("PawnSkin");
constexpr const char* SATURATION_KEYWORD = "SATURATION";
constexpr const char* SATURATION_PROPERTY = "_Saturation";
constexpr const char* DISSOLVE_KEYWORD = "DISSOLVE";
constexpr const char* NOISE_CUTOFF_PROPERTY = "_NoiseCutoff";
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
        materialInstance->EnableKeyword(SATURATION_KEYWORD);
        materialInstance->SetFloat(SATURATION_PROPERTY, 0.0f);
    }
}

engine::Vector3 PawnSkin::GetDynamicLookAtPoint() const {
    return transform()->position();
}

engine::Sequence PawnSkin::DissolveSequence() {
    if (materialInstance) materialInstance->EnableKeyword(DISSOLVE_KEYWORD);
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime();
        if (materialInstance) materialInstance->SetFloat(NOISE_CUTOFF_PROPERTY, t);
        co_yield nullptr;
    }
}

engine::Vector3 PawnSkin::GetEyePoint() const {
    return transform()->position();
}

ShotAttackPoint PawnSkin::GetShotAttackPoint(const WeaponData*) const {
    return {transform()->position(), nullptr};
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
