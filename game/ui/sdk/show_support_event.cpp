/*
 * Exposes OnShowSupport as a named operation, so a button can ask the SDK to open its support
 * page.
 */
#include "game/ui/sdk/show_support_event.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"

namespace game::QuorvUI {

namespace {
[[maybe_unused]] const bool SHOW_SUPPORT_EVENT_REGISTERED =
    engine::ComponentTypes::Register<ShowSupportEvent>("ShowSupportEvent");
// Registered separately from the component type: the type entry covers the component, this one the
// method that can be called by name.
[[maybe_unused]] const bool SHOW_SUPPORT_EVENT_OPERATIONS_REGISTERED =
    engine::Operations::Register<ShowSupportEvent>("ShowSupportEvent",
                                                   {{"OnShowSupport", &ShowSupportEvent::OnShowSupport}});
}  // namespace

void ShowSupportEvent::OnShowSupport() {
    engine::Engine::Current().GetSystem<engine::QuorvKit>().OpenSupportPage("");
}

}  // namespace game::QuorvUI
