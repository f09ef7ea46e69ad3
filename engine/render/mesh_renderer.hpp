#pragma once
// Mesh drawing: a mesh filter holds the mesh a mesh renderer on the same object draws; a
// skinned renderer holds its own mesh and the blend-shape weights that deform it. A
// filter's mesh is authored by address (a mesh asset); a skinned renderer's is built in code.
#include <memory>
#include <vector>

#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class MeshFilter final : public Component {
  public:
    std::shared_ptr<Mesh> sharedMesh;

    // sharedMesh by address.
    void Describe(Fields& f) override;
    // The mesh.
    void CopyExtra(const Component& source) override;
};

class MeshRenderer final : public Renderer {
  public:
    // The mesh filter's mesh bounds in world space; a point at the object without a mesh.
    Bounds bounds() const override;
};

class SkinnedMeshRenderer final : public Renderer {
  public:
    std::shared_ptr<Mesh> sharedMesh;
    bool updateWhenOffscreen = false;

    void Describe(Fields& f) override;
    // The mesh and the blend-shape weights.
    void CopyExtra(const Component& source) override;

    // Weights (0..100 as authored) by blend-shape index; unset ones read 0. Negative
    // indices are ignored.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    Bounds bounds() const override;

  private:
    std::vector<float> blendShapeWeights_;
};

}  // namespace engine
