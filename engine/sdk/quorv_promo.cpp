/*
 * Tracks whether the promo is shown and reports each Show or Hide to the current engine's
 * QuorvKit, even when the state was already the same.
 */
#include "engine/sdk/quorv_promo.hpp"

#include "engine/content/component_types.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool QUORV_PROMO_REGISTERED = ComponentTypes::Register<QuorvPromo>("QuorvPromo");
}

void QuorvPromo::Show() {
    shown_ = true;
    Engine::Current().GetSystem<QuorvKit>().PromoShown(true);
}

void QuorvPromo::Hide() {
    shown_ = false;
    Engine::Current().GetSystem<QuorvKit>().PromoShown(false);
}

}  // namespace engine
