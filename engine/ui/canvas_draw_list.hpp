#pragma once
// Turns canvases into the render backend's draw list: each canvas in the order given, its
// graphics in hierarchy order (the later over the earlier), each image as its type shapes
// it and each text as its layout places the glyphs and inline sprites, tinted by its
// colour times the canvas groups' alpha, and clipped to the viewport of every scroll view
// it lies in. The rectangles drawn are the layout's, the same ones the event system hits.
// Consecutive graphics that share a texture, clip and canvas share a command. On request it
// also tells where each graphic of a screen-space canvas went, for a picture's checks.
#include <functional>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/ui_mesh.hpp"

namespace engine {

class Canvas;
class Graphic;
class Image;
class SceneObject;
class Sprite;
class Text;
class Transform;

// A graphic of a screen-space canvas as drawn: the box around its vertices, in screen pixels
// from the bottom left, and its colour times the canvas groups' alpha.
struct DrawnGraphic {
    const Graphic* graphic;
    Rect box;
    Color color;
};

class CanvasDrawListBuilder {
  public:
    // The sprite an inline sprite tag shows, or null to leave its room empty.
    using InlineSpriteLookup = std::function<const Sprite*(const Text& text, const TextRun& run)>;

    explicit CanvasDrawListBuilder(InlineSpriteLookup inlineSprites)
        : inlineSprites_(std::move(inlineSprites)) {}

    // Replaces the list's contents, and those of `drawn` when given: each screen-space graphic
    // that drew something, in drawing order.
    void Build(const std::vector<Canvas*>& canvases, DrawList2D& out,
               std::vector<DrawnGraphic>* drawn = nullptr);

  private:
    struct State {
        const Texture* texture = nullptr;
        bool alphaTexture = false;
        bool clipped = false;
        Vector4 clipRect{0.0f};
    };
    // A scroll view's viewport, and the part of the canvas it shows.
    struct Viewport {
        const Transform* transform;
        Rect clip;
    };
    void AddCanvas(Canvas& canvas, DrawList2D& out);
    // The object's graphics, then its children's, depth first, with the canvas groups' alpha.
    void AddObject(const SceneObject& object, const State& clip, float parentAlpha, DrawList2D& out);
    void AddGraphic(const Graphic& graphic, const State& clip, float groupAlpha, DrawList2D& out);
    void AddImage(const Image& image, const Rect& rect, const Matrix4x4& toCanvas, const Color& color,
                  State state, DrawList2D& out);
    void AddText(const Text& text, const Rect& rect, const Matrix4x4& toCanvas, const Color& color,
                 State state, DrawList2D& out);
    void Append(const UiMesh& mesh, const Matrix4x4& toCanvas, const Color& color, const State& state,
                DrawList2D& out);

    InlineSpriteLookup inlineSprites_;
    UiMesh mesh_;                      // reused from graphic to graphic
    std::vector<Viewport> viewports_;  // met so far in the canvas being added
    const Canvas* canvas_ = nullptr;   // the one being added
    bool newCommand_ = true;           // the next append starts a command
    std::vector<DrawnGraphic>* drawn_ = nullptr;
};

}  // namespace engine
