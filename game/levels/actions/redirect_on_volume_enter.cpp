#include "game/levels/actions/redirect_on_volume_enter.hpp"

#include "engine/content/component_types.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool REDIRECT_ON_VOLUME_ENTER_REGISTERED =
    engine::ComponentTypes::Register<RedirectOnVolumeEnter>("RedirectOnVolumeEnter");
}  // namespace

void RedirectOnVolumeEnter::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("onVolumeEnter", onVolumeEnter);
}

void RedirectOnVolumeEnter::OnTriggerEnter(engine::Collider& other) {
    onVolumeEnter.Invoke(engine::OperationArgument::Of(&other));
}

}  // namespace game
