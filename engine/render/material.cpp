/*
 * Reads material values in two steps: first the value set on this material, then the default its
 * shader declares, and zero if there is neither. Integers and colours have no storage of their own
 * and are read through the float and vector getters.
 */
#include "engine/render/material.hpp"

namespace engine {

Material::Material(std::string name, std::shared_ptr<Shader> shader)
    : name_(std::move(name)), shader_(std::move(shader)) {}

// The shader is shared with the original, not copied. The suffix is added on each copy, so a copy
// of a copy carries it twice.
Material::Material(const Material& other)
    : Object(other),
      name_(other.name_ + " (Instance)"),
      shader_(other.shader_),
      values_(other.values_),
      keywords_(other.keywords_) {}

bool Material::HasProperty(int id) const {
    return Declared(id) != nullptr;
}

float Material::GetFloat(int id) const {
    if (const float* v = values_.Get<float>(id)) return *v;
    const Shader::Property* p = Declared(id);
    return p ? p->defaultValue.x : 0.0f;
}

int Material::GetInt(int id) const {
    // The cast cuts toward zero: a float of 2.9 reads as 2.
    return static_cast<int>(GetFloat(id));
}

Vector4 Material::GetVector(int id) const {
    if (const Vector4* v = values_.Get<Vector4>(id)) return *v;
    const Shader::Property* p = Declared(id);
    return p ? p->defaultValue : Vector4(0.0f);
}

Color Material::GetColor(int id) const {
    Vector4 v = GetVector(id);
    return Color(v.x, v.y, v.z, v.w);
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const std::shared_ptr<Texture>* t = values_.Get<std::shared_ptr<Texture>>(id);
    // Textures have no shader default to fall back on; one never set reads as null.
    return t ? *t : nullptr;
}

void Material::DisableKeyword(std::string_view keyword) {
    // Erasing through the iterator lets a string_view do the search; unknown keywords are ignored.
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

}  // namespace engine
