#pragma once
// A picture cut from a texture: the texture, the rectangle of it in pixels, the pivot as a
// fraction of that rectangle, and the border (left, bottom, right, top, in pixels) that a
// sliced image keeps unstretched at its edges.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

class Texture;

class Sprite final : public Object {
  public:
    // Records refer to sprites by address as assets of this kind.
    static constexpr std::string_view ASSET_KIND = "Sprite";

    Sprite() = default;
    Sprite(std::string spriteName, std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot,
           const Vector4& border = Vector4(0.0f))
        : texture_(std::move(texture)),
          rect_(rect),
          pivot_(pivot),
          border_(border),
          name_(std::move(spriteName)) {}

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          const Vector2& pivot = Vector2(0.5f), std::string spriteName = {},
                                          const Vector4& border = Vector4(0.0f)) {
        return std::make_shared<Sprite>(std::move(spriteName), std::move(texture), rect, pivot, border);
    }

    const std::string& name() const override { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector4& border() const { return border_; }

  private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f};
    Vector4 border_{0.0f};
    std::string name_;
};

}  // namespace engine
