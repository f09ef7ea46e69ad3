#include "game/levels/actions/object_toggler.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool OBJECT_TOGGLER_REGISTERED =
    engine::ComponentTypes::Register<ObjectToggler>("ObjectToggler");
[[maybe_unused]] const bool OBJECT_TOGGLER_OPERATIONS_REGISTERED =
    engine::Operations::Register<ObjectToggler>("ObjectToggler", {
                                                                     {"Enable", &ObjectToggler::Enable},
                                                                     {"Disable", &ObjectToggler::Disable},
                                                                 });
}  // namespace

void ObjectToggler::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("enableOn", enableOn);
    f("disableOn", disableOn);
    f("objects", objects);
}

void ObjectToggler::Execute(ExecuteOnType type) {
    if (type == enableOn) Enable();
    if (type == disableOn) Disable();
}

void ObjectToggler::Enable() {
    SetAll(true);
}

void ObjectToggler::Disable() {
    SetAll(false);
}

void ObjectToggler::SetAll(bool active) {
    for (const engine::Ref<engine::SceneObject>& object : objects) {
        if (object) object->SetActive(active);
    }
}

}  // namespace game
