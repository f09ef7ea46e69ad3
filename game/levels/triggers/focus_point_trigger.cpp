#include "game/levels/triggers/focus_point_trigger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool FOCUS_POINT_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<FocusPointTrigger>("FocusPointTrigger");
}

void FocusPointTrigger::OnDisable() {
    Exit(nullptr);
}

void FocusPointTrigger::OnEnter(Pawn*) {
    if (Player* player = Player::I) player->SetFocusPoint(focusPoint.get());
}

void FocusPointTrigger::OnExit(Pawn*) {
    if (Player* player = Player::I) player->ClearFocusPoint();
}

void FocusPointTrigger::Describe(engine::Fields& f) {
    Trigger::Describe(f);
    f("focusPoint", focusPoint);
}

}  // namespace game
