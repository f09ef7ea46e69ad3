#include "engine/sdk/quorv_promo.hpp"

#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"

namespace engine {

void QuorvPromo::Show() {
    shown_ = true;
    Engine::Current().GetSystem<QuorvKit>().PromoShown(true);
}

void QuorvPromo::Hide() {
    shown_ = false;
    Engine::Current().GetSystem<QuorvKit>().PromoShown(false);
}

}  // namespace engine
