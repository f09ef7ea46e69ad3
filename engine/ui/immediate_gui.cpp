#include "engine/ui/immediate_gui.hpp"

#include "engine/render/material.hpp"
#include "engine/render/shader.hpp"

namespace engine {

namespace {
// An interface material, made on first use.
std::shared_ptr<Material> Made(std::shared_ptr<Material>& slot, const char* name, const char* shader) {
    if (!slot)
        slot = std::make_shared<Material>(name,
                                          std::make_shared<Shader>(shader, std::vector<Shader::Property>{}));
    return slot;
}
}  // namespace

void ImmediateGui::PopMatrix() {
    if (matrices_.empty()) return;
    matrix = matrices_.back();
    matrices_.pop_back();
}

void ImmediateGui::DrawTexture(const Rect& rect, std::shared_ptr<Texture> texture) {
    DrawTexture(rect, std::move(texture), Rect{0.0f, 0.0f, 1.0f, 1.0f}, color, nullptr);
}

void ImmediateGui::DrawTexture(const Rect& rect, std::shared_ptr<Texture> texture, const Rect& uvRect,
                               const Color& tint, std::shared_ptr<Material> material) {
    quads_.push_back({rect, uvRect, tint, matrix, std::move(texture), std::move(material)});
}

std::shared_ptr<Material> ImmediateGui::blitMaterial() {
    return Made(blit_, "UI Blit", "UI/Blit");
}

std::shared_ptr<Material> ImmediateGui::blendMaterial() {
    return Made(blend_, "UI Blend", "UI/Blend");
}

void ImmediateGui::EarlyUpdate() {
    quads_.clear();
    matrices_.clear();
    color = Color::white();
    matrix = Matrix4x4(1.0f);
}

}  // namespace engine
