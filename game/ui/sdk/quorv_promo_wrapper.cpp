/*
 * Runs the promotion widget from the wrapper's life cycle: enabling starts a waiting sequence,
 * disabling hides the widget and cancels the wait. The handle corTimerShowQuorvPromo_ holds the
 * one running wait, and every show or hide passes through StopShowChecks.
 */
#include "game/ui/sdk/quorv_promo_wrapper.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/sdk/quorv_promo.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool QUORV_PROMO_WRAPPER_REGISTERED =
    engine::ComponentTypes::Register<QuorvPromoWrapper>("QuorvPromoWrapper");
}

void QuorvPromoWrapper::Describe(engine::Fields& f) {
    f("quorvPromo", quorvPromo);
}

void QuorvPromoWrapper::Awake() {
    Instance = this;
    HideQuorvPromo();
}

void QuorvPromoWrapper::OnEnable() {
    ShowQuorvPromo();
}

void QuorvPromoWrapper::OnDisable() {
    HideQuorvPromo();
}

void QuorvPromoWrapper::OnDestroy() {
    // A newer wrapper may have taken over Instance, so only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void QuorvPromoWrapper::ShowQuorvPromo() {
    // Cancels an earlier wait first, so repeated calls restart the timer instead of stacking
    // several.
    StopShowChecks();
    if (GameConfig().quorvPromoEnabled != 1) {
        HideQuorvPromo();
        return;
    }
    if (gameObject()->activeInHierarchy()) corTimerShowQuorvPromo_ = StartSequence(ShowTimer());
}

void QuorvPromoWrapper::HideQuorvPromo() {
    if (engine::QuorvPromo* promo = quorvPromo.get()) {
        promo->Hide();
        promo->gameObject()->SetActive(false);
    }
    StopShowChecks();
}

void QuorvPromoWrapper::StopShowChecks() {
    if (corTimerShowQuorvPromo_.IsRunning()) StopSequence(corTimerShowQuorvPromo_);
    corTimerShowQuorvPromo_ = {};
}

engine::Sequence QuorvPromoWrapper::ShowTimer() {
    auto& sdk = engine::Engine::Current().GetSystem<engine::QuorvKit>();
    while (!(gameObject()->activeInHierarchy() && sdk.IsRateAppPopupShown())) co_yield nullptr;
    // The idle time counts from the moment the prompt is seen, not from enabling, and the setting
    // is read only then.
    co_yield engine::WaitForSeconds(static_cast<float>(GameConfig().quorvPromoIdleTimeSecond));
    if (engine::QuorvPromo* promo = quorvPromo.get()) {
        // The object was switched off by HideQuorvPromo, so it is activated before Show is called
        // on it.
        promo->gameObject()->SetActive(true);
        promo->Show();
    }
}

}  // namespace game
