#pragma once
// Identifiers of animator parameters and states, hashed from their names. A constant
// expression with no tables behind it, so static identifiers made from it are ready
// whatever order static initialisation runs in.
#include <cstdint>
#include <string_view>

namespace engine {

// 32-bit FNV-1a of the name's bytes, as a signed identifier.
constexpr int StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace engine
