#pragma once
// An authored value with an on/off flag; owners read value only while enabled.
#include <utility>

#include "engine/reflect/fields.hpp"

namespace game {

template <class T>
struct Optional {
    bool enabled = false;
    T value{};

    Optional() = default;
    Optional(T initialValue, bool isEnabled) : enabled(isEnabled), value(std::move(initialValue)) {}

    void Init(T initialValue, bool isEnabled) {
        value = std::move(initialValue);
        enabled = isEnabled;
    }

    void Describe(engine::Fields& f) {
        f("enabled", enabled);
        f("value", value);
    }
};

}  // namespace game
