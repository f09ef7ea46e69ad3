#pragma once
// Shows the publisher's cross-promotion widget once the SDK's rate prompt has been shown
// and the remote idle time has passed, while the wrapper stays enabled; hides it otherwise.
// Switched off by the remote flag unless it is exactly 1.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class QuorvPromo;
}

namespace game {

class QuorvPromoWrapper : public engine::Component {
  public:
    // The last created wrapper.
    static inline QuorvPromoWrapper* Instance = nullptr;

    engine::Ref<engine::QuorvPromo> quorvPromo;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowQuorvPromo();
    void HideQuorvPromo();
    void StopShowChecks();

  private:
    engine::Sequence ShowTimer();

    engine::SequenceHandle corTimerShowQuorvPromo_;
};

}  // namespace game
