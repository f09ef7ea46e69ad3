#include "game/pawns/graphics/pawn_graphics.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_GRAPHICS_REGISTERED =
    engine::ComponentTypes::Register<PawnGraphics>("PawnGraphics");
}

void PawnGraphics::Setup(Pawn* owner) {
    PawnComponent::Setup(owner);
    if (autoSetSkin) SetSkin(autoSetSkin.get());
}

void PawnGraphics::SetSkin(PawnSkinData* skinData, engine::Transform* holder) {
    GenerateSkin(skinData, holder);
    onSkinSetEvent(skinInstance.get());
}

void PawnGraphics::GenerateSkin(PawnSkinData* skinData, engine::Transform* holder) {
    ClearSkin();
    if (!holder) holder = transform();
    if (!skinData || !skinData->skinPrefab) return;
    engine::SceneObject* copy =
        engine::Instantiate(skinData->skinPrefab.get(), holder->position(), holder->rotation(), holder);
    skinInstance = copy ? copy->GetComponent<PawnSkin>() : nullptr;
    if (skinInstance) skinInstance->Setup(pawn.get());
}

void PawnGraphics::ClearSkin() {
    if (!skinInstance) skinInstance = GetComponentInChildren<PawnSkin>();
    if (skinInstance) {
        skinInstance->SetDestroying();
        engine::Destroy(skinInstance->gameObject());
    }
    skinInstance = nullptr;
}

void PawnGraphics::Describe(engine::Fields& f) {
    PawnComponent::Describe(f);
    f("autoSetSkin", autoSetSkin);
}

}  // namespace game
