/*
 * Registers renderers with the render system and manages their material slots, where reading
 * through material() or materials() swaps a shared material for a private copy.
 */
#include "engine/render/renderer.hpp"

#include "engine/content/asset_ref.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_system.hpp"

namespace engine {

Renderer::~Renderer() {
    // Find is used because the engine may already be gone when a renderer is freed; Get would need
    // a current one.
    if (RenderSystem* system = RenderSystem::Find()) system->Remove(this);
}

void Renderer::OnEnable() {
    RenderSystem::Get().Add(this);
}

void Renderer::OnDisable() {
    RenderSystem::Get().Remove(this);
}

void Renderer::Describe(Fields& f) {
    Component::Describe(f);
    f("sharedMaterials", materials_);
    f("shadowCastingMode", shadowCastingMode);
    f("receiveShadows", receiveShadows);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_[0] = std::move(material);
    }
}

// The slot must exist. The reference writes the copy back into it. A material shared by slots 0
// and 1 gives two separate copies, one per slot.
std::shared_ptr<Material> Renderer::OwnCopy(std::size_t slot) {
    std::shared_ptr<Material>& current = materials_[slot];
    if (!current) return nullptr;
    // Weak pointers keep replaced copies from staying alive; expired ones are dropped before the
    // search.
    std::erase_if(ownCopies_, [](const std::weak_ptr<Material>& copy) { return copy.expired(); });
    for (const auto& copy : ownCopies_) {
        if (copy.lock() == current) return current;
    }
    current = std::make_shared<Material>(*current);
    ownCopies_.push_back(current);
    return current;
}

std::shared_ptr<Material> Renderer::material() {
    return materials_.empty() ? nullptr : OwnCopy(0);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) OwnCopy(i);
    return materials_;
}

}  // namespace engine
