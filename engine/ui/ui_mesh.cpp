#include "engine/ui/ui_mesh.hpp"

namespace engine {

void UiMesh::AddQuad(const Rect& position, const Rect& uv) {
    if (position.width <= 0.0f || position.height <= 0.0f) return;
    auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({position.min(), uv.min()});
    vertices.push_back({{position.x, position.max().y}, {uv.x, uv.max().y}});
    vertices.push_back({position.max(), uv.max()});
    vertices.push_back({{position.max().x, position.y}, {uv.max().x, uv.y}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
}

}  // namespace engine
