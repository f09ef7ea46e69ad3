/*
 * Keeps the registered operations and runs them by name on objects and components. Registration
 * ends in Registry::Store, which indexes each operation by qualified name for Find and by bare
 * name for Send. Both forms of Send go through SendEach, which picks an operation for each
 * component and has Invoke check the target and argument before the call. The registry is one
 * static shared by all of these, created on first use.
 */
#include "engine/content/operations.hpp"

#include <deque>
#include <map>
#include <vector>

#include "engine/core/guarded_call.hpp"
#include "engine/core/log.hpp"

namespace engine {

struct Operations::Registry {
    // A deque, because push_back leaves its elements where they are: both maps, and callers of
    // Find, keep pointers to them.
    std::deque<Operation> operations;
    std::map<std::string, const Operation*, std::less<>> byQualifiedName;
    std::map<std::string, std::vector<const Operation*>, std::less<>> byName;

    bool Store(Operation op) {
        // Checked before anything is stored, so a refused duplicate leaves all three containers
        // unchanged.
        if (byQualifiedName.count(op.qualifiedName())) return false;
        operations.push_back(std::move(op));
        const Operation* stored = &operations.back();
        byQualifiedName.emplace(stored->qualifiedName(), stored);
        byName[stored->name()].push_back(stored);
        return true;
    }
};

const char* ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return "nothing";
        case ArgumentKind::Bool:
            return "bool";
        case ArgumentKind::Int:
            return "int";
        case ArgumentKind::Float:
            return "float";
        case ArgumentKind::String:
            return "string";
        case ArgumentKind::Object:
            return "object";
    }
    return "nothing";
}

// Each overload sets the kind and the one field that goes with it. String literals have their own
// overload in the header, since a pointer would otherwise convert to bool in preference to
// std::string.
OperationArgument OperationArgument::Of(bool value) {
    OperationArgument a;
    a.kind = ArgumentKind::Bool;
    a.boolValue = value;
    return a;
}
OperationArgument OperationArgument::Of(int value) {
    OperationArgument a;
    a.kind = ArgumentKind::Int;
    a.intValue = value;
    return a;
}
OperationArgument OperationArgument::Of(float value) {
    OperationArgument a;
    a.kind = ArgumentKind::Float;
    a.floatValue = value;
    return a;
}
OperationArgument OperationArgument::Of(std::string value) {
    OperationArgument a;
    a.kind = ArgumentKind::String;
    a.stringValue = std::move(value);
    return a;
}
OperationArgument OperationArgument::Of(Object* value) {
    OperationArgument a;
    a.kind = ArgumentKind::Object;
    a.objectValue = value;
    return a;
}

bool Operation::Invoke(Object& target, const OperationArgument& argument) const {
    if (!accepts_(target)) {
        Log::Error("The operation " + qualifiedName_ + " can't run on '" + target.name() + "'", &target);
        return false;
    }
    // Kinds must match exactly: an int argument isn't converted for a float parameter.
    if (parameter_ != ArgumentKind::None && argument.kind != parameter_) {
        Log::Error("The operation " + qualifiedName_ + " takes " + parameterType_ + ", not " +
                       ArgumentKindName(argument.kind),
                   &target);
        return false;
    }
    // A fault in one operation must not stop the event or the frame that called it.
    GuardedCall(
        FailureWording::Failed, [this] { return "The operation " + qualifiedName_; }, &target,
        [&] { call_(target, argument); });
    // True means that the call was made: what GuardedCall reports isn't consulted, so Send also
    // counts an operation that failed while running.
    return true;
}

Operations::Registry& Operations::Get() {
    // Function-local, so registrations from static initialisers of any file find it ready.
    static Registry registry;
    // Stored directly, not through Add, which would call Get again while this static is still
    // being initialised. It goes in before any other operation, so a later "SceneObject.SetActive"
    // is refused as a duplicate.
    static const bool builtIns =
        registry.Store(Make<SceneObject>("SceneObject", {"SetActive", &SceneObject::SetActive}));
    (void)builtIns;
    return registry;
}

bool Operations::Add(Operation op) {
    std::string name = op.qualifiedName();
    if (Get().Store(std::move(op))) return true;
    Log::Error("The operation " + name + " is registered twice");
    return false;
}

const Operation* Operations::Find(std::string_view qualifiedName) {
    const Registry& r = Get();
    auto it = r.byQualifiedName.find(qualifiedName);
    return it == r.byQualifiedName.end() ? nullptr : it->second;
}

OperationArgument OperationArguments::For(ArgumentKind kind) const {
    switch (kind) {
        case ArgumentKind::Int:
            return OperationArgument::Of(intValue);
        case ArgumentKind::Float:
            return OperationArgument::Of(floatValue);
        case ArgumentKind::String:
            return OperationArgument::Of(std::string(stringValue));
        case ArgumentKind::Object:
            return OperationArgument::Of(objectValue);
        case ArgumentKind::None:
        // Both get an argument of kind None. An operation without a parameter runs with it; one
        // that takes a bool is refused by Invoke with a logged error.
        case ArgumentKind::Bool:
            break;
    }
    return {};
}

int Operations::Send(SceneObject& object, std::string_view name, const OperationArgument& argument) {
    return SendEach(object, name, [&](const Operation&) { return argument; });
}

int Operations::Send(SceneObject& object, std::string_view name, const OperationArguments& arguments) {
    return SendEach(object, name, [&](const Operation& op) { return arguments.For(op.parameter()); });
}

int Operations::SendEach(SceneObject& object, std::string_view name,
                         const std::function<OperationArgument(const Operation&)>& argumentFor) {
    const Registry& r = Get();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return 0;
    // A snapshot: an operation may add or remove components.
    std::vector<Ref<Component>> components;
    // Components added during the send aren't in this list, so they don't run until a later one.
    // The object itself isn't in it either, so "SetActive" sent by name doesn't reach the
    // SceneObject.
    for (const auto& c : object.components()) components.emplace_back(c.get());
    int ran = 0;
    for (const Ref<Component>& ref : components) {
        Component* component = ref.get();
        // Passes over a component that an earlier operation in this send has removed.
        if (!component) continue;
        // At most one operation runs per component: the first registered that accepts it. If a
        // base and a derived class both register "Open", a derived component runs whichever was
        // registered first.
        for (const Operation* op : it->second) {
            if (!op->Accepts(*component)) continue;
            // The argument is made only once an operation accepts the component, so text isn't
            // copied for those passed over.
            if (op->Invoke(*component, argumentFor(*op))) ++ran;
            break;
        }
    }
    return ran;
}

}  // namespace engine
