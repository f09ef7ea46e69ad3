/*
 * Adds a component type to the registry under its name, logging an error when the registry refuses
 * it.
 */
#include "engine/content/component_types.hpp"

#include "engine/core/log.hpp"

namespace engine {

bool ComponentTypes::Add(ComponentType type) {
    std::string name = type.name;
    if (TypeRegistry<ComponentType>::Add(std::move(type))) return true;
    Log::Error("The component type name '" + name + "' is taken by another type");
    return false;
}

}  // namespace engine
