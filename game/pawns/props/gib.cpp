#include "game/pawns/props/gib.hpp"

#include <memory>
#include <vector>

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/material.hpp"
#include "game/core/services/trash.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/presentation/effects/shader_hash.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GIB_REGISTERED = engine::ComponentTypes::Register<Gib>("Gib");
}

void Gib::Reset() {
    renderer = GetComponentInChildren<engine::Renderer>(true);
    body = GetComponentInChildren<engine::Rigidbody>(true);
}

void Gib::Dissolve(float delay, float duration) {
    if (!dissolve || !isActiveAndEnabled()) return;
    StartSequence(DissolveSequence(delay, duration));
}

engine::Sequence Gib::DissolveSequence(float delay, float duration) {
    if (delay > 0.0f) co_yield engine::WaitForSeconds(delay);
    // The piece's own material copies: the shared ones belong to every piece of the prop.
    std::vector<std::shared_ptr<engine::Material>> materials;
    if (renderer) materials = renderer->materials();
    const bool noise =
        !materials.empty() && materials.front() && materials.front()->HasProperty(ShaderHash::NOISE_CUTOFF);
    const int property = noise ? ShaderHash::NOISE_CUTOFF : ShaderHash::CUTOFF;
    float t = 0.0f;
    while (true) {
        if (t >= 1.0f) {
            Trash::Add(gameObject());
            co_return;
        }
        t += duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;
        const float cutoff = Curves::easeOut.Evaluate(t);
        for (const auto& material : materials) {
            if (material) material->SetFloat(property, cutoff);
        }
        co_yield nullptr;
    }
}

void Gib::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("body", body);
    f("renderer", renderer);
    f("dissolve", dissolve);
}

}  // namespace game
