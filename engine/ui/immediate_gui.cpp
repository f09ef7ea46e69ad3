#include "engine/ui/immediate_gui.hpp"

#include "engine/render/material.hpp"
#include "engine/render/shader.hpp"

namespace engine {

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
    if (!blit_)
        blit_ = std::make_shared<Material>(
            "UI Blit", std::make_shared<Shader>("UI/Blit", std::vector<Shader::Property>{}));
    return blit_;
}

std::shared_ptr<Material> ImmediateGui::blendMaterial() {
    if (!blend_) {
        blend_ = std::make_shared<Material>(
            "UI Blend", std::make_shared<Shader>("UI/Blend", std::vector<Shader::Property>{}));
    }
    return blend_;
}

void ImmediateGui::EarlyUpdate() {
    quads_.clear();
    matrices_.clear();
    color = Color::white();
    matrix = Matrix4x4(1.0f);
}

}  // namespace engine
