/*
 * Gives mesh components their stored fields, copying and world bounds. Both renderers get their
 * bounds from WorldBounds, the plain one through the MeshFilter beside it and the skinned one from
 * its own mesh, so a missing mesh is handled alike for both.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/content/asset_ref.hpp"
#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {
// Without a transform the result is a default Bounds; without a mesh it is a box of no size at the
// object's position.
Bounds WorldBounds(const Component& renderer, const Mesh* mesh) {
    Transform* t = renderer.transform();
    if (!t) return {};
    if (!mesh) return Bounds(t->position(), Vector3(0.0f));
    return TransformBounds(t->localToWorldMatrix(), mesh->bounds());
}

[[maybe_unused]] const bool MESH_RENDERER_REGISTERED =
    ComponentTypes::Register<MeshFilter>("MeshFilter") &&
    ComponentTypes::Register<MeshRenderer>("MeshRenderer") &&
    ComponentTypes::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
}  // namespace

void MeshFilter::Describe(Fields& f) {
    Component::Describe(f);
    f("sharedMesh", sharedMesh);
}

void MeshFilter::CopyExtra(const Component& source) {
    sharedMesh = static_cast<const MeshFilter&>(source).sharedMesh;
}

Bounds MeshRenderer::bounds() const {
    MeshFilter* filter = GetComponent<MeshFilter>();
    return WorldBounds(*this, filter ? filter->sharedMesh.get() : nullptr);
}

void SkinnedMeshRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f("updateWhenOffscreen", updateWhenOffscreen);
}

void SkinnedMeshRenderer::CopyExtra(const Component& source) {
    // The cast is unchecked, so `source` must be a SkinnedMeshRenderer. The mesh is shared with
    // the source, while the weights become a separate copy.
    const auto& skinned = static_cast<const SkinnedMeshRenderer&>(source);
    sharedMesh = skinned.sharedMesh;
    blendShapeWeights_ = skinned.blendShapeWeights_;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    auto slot = static_cast<std::size_t>(index);
    // Grows the list to reach the slot: setting index 3 on an empty list makes four weights, the
    // first three 0.
    if (slot >= blendShapeWeights_.size()) blendShapeWeights_.resize(slot + 1, 0.0f);
    blendShapeWeights_[slot] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= blendShapeWeights_.size()) return 0.0f;
    return blendShapeWeights_[static_cast<std::size_t>(index)];
}

Bounds SkinnedMeshRenderer::bounds() const {
    return WorldBounds(*this, sharedMesh.get());
}

}  // namespace engine
