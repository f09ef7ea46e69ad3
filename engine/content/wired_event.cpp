/*
 * Links a wired call's authored form to its execution. Describe handles the operation name first,
 * because the operation found by it decides which objects the target slot accepts and what type
 * the argument has. The two slots check and store object references on the call, and
 * DescribeArgument does the same for plain values. Invoke looks the operation up by name again,
 * and argumentKind tells it whether to use a fixed argument or the event's own.
 */
#include "engine/content/wired_event.hpp"

#include <optional>

#include "engine/core/log.hpp"

namespace engine {

namespace {
// The target is whatever the operation runs on at the authored object.
class TargetSlot final : public ReferenceSlot {
  public:
    TargetSlot(Ref<Object>& target, const Operation* op) : target_(target), op_(op) {}
    Object* target() const override { return target_.object(); }
    void Assign(Object* target) override { target_ = Ref<Object>(target); }
    // What the operation runs on: the object or its first component of the operation's class.
    // Without a known operation the object itself stands in; the operation is reported apart.
    Object* Accept(Object& candidate) const override {
        return !op_ || op_->Accepts(candidate) ? &candidate : nullptr;
    }
    std::string typeName() const override { return op_ ? op_->className() : "target"; }

  private:
    // A reference into the call being described, so the slot must not outlive that call; Describe
    // keeps it on the stack.
    Ref<Object>& target_;
    const Operation* op_;
};

// An object argument is what the operation's parameter takes at the authored object.
class ObjectArgumentSlot final : public ReferenceSlot {
  public:
    ObjectArgumentSlot(WiredCall& call, const Operation& op) : call_(call), op_(op) {}
    Object* target() const override { return call_.objectArgument.object(); }
    void Assign(Object* target) override {
        call_.objectArgument = Ref<Object>(target);
        // Clearing the reference also resets the kind, so Invoke goes back to the event's argument
        // instead of passing a fixed null object.
        call_.argumentKind = target ? ArgumentKind::Object : ArgumentKind::None;
    }
    Object* Accept(Object& candidate) const override {
        return op_.AcceptsArgument(candidate) ? &candidate : nullptr;
    }
    std::string typeName() const override { return op_.parameterType(); }

  private:
    WiredCall& call_;
    const Operation& op_;
};

template <class V>
void DescribeArgument(Fields& f, WiredCall& call, ArgumentKind kind, V& value) {
    // Empty means that no fixed argument is authored. The member is offered only while its kind is
    // current: with kind None and intArgument 0 the field starts out empty, not as an authored 0.
    std::optional<V> argument;
    if (call.argumentKind == kind) argument = value;
    f("argument", argument);
    if (argument) {
        value = *argument;
        call.argumentKind = kind;
    } else {
        call.argumentKind = ArgumentKind::None;
    }
}
}  // namespace

void WiredCall::Describe(Fields& f) {
    f("operation", operation);
    const Operation* op = Operations::Find(operation);
    if (!op) f.Problem("operation", "no operation '" + operation + "' is registered");
    TargetSlot targetSlot(target, op);
    f.Reference("target", targetSlot);
    // Without the operation the parameter type is unknown, so the argument is not described and
    // argumentKind stays as it was.
    if (!op) return;
    switch (op->parameter()) {
        case ArgumentKind::None:
            // Drops a kind left from an earlier operation, which Invoke would otherwise still
            // pass.
            argumentKind = ArgumentKind::None;
            break;
        case ArgumentKind::Bool:
            DescribeArgument(f, *this, ArgumentKind::Bool, boolArgument);
            break;
        case ArgumentKind::Int:
            DescribeArgument(f, *this, ArgumentKind::Int, intArgument);
            break;
        case ArgumentKind::Float:
            DescribeArgument(f, *this, ArgumentKind::Float, floatArgument);
            break;
        case ArgumentKind::String:
            DescribeArgument(f, *this, ArgumentKind::String, stringArgument);
            break;
        case ArgumentKind::Object: {
            ObjectArgumentSlot argumentSlot(*this, *op);
            // The slot's Assign sets argumentKind, so it is not touched here.
            f.Reference("argument", argumentSlot);
            break;
        }
    }
}

void WiredCall::Invoke(const OperationArgument& eventArgument) const {
    // Tested before the lookup, so a call without a target stays silent even when its operation is
    // unknown.
    Object* on = target.get();
    if (!on) return;
    const Operation* op = Operations::Find(operation);
    if (!op) {
        Log::Error("A wired call names the unknown operation '" + operation + "'", on);
        return;
    }
    OperationArgument argument;
    // Chosen by the call's own kind, not the operation's parameter type: None also covers an
    // operation that takes an argument but has none authored.
    switch (argumentKind) {
        case ArgumentKind::None:
            argument = eventArgument;
            break;
        case ArgumentKind::Bool:
            argument = OperationArgument::Of(boolArgument);
            break;
        case ArgumentKind::Int:
            argument = OperationArgument::Of(intArgument);
            break;
        case ArgumentKind::Float:
            argument = OperationArgument::Of(floatArgument);
            break;
        case ArgumentKind::String:
            argument = OperationArgument::Of(stringArgument);
            break;
        case ArgumentKind::Object:
            argument = OperationArgument::Of(objectArgument.get());
            break;
    }
    op->Invoke(*on, argument);
}

void WiredEvent::Invoke(const OperationArgument& eventArgument) const {
    // By index: a call may change the event it belongs to.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // A copy, since the operation may resize or clear the list while this call still reads its
        // name and argument.
        WiredCall call = calls[i];
        call.Invoke(eventArgument);
    }
}

}  // namespace engine
