#include "engine/core/static_resets.hpp"

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {

namespace {
struct Registered {
    std::string name;
    StaticResets::Reset reset;
};

std::vector<Registered>& RegisteredResets() {
    static std::vector<Registered> entries;
    return entries;
}
}  // namespace

bool StaticResets::Add(std::string_view name, Reset reset) {
    if (!reset) {
        Log::Error("The static reset '" + std::string(name) + "' has no function");
        return false;
    }
    std::vector<Registered>& entries = RegisteredResets();
    for (const Registered& entry : entries) {
        if (entry.name != name) continue;
        if (entry.reset == reset) return true;
        Log::Error("The static reset name '" + std::string(name) + "' is taken by another reset");
        return false;
    }
    entries.push_back({std::string(name), reset});
    return true;
}

void StaticResets::ResetAll() {
    // By index: the list is never changed by a reset, but a reference into it would not
    // survive if one did.
    for (std::size_t i = 0; i < RegisteredResets().size(); ++i) RegisteredResets()[i].reset();
}

}  // namespace engine
