#include "game/pawns/props/armor_piece.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/save/save.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_bodypart_hitbox.hpp"
#include "game/pawns/health/pawn_bone.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/presentation/audio/sound.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool ARMOR_PIECE_REGISTERED =
    engine::ComponentTypes::Register<ArmorPiece>("ArmorPiece");
}

void ArmorPiece::Awake() {
    if (normalContent) normalContent->SetActive(true);
    if (destroyedContent) destroyedContent->SetActive(false);
}

void ArmorPiece::Start() {
    if (HitFlasher* hitFlasher = flasher.get()) hitFlasher->Setup();
}

void ArmorPiece::Setup(PawnBone* pawnBone, ArmorData* armorData) {
    bone = pawnBone;
    data = armorData;
    health = armorData ? armorData->health : 0.0f;
    if (pawnBone && pawnBone->collider) pawnBone->collider->SetEnabled(false);
    if (armorData && armorData->boneType == BoneType::Head) ToggleHelmetRenderers(false);
}

PawnHealth* ArmorPiece::Wearer() const {
    PawnRig* rig = bone ? bone->rig.get() : nullptr;
    HumanoidSkin* skin = rig ? rig->pawnSkin.get() : nullptr;
    Pawn* wearer = skin ? skin->pawn.get() : nullptr;
    return wearer ? wearer->health.get() : nullptr;
}

void ArmorPiece::ToggleHelmetRenderers(bool visible) const {
    PawnRig* rig = bone ? bone->rig.get() : nullptr;
    if (!rig) return;
    for (const auto& renderer : rig->hiddenHelmetRenderers) {
        if (renderer) renderer->gameObject()->SetActive(visible);
    }
}

void ArmorPiece::Hit(HitParams hitParams) {
    if (const SurfaceData* surface = material.get()) Sound::PlaySurfaceImpact(*surface, hitParams.point);
    TakeDamage(std::move(hitParams));
    if (PawnHealth* wearer = Wearer()) wearer->RefreshArmorHealth();
}

void ArmorPiece::TakeDamage(HitParams hit) {
    PawnHealth* wearer = Wearer();
    const DamageLocationType location = bone && bone->hitbox ? bone->hitbox->type : DamageLocationType::Body;
    if (destroyed) {
        // A broken piece shields nothing.
        if (wearer) wearer->TakeDamage(hit, location);
        return;
    }
    health -= hit.damage;
    if (health > 0.0f) {
        if (HitFlasher* hitFlasher = flasher.get()) hitFlasher->Flash();
        return;
    }
    health = 0.0f;
    hit.damage *= BREAKING_HIT_SHARE;
    if (wearer) wearer->TakeDamage(hit, location);
    Destroy();
}

void ArmorPiece::Destroy() {
    if (destroyed) return;
    destroyed = true;
    const ArmorData* record = data.get();
    const SoundData* breakSound = record ? record->DestroySound.get() : nullptr;
    if (breakSound && !Save::settingsData().soundMuted) Sound::PlaySound(breakSound, gameObject(), true);
    if (normalContent) normalContent->SetActive(false);
    if (destroyedContent) destroyedContent->SetActive(true);
    if (bone && bone->collider) bone->collider->SetEnabled(true);
    if (data && data->boneType == BoneType::Head) ToggleHelmetRenderers(true);
}

void ArmorPiece::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("normalContent", normalContent);
    f("destroyedContent", destroyedContent);
    f("material", material);
    f("flasher", flasher);
}

}  // namespace game
