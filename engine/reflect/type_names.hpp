#pragma once
// Display names of types for messages: the name a type was registered under by content (a
// component or record type's name), else its C++ name without the engine's namespace.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

std::string TypeDisplayName(const std::type_info& type);
// Gives a type its display name; the first name given stays. The registries by name call it,
// so the reflection needs to know nothing of what they register.
void NameType(std::type_index type, const std::string& name);

}  // namespace engine
