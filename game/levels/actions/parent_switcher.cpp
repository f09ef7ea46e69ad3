#include "game/levels/actions/parent_switcher.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PARENT_SWITCHER_REGISTERED =
    engine::ComponentTypes::Register<ParentSwitcher>("ParentSwitcher");
[[maybe_unused]] const bool PARENT_SWITCHER_OPERATIONS_REGISTERED =
    engine::Operations::Register<ParentSwitcher>(
        "ParentSwitcher", {
                              {"ExecuteManually", &ParentSwitcher::ExecuteManually},
                              {"SetSpecificParent", &ParentSwitcher::SetSpecificParent},
                          });
}  // namespace

void ParentSwitcher::ParentSwitchElement::Describe(engine::Fields& f) {
    f("target", target);
    f("parent", parent);
    f("parentOn", parentOn);
}

void ParentSwitcher::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("parentingActions", parentingActions);
}

void ParentSwitcher::Execute(ExecuteOnType type) {
    for (const ParentSwitchElement& element : parentingActions) {
        if (element.parentOn == type) Apply(element);
    }
}

void ParentSwitcher::ExecuteManually() {
    for (const ParentSwitchElement& element : parentingActions) Apply(element);
}

void ParentSwitcher::SetSpecificParent(engine::Transform* parent) {
    transform()->SetParent(parent, true);
}

void ParentSwitcher::Apply(const ParentSwitchElement& element) {
    engine::Transform* target = element.target.enabled ? element.target.value.get() : transform();
    if (target) target->SetParent(element.parent.get(), true);
}

}  // namespace game
