#pragma once
// A shader: the properties it declares (what a material "has") with their defaults.
// Property names map to process-wide identifiers once, so callers may keep the numbers.
// The global shader values live with the current engine's renderer. Authored shaders are
// "Name.shader.json" files loaded by address (shader_asset.cpp).
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Texture;

enum class ShaderPropertyType { Color = 0, Vector = 1, Float = 2, Texture = 4, Int = 5 };

class Shader final : public Object {
  public:
    static constexpr std::string_view ASSET_KIND = "Shader";

    struct Property {
        std::string name;
        ShaderPropertyType type = ShaderPropertyType::Float;
        Vector4 defaultValue{0.0f};  // a float's default is x
    };

    Shader(std::string name, std::vector<Property> properties);

    const std::string& name() const override { return name_; }
    const std::vector<Property>& properties() const { return properties_; }
    // The declared property with the identifier, or null.
    const Property* FindProperty(int id) const;

    // The same identifier for the same name, for the life of the process.
    static int PropertyToID(std::string_view name);

    // Global values, read by every shader.
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(std::string_view name, float value) {
        SetGlobalFloat(PropertyToID(name), value);
    }
    static void SetGlobalInt(int id, int value);
    static void SetGlobalInt(std::string_view name, int value) { SetGlobalInt(PropertyToID(name), value); }
    static void SetGlobalVector(int id, const Vector4& value);
    static void SetGlobalVector(std::string_view name, const Vector4& value) {
        SetGlobalVector(PropertyToID(name), value);
    }
    static void SetGlobalColor(int id, const Color& value);
    static void SetGlobalColor(std::string_view name, const Color& value) {
        SetGlobalColor(PropertyToID(name), value);
    }
    // Copied into the array already set under the identifier: a repeated upload of no more
    // values than the last allocates nothing.
    static void SetGlobalVectorArray(int id, std::span<const Vector4> values);
    static void SetGlobalVectorArray(std::string_view name, std::span<const Vector4> values) {
        SetGlobalVectorArray(PropertyToID(name), values);
    }
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> texture);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        SetGlobalTexture(PropertyToID(name), std::move(texture));
    }

    // Unset globals read as 0, zero vectors, an empty array and no texture.
    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static int GetGlobalInt(int id);
    static int GetGlobalInt(std::string_view name) { return GetGlobalInt(PropertyToID(name)); }
    static Vector4 GetGlobalVector(int id);
    static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    static Color GetGlobalColor(int id);
    static Color GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
    static std::vector<Vector4> GetGlobalVectorArray(int id);
    static std::vector<Vector4> GetGlobalVectorArray(std::string_view name) {
        return GetGlobalVectorArray(PropertyToID(name));
    }
    static std::shared_ptr<Texture> GetGlobalTexture(int id);
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name) {
        return GetGlobalTexture(PropertyToID(name));
    }

  private:
    std::string name_;
    std::vector<Property> properties_;
    std::vector<int> propertyIds_;  // one per property
};

}  // namespace engine
