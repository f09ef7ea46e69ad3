#include "game/pawns/health/hitable_proxy.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HITABLE_PROXY_REGISTERED =
    engine::ComponentTypes::Register<HitableProxy>("HitableProxy");
}

void HitableProxy::Awake() {
    if (initialized) return;
    for (const auto& object : hitableObjects) {
        if (!object) continue;
        for (IHitable* hitable : object->GetComponents<IHitable>()) hitables.emplace_back(hitable);
    }
    initialized = true;
}

void HitableProxy::Hit(HitParams hitParams) {
    for (const auto& hitable : hitables) {
        if (IHitable* target = hitable.get()) target->Hit(hitParams);
    }
}

void HitableProxy::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("hitableObjects", hitableObjects);
}

}  // namespace game
