// The material asset kind: "Name.material.json" names its shader by address and sets
// values and keywords on it,
//   {"shader": "Skin", "keywords": ["DISSOLVE"],
//    "floats": [{"name": "_Saturation", "value": 0.5}],
//    "colors": [{"name": "_Color", "value": [1, 0, 0, 1]}],
//    "vectors": [{"name": "_Wind", "value": [0, 1, 0, 0]}]}
// every key optional (ints are floats, as on any material).
#include "engine/assets/asset_field_reading.hpp"
#include "engine/assets/asset_kinds.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/render/material.hpp"

namespace engine {

namespace {
template <class V>
struct NamedValue {
    std::string name;
    V value{};

    void Describe(Fields& f) {
        f("name", name);
        f("value", value);
    }
};

struct MaterialDescription {
    std::shared_ptr<Shader> shader;
    std::vector<std::string> keywords;
    std::vector<NamedValue<float>> floats;
    std::vector<NamedValue<Color>> colors;
    std::vector<NamedValue<Vector4>> vectors;

    void Describe(Fields& f) {
        f("shader", shader);
        f("keywords", keywords);
        f("floats", floats);
        f("colors", colors);
        f("vectors", vectors);
    }
};

std::shared_ptr<Object> LoadMaterial(AssetLoadContext& load) {
    MaterialDescription description;
    if (!load.ReadFields(description)) return nullptr;
    auto material = std::make_shared<Material>(load.address(), description.shader);
    for (const std::string& keyword : description.keywords) material->EnableKeyword(keyword);
    for (const auto& v : description.floats) material->SetFloat(v.name, v.value);
    for (const auto& v : description.colors) material->SetColor(v.name, v.value);
    for (const auto& v : description.vectors) material->SetVector(v.name, v.value);
    return material;
}

[[maybe_unused]] const bool MATERIAL_KIND_REGISTERED =
    AssetKinds::Register({std::string(Material::ASSET_KIND), ".material.json", true, &LoadMaterial});
}  // namespace

}  // namespace engine
