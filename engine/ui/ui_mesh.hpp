#pragma once
// The triangles of one graphic, in its rectangle's space, before they join a canvas's draw
// list: positions and texture coordinates (0 to 1 across the texture, origin bottom left).
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

struct UiVertex {
    Vector2 position;
    Vector2 uv;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Two triangles; a quad with no area adds nothing.
    void AddQuad(const Rect& position, const Rect& uv);
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

}  // namespace engine
