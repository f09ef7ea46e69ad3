#pragma once
// Reading an asset's text into described fields, for the loaders of asset kinds (.cpp files).
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_kinds.hpp"
#include "engine/reflect/json_fields.hpp"

namespace engine {

template <class T>
bool AssetLoadContext::ReadFields(T& target) {
    std::optional<nlohmann::json> json = ReadJson();
    if (json) engine::ReadFields(*json, target, Fields());
    return json.has_value();
}

}  // namespace engine
