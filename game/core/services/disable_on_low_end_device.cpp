#include "game/core/services/disable_on_low_end_device.hpp"

#include "engine/content/component_types.hpp"
#include "engine/platform/quality.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/device_info.hpp"
#include "game/core/services/event_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool DISABLE_ON_LOW_END_DEVICE_REGISTERED =
    engine::ComponentTypes::Register<DisableOnLowEndDevice>("DisableOnLowEndDevice");
}  // namespace

void DisableOnLowEndDevice::Awake() {
    EventManager::graphicsQualityChangedEvent().Add(this, &DisableOnLowEndDevice::Evaluate);
    Evaluate();
}

// The event outlives the object within a scene; a listener left behind would reach a
// destroyed component.
void DisableOnLowEndDevice::OnDestroy() {
    EventManager::graphicsQualityChangedEvent().Remove(this, &DisableOnLowEndDevice::Evaluate);
}

void DisableOnLowEndDevice::Evaluate() {
    gameObject()->SetActive(DeviceInfo::deviceTier() != DeviceTier::Low || engine::Quality::level() != 0);
}

}  // namespace game
