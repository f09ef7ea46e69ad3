#pragma once
// Operations called by name: the calls that designers wire into events
// (engine/content/wired_event.hpp) and the events that animation clips fire at keyframes.
// Each is registered on its class, under the class's name:
//
//   // door.cpp
//   namespace {
//   [[maybe_unused]] const bool DOOR_OPERATIONS_REGISTERED = engine::Operations::Register<Door>("Door", {
//       {"Open", &Door::Open},
//       {"SetSpeed", &Door::SetSpeed},
//   });
//   }
//
// An operation takes nothing or one argument: bool, int, float, std::string (by value or
// by const reference), or a pointer to an object (SceneObject, Transform, a component
// type or an interface that components implement; authored as a path). Its result is
// ignored. "SceneObject.SetActive" is registered from the start.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

enum class ArgumentKind { None = 0, Bool = 1, Int = 2, Float = 3, String = 4, Object = 5 };

const char* ArgumentKindName(ArgumentKind kind);

struct OperationArgument {
    ArgumentKind kind = ArgumentKind::None;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    Object* objectValue = nullptr;

    static OperationArgument Of(bool value);
    static OperationArgument Of(int value);
    static OperationArgument Of(float value);
    static OperationArgument Of(std::string value);
    static OperationArgument Of(const char* value) { return Of(std::string(value)); }
    static OperationArgument Of(Object* value);
};

namespace detail {
template <class P>
constexpr ArgumentKind ParameterKind() {
    using V = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<V, bool>) {
        return ArgumentKind::Bool;
    } else if constexpr (std::is_same_v<V, int>) {
        return ArgumentKind::Int;
    } else if constexpr (std::is_same_v<V, float>) {
        return ArgumentKind::Float;
    } else if constexpr (std::is_same_v<V, std::string>) {
        return ArgumentKind::String;
    } else if constexpr (std::is_pointer_v<V> && std::is_class_v<std::remove_pointer_t<V>>) {
        return ArgumentKind::Object;
    } else {
        static_assert(sizeof(P) == 0,
                      "an operation takes nothing, bool, int, float, std::string or an object pointer");
    }
}

template <class P>
decltype(auto) ArgumentAs(const OperationArgument& argument) {
    using V = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<V, bool>) {
        return argument.boolValue;
    } else if constexpr (std::is_same_v<V, int>) {
        return argument.intValue;
    } else if constexpr (std::is_same_v<V, float>) {
        return argument.floatValue;
    } else if constexpr (std::is_same_v<V, std::string>) {
        return (argument.stringValue);
    } else {
        return argument.objectValue ? dynamic_cast<V>(argument.objectValue) : nullptr;
    }
}
}  // namespace detail

// One value of each kind, as an animation keyframe event carries them: each operation is
// given the one its parameter takes (an operation with a bool parameter takes none of them).
// The text is the sender's, read only while sending, so a send copies it only for an
// operation that takes it.
struct OperationArguments {
    int intValue = 0;
    float floatValue = 0.0f;
    std::string_view stringValue;
    Object* objectValue = nullptr;

    OperationArgument For(ArgumentKind kind) const;
};

// One operation of a class, as registered.
template <class T>
struct OperationBinding {
    std::string name;
    ArgumentKind parameter = ArgumentKind::None;
    std::function<void(T&, const OperationArgument&)> call;
    // For an object parameter: whether an object or component can be passed.
    bool (*acceptsArgument)(Object&) = nullptr;
    std::string parameterType;

    template <class C, class R, class... A>
    OperationBinding(std::string operationName, R (C::*method)(A...)) : name(std::move(operationName)) {
        Bind<C, A...>(
            [method](C& target, auto&&... args) { (target.*method)(std::forward<decltype(args)>(args)...); });
    }
    template <class C, class R, class... A>
    OperationBinding(std::string operationName, R (C::*method)(A...) const) : name(std::move(operationName)) {
        Bind<C, A...>(
            [method](C& target, auto&&... args) { (target.*method)(std::forward<decltype(args)>(args)...); });
    }

