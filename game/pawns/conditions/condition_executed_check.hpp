#pragma once
// One condition of a multiple-condition event: the source that registered it and whether
// that source's event has fired since.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

struct ConditionExecutedCheck {
    engine::Ref<engine::Component> referenceObject;
    bool executed = false;

    ConditionExecutedCheck() = default;
    ConditionExecutedCheck(engine::Component* source, bool isExecuted)
        : referenceObject(source), executed(isExecuted) {}
};

}  // namespace game
