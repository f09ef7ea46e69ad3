#include "game/combat/turrets/turret_graphics.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "game/combat/turrets/turret_skin.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool TURRET_GRAPHICS_REGISTERED =
    engine::ComponentTypes::Register<TurretGraphics>("TurretGraphics");
}

void TurretGraphics::GenerateSkin(PawnSkinData* data, engine::Transform* holder) {
    auto* record = dynamic_cast<TurretSkinData*>(data);
    if (data && !record) {
        engine::Log::Error("A turret's skin must be a TurretSkinData, not " + data->name(), this);
        ClearSkin();
        return;
    }
    PawnGraphics::GenerateSkin(data, holder ? holder : skinPivot.get());
    skinData = record;
    skin = dynamic_cast<TurretSkin*>(skinInstance.get());
    if (skinInstance && !skin) {
        engine::Log::Error("The model of " + data->name() + " is no turret model", this);
        ClearSkin();
    }
}

void TurretGraphics::ClearSkin() {
    PawnGraphics::ClearSkin();
    skin = nullptr;
    skinData = nullptr;
}

void TurretGraphics::Describe(engine::Fields& f) {
    PawnGraphics::Describe(f);
    f("skinPivot", skinPivot);
}

}  // namespace game
