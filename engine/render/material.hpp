/*
 * Combines a shared shader with this material's own values and keywords. Each name overload turns
 * the name into an identifier through Shader::PropertyToID and passes it to the identifier
 * overload, so both reach the same value. Setters write straight into the value store, while
 * getters can also consult the shader. Code that touches a property often can keep the identifier
 * and skip the name lookup.
 */
#pragma once
// A material: a shader plus the values and keywords set on it. Values are reached by
// property name or identifier; a value never set reads as the shader's default, else 0.
// Copying a material gives an independent instance named "<name> (Instance)". Authored
// materials are "Name.material.json" files loaded by address (material_asset.cpp).
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_values.hpp"

namespace engine {

class Texture;

class Material final : public Object {
  public:
    // The kind's name as material_asset.cpp registers it with AssetKinds.
    static constexpr std::string_view ASSET_KIND = "Material";

    Material(std::string name, std::shared_ptr<Shader> shader);
    Material(const Material& other);

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // Leaves values and keywords as they are; only the defaults and the declared properties change
    // with the shader. Null is accepted, and then no property counts as declared.
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    // True when the shader declares the property.
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    // Does not ask whether the shader declares the property: an undeclared one is stored and reads
    // back, though HasProperty stays false.
    void SetFloat(int id, float value) { values_.Set(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    // Integers are stored as floats, so they are exact only up to 16777216 in size; 16777217 reads
    // back as 16777216. SetInt and SetFloat on one identifier overwrite each other.
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
    int GetInt(int id) const;
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    void SetVector(int id, const Vector4& value) { values_.Set(id, value); }
    void SetVector(std::string_view name, const Vector4& value) {
        SetVector(Shader::PropertyToID(name), value);
    }
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    // Stored as a vector with r, g, b, a in x, y, z, w, so a colour can be read with GetVector and
    // a vector with GetColor.
    void SetColor(int id, const Color& value) { SetVector(id, Vector4(value.r, value.g, value.b, value.a)); }
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { values_.Set(id, std::move(texture)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        SetTexture(Shader::PropertyToID(name), std::move(texture));
    }
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }

    // Enabling a keyword twice has no further effect, since the set holds it once; a single
    // DisableKeyword then removes it.
    void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // The enabled keywords, sorted.
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

  private:
    // The pointer comes from the shader, so use it at once and do not keep it across SetShader.
    const Shader::Property* Declared(int id) const { return shader_ ? shader_->FindProperty(id) : nullptr; }

    std::string name_;
    std::shared_ptr<Shader> shader_;
    ShaderValues values_;
    // std::less<> allows lookups by string_view without building a string. The set's order is what
    // makes shaderKeywords() sorted.
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
