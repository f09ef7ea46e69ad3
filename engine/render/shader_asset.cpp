// The shader asset kind: "Name.shader.json" declares the shader's properties,
// {"properties": [{"name": "_Saturation", "type": 2, "default": [1, 0, 0, 0]}]}, where the
// type is a ShaderPropertyType value and a float's default is the first number.
#include <algorithm>

#include "engine/assets/asset_field_reading.hpp"
#include "engine/assets/asset_kinds.hpp"
#include "engine/render/shader.hpp"

namespace engine {

namespace {
struct PropertyDescription {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue{0.0f};

    void Describe(Fields& f) {
        f("name", name);
        f("type", type);
        f("default", defaultValue);
    }
};

struct ShaderDescription {
    std::vector<PropertyDescription> properties;

    void Describe(Fields& f) { f("properties", properties); }
};

bool IsPropertyType(ShaderPropertyType type) {
    switch (type) {
        case ShaderPropertyType::Color:
        case ShaderPropertyType::Vector:
        case ShaderPropertyType::Float:
        case ShaderPropertyType::Texture:
        case ShaderPropertyType::Int:
            return true;
    }
    return false;
}

std::shared_ptr<Object> LoadShader(AssetLoadContext& load) {
    ShaderDescription shader;
    if (!load.ReadFields(shader)) return nullptr;
    // A property that can't be declared is left out; the shader loads with the rest.
    std::vector<Shader::Property> declared;
    for (std::size_t i = 0; i < shader.properties.size(); ++i) {
        const PropertyDescription& p = shader.properties[i];
        std::string field = "properties[" + std::to_string(i) + "]";
        if (p.name.empty()) {
            load.Problem(field + ".name", "a property needs a name");
        } else if (!IsPropertyType(p.type)) {
            load.Problem(field + ".type",
                         "must be 0 (colour), 1 (vector), 2 (float), 4 (texture) or 5 (int)");
        } else if (std::any_of(declared.begin(), declared.end(),
                               [&](const Shader::Property& d) { return d.name == p.name; })) {
            load.Problem(field + ".name", "'" + p.name + "' is declared twice");
        } else {
            declared.push_back({p.name, p.type, p.defaultValue});
        }
    }
    return std::make_shared<Shader>(load.address(), std::move(declared));
}

[[maybe_unused]] const bool SHADER_KIND_REGISTERED =
    AssetKinds::Register({std::string(Shader::ASSET_KIND), ".shader.json", true, &LoadShader});
}  // namespace

}  // namespace engine
