#pragma once
// The immediate-mode interface pass: textured quads drawn by code during a frame, in screen
// pixels with the origin at the top left and y growing downward, over everything the
// cameras drew. Each quad is kept with the matrix, colour and material it was drawn with,
// from the frame's early update on; a drawing backend puts them on the screen, headless
// they are there to be read. Reached through Engine::GetSystem<ImmediateGui>().
#include <memory>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/runtime/system.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

class Material;
class Texture;

class ImmediateGui final : public System {
  public:
    SystemRank rank() const override { return SystemRank::ImmediateGui; }
    struct Quad {
        Rect rect;
        Rect uvRect;
        Color color;
        Matrix4x4 matrix;
        std::shared_ptr<Texture> texture;
        std::shared_ptr<Material> material;  // null: the blit material
    };

    // The tint of DrawTexture without a colour of its own.
    Color color = Color::white();
    // Applied to every quad drawn while it is set.
    Matrix4x4 matrix{1.0f};
    void PushMatrix() { matrices_.push_back(matrix); }
    // Puts back the matrix of the matching push; nothing without one.
    void PopMatrix();

    // The texture over the rect, tinted by `color`.
    void DrawTexture(const Rect& rect, std::shared_ptr<Texture> texture);
    // The uvRect part of the texture over the rect, tinted, drawn with the material.
    void DrawTexture(const Rect& rect, std::shared_ptr<Texture> texture, const Rect& uvRect,
                     const Color& tint, std::shared_ptr<Material> material);

    // The interface's own materials: copying texels as they are, and blending by alpha.
    std::shared_ptr<Material> blitMaterial();
    std::shared_ptr<Material> blendMaterial();

    // What this frame has drawn so far.
    const std::vector<Quad>& quads() const { return quads_; }

    // A frame starts with nothing drawn, the colour white and no matrix.
    void EarlyUpdate() override;

  private:
    std::vector<Quad> quads_;
    std::vector<Matrix4x4> matrices_;
    std::shared_ptr<Material> blit_;
    std::shared_ptr<Material> blend_;
};

}  // namespace engine
