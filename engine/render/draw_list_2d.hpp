#pragma once
// What the UI canvases hand the render backend each frame: textured, tinted triangles in
// canvas space, cut into commands that share one texture, clip rectangle and transform.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture;

struct Vertex2D {
    glm::vec2 position;  // canvas units: pixels for a screen-space canvas, origin bottom-left
    glm::vec2 uv;
    glm::vec4 color;  // straight (not premultiplied) RGBA, tint times canvas-group alpha
};

struct DrawCommand2D {
    const Texture* texture = nullptr;  // null draws the colour alone
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clipped = false;  // a scroll view's mask: draw only inside clipRect
    glm::vec4 clipRect{0.0f};  // x, y, width, height in canvas units
    bool worldSpace = false;  // a world-space canvas is drawn by the camera, in the scene
    glm::mat4 canvasToWorld{1.0f};  // for a world-space canvas
    bool alphaTexture = false;  // a font atlas: the texture's red channel is the coverage
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand2D> commands;  // in drawing order (canvases by sorting order)
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace engine
