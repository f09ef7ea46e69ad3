#pragma once
// Hands each collider that begins touching its trigger volume to a designer event.
#include "engine/content/wired_event.hpp"
#include "engine/scene/component.hpp"

namespace game {

class RedirectOnVolumeEnter final : public engine::Component {
  public:
    engine::WiredEvent onVolumeEnter;  // takes the entering collider

    void OnTriggerEnter(engine::Collider& other) override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
