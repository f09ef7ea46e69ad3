#pragma once
// How an environment dresses a prop: entry i dresses part i of the prop.
#include <memory>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace game {

class PropSkinData final : public engine::Record {
  public:
    struct PropSkinPart {
        std::shared_ptr<engine::Mesh> mesh;          // when set, replaces the part's mesh
        std::shared_ptr<engine::Material> material;  // when set, replaces every material slot of the part

        void Describe(engine::Fields& f);
    };

    std::vector<PropSkinPart> parts;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
