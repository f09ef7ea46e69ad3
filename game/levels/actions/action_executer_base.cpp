#include "game/levels/actions/action_executer_base.hpp"

#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool ACTION_EXECUTER_OPERATIONS_REGISTERED =
    engine::Operations::Register<ActionExecuterBase>("ActionExecuterBase",
                                                     {
                                                         {"Execute", &ActionExecuterBase::Execute},
                                                     });
}  // namespace

void ActionExecuterBase::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("executeOn", executeOn);
    f("maxExecutionCount", maxExecutionCount);
}

void ActionExecuterBase::ExecuteOn(ExecuteOnType moment) {
    if (executeOn == moment) Execute();
}

void ActionExecuterBase::Execute() {
    if (maxExecutionCount.enabled && executionCount >= maxExecutionCount.value) return;
    ++executionCount;
    ExecuteAction();
}

}  // namespace game