  private:
    template <class C, class... A, class F>
    void Bind(F invoke) {
        static_assert(std::is_base_of_v<C, T>, "the operation must be a member of the class or of a base");
        static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
        if constexpr (sizeof...(A) == 0) {
            call = [invoke](T& target, const OperationArgument&) { invoke(static_cast<C&>(target)); };
        } else {
            using P = std::tuple_element_t<0, std::tuple<A...>>;
            parameter = detail::ParameterKind<P>();
            call = [invoke](T& target, const OperationArgument& argument) {
                invoke(static_cast<C&>(target), detail::ArgumentAs<P>(argument));
            };
            if constexpr (detail::ParameterKind<P>() == ArgumentKind::Object) {
                using Pointee = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<P>>>;
                Ref<Pointee> probe;
                acceptsArgument = [](Object& candidate) {
                    return dynamic_cast<Pointee*>(&candidate) != nullptr;
                };
                parameterType = RefSlot<Pointee>(probe).typeName();
            } else {
                parameterType = ArgumentKindName(parameter);
            }
        }
    }
};

class Operation {
  public:
    const std::string& className() const { return className_; }
    const std::string& name() const { return name_; }
    // "Class.Operation", as wired calls name it.
    const std::string& qualifiedName() const { return qualifiedName_; }
    ArgumentKind parameter() const { return parameter_; }
    // "float", "Transform"... for messages.
    const std::string& parameterType() const { return parameterType_; }

    // Whether the operation runs on this object or component (one of its class).
    bool Accepts(Object& target) const { return accepts_(target); }
    // Whether an object argument may be this object or component (one of the parameter's type).
    bool AcceptsArgument(Object& candidate) const { return acceptsArgument_ && acceptsArgument_(candidate); }
    // Runs on a target that Accepts; an operation without a parameter ignores the argument.
    // False, with a logged error and nothing run, when the target or argument doesn't fit.
    bool Invoke(Object& target, const OperationArgument& argument) const;

  private:
    friend class Operations;
    std::string className_;
    std::string name_;
    std::string qualifiedName_;
    ArgumentKind parameter_ = ArgumentKind::None;
    std::string parameterType_;
    std::function<bool(Object&)> accepts_;
    bool (*acceptsArgument_)(Object&) = nullptr;
    std::function<void(Object&, const OperationArgument&)> call_;
};

class Operations {
  public:
    // False when one of the names was taken on that class (logged; the first stays).
    template <class T>
    static bool Register(const std::string& className, std::initializer_list<OperationBinding<T>> bindings) {
        bool all = true;
        for (const OperationBinding<T>& binding : bindings) all = Add(Make(className, binding)) && all;
        return all;
    }

    // By "Class.Operation"; null when not registered.
    static const Operation* Find(std::string_view qualifiedName);
    // Animation keyframe events: runs the named operation on each component of the object
    // whose class registers one of that name, in component order. Returns how many ran.
    static int Send(SceneObject& object, std::string_view name, const OperationArgument& argument = {});
    static int Send(SceneObject& object, std::string_view name, const OperationArguments& arguments);

  private:
    struct Registry;
    static Registry& Get();
    static bool Add(Operation op);
    static int SendEach(SceneObject& object, std::string_view name,
                        const std::function<OperationArgument(const Operation&)>& argumentFor);

    template <class T>
    static Operation Make(const std::string& className, const OperationBinding<T>& binding) {
        Operation op;
        op.className_ = className;
        op.name_ = binding.name;
        op.qualifiedName_ = className + "." + binding.name;
        op.parameter_ = binding.parameter;
        op.parameterType_ = binding.parameterType;
        op.accepts_ = [](Object& target) { return dynamic_cast<T*>(&target) != nullptr; };
        op.acceptsArgument_ = binding.acceptsArgument;
        op.call_ = [call = binding.call](Object& target, const OperationArgument& argument) {
            call(dynamic_cast<T&>(target), argument);
        };
        return op;
    }
};

}  // namespace engine
