/*
 * Keeps one process-wide map from types to display names, which NameType fills and TypeDisplayName
 * reads before falling back to the demangled C++ name.
 */
#include "engine/reflect/type_names.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace engine {

namespace {
// Function-local, so types may be named from static initialisers of any file.
std::map<std::type_index, std::string>& Names() {
    static std::map<std::type_index, std::string> names;
    return names;
}
}  // namespace

void NameType(std::type_index type, const std::string& name) {
    Names().emplace(type, name);
}

std::string TypeDisplayName(const std::type_info& type) {
    const auto& names = Names();
    if (auto it = names.find(std::type_index(type)); it != names.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The demangled text is allocated with malloc, so it is copied here and then freed. On failure
    // the raw name is used, and freeing null does nothing.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drops the eight characters of a leading "engine::" only; the prefix stays inside template
    // arguments.
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

}  // namespace engine
