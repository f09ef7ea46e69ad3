/*
 * Turns property names into integer identifiers through one locked table, and passes global values
 * to the store reached through RenderSystem. The header's overloads taking a name look up its
 * identifier first, then use the functions here. The name table belongs to the process and not to
 * a renderer, so identifiers stay valid when the values behind them go.
 */
#include "engine/render/shader.hpp"

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/render/render_system.hpp"

namespace engine {

namespace {
struct PropertyNames {
    // Held across lookup and insertion, since an insert may rehash the table while another thread
    // reads it.
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
};
// Built on first use, so identifiers taken during static initialisation are safe.
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

ShaderValues& Globals() {
    return RenderSystem::Get().globals();
}
}  // namespace

Shader::Shader(std::string name, std::vector<Property> properties)
    : name_(std::move(name)), properties_(std::move(properties)) {
    // Kept parallel to properties_: index i in both refers to the same property.
    for (const Property& p : properties_) propertyIds_.push_back(PropertyToID(p.name));
}

const Shader::Property* Shader::FindProperty(int id) const {
    // If a name was declared twice, the first declaration wins.
    for (std::size_t i = 0; i < propertyIds_.size(); ++i) {
        if (propertyIds_[i] == id) return &properties_[i];
    }
    return nullptr;
}

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    // The next identifier is the table's size before insertion: the first name gets 0, the second
    // 1. A known name keeps its number, and as no entry is erased, numbers are never reused.
    auto it = n.ids.try_emplace(std::string(name), static_cast<int>(n.ids.size())).first;
    return it->second;
}

void Shader::SetGlobalFloat(int id, float value) {
    Globals().Set(id, value);
}
void Shader::SetGlobalInt(int id, int value) {
    // A float holds integers exactly only up to 16777216; 16777217 would read back as 16777216.
    Globals().Set(id, static_cast<float>(value));
}
void Shader::SetGlobalVector(int id, const Vector4& value) {
    Globals().Set(id, value);
}
void Shader::SetGlobalColor(int id, const Color& value) {
    Globals().Set(id, Vector4(value.r, value.g, value.b, value.a));
}
void Shader::SetGlobalVectorArray(int id, std::span<const Vector4> values) {
    Globals().SetArray(id, values);
}
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> texture) {
    Globals().Set(id, std::move(texture));
}

float Shader::GetGlobalFloat(int id) {
    // Null also when the identifier holds another kind, so a stored vector reads as 0 here.
    const float* v = Globals().Get<float>(id);
    return v ? *v : 0.0f;
}
int Shader::GetGlobalInt(int id) {
    return static_cast<int>(GetGlobalFloat(id));
}
Vector4 Shader::GetGlobalVector(int id) {
    const Vector4* v = Globals().Get<Vector4>(id);
    return v ? *v : Vector4(0.0f);
}
Color Shader::GetGlobalColor(int id) {
    Vector4 v = GetGlobalVector(id);
    return Color(v.x, v.y, v.z, v.w);
}
std::vector<Vector4> Shader::GetGlobalVectorArray(int id) {
    const std::vector<Vector4>* v = Globals().Get<std::vector<Vector4>>(id);
    return v ? *v : std::vector<Vector4>{};
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(int id) {
    const std::shared_ptr<Texture>* t = Globals().Get<std::shared_ptr<Texture>>(id);
    return t ? *t : nullptr;
}

}  // namespace engine
