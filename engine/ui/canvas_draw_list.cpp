#include "engine/ui/canvas_draw_list.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/image_mesh.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {

namespace {
// A scroll view's viewport, and the part of the canvas it shows.
struct Viewport {
    const Transform* transform;
    Rect clip;
};

Matrix4x4 ToCanvas(const Canvas& canvas, const Transform& t) {
    // A screen-space canvas's world units are its pixels; a world-space one keeps its own.
    return canvas.worldSpace() ? canvas.transform()->worldToLocalMatrix() * t.localToWorldMatrix()
                               : t.localToWorldMatrix();
}

// The box, in canvas units, around a rectangle seen through a matrix.
Rect CanvasBox(const Rect& r, const Matrix4x4& toCanvas) {
    Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (Vector2 corner : {r.min(), Vector2(r.x, r.max().y), r.max(), Vector2(r.max().x, r.y)}) {
        Vector2 p(toCanvas * Vector4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
    Vector2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

// Whether the graphic lies inside any viewport, and the part of the canvas they all show.
bool ClipOf(const Transform& graphic, const std::vector<Viewport>& viewports, Rect& clip) {
    bool clipped = false;
    for (const Transform* t = graphic.parent(); t; t = t->parent()) {
        for (const Viewport& v : viewports) {
            if (v.transform != t) continue;
            clip = clipped ? Intersect(clip, v.clip) : v.clip;
            clipped = true;
        }
    }
    return clipped;
}

Rect Normalized(const Rect& pixels, const Texture& texture) {
    float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    return {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}
}  // namespace

void CanvasDrawListBuilder::Build(const std::vector<Canvas*>& canvases, DrawList2D& out) {
    out.Clear();
    for (Canvas* canvas : canvases) AddCanvas(*canvas, out);
    canvas_ = nullptr;
}

void CanvasDrawListBuilder::AddCanvas(Canvas& canvas, DrawList2D& out) {
    canvas.Refresh();
    canvas_ = &canvas;
    newCommand_ = true;
    std::vector<Viewport> viewports;
    for (ScrollRect* scroll : canvas.gameObject()->GetComponentsInChildren<ScrollRect>()) {
        RectTransform* view =
            scroll->viewport ? scroll->viewport.get() : scroll->GetComponent<RectTransform>();
        if (!scroll->isActiveAndEnabled() || !view) continue;
        viewports.push_back(
            {view->transform(), CanvasBox(view->rect(), ToCanvas(canvas, *view->transform()))});
    }
    for (Graphic* g : canvas.gameObject()->GetComponentsInChildren<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        // A world-space panel inside this canvas is drawn as a canvas of its own.
        if (Canvas* own = g->GetComponentInParent<Canvas>(); own != &canvas && own && own->worldSpace())
            continue;
        RectTransform* rect = g->rectTransform();
        if (!rect) continue;
        Color color = g->drawnColor();
        if (color.a <= 0.0f) continue;
        State state;
        Rect clip;
        if (ClipOf(*g->transform(), viewports, clip)) {
            if (clip.width <= 0.0f || clip.height <= 0.0f) continue;
            state.clipped = true;
            state.clipRect = {clip.x, clip.y, clip.width, clip.height};
        }
        Matrix4x4 toCanvas = ToCanvas(canvas, *g->transform());
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            AddImage(*image, rect->rect(), toCanvas, color, state, out);
        } else if (const auto* text = dynamic_cast<const Text*>(g)) {
            AddText(*text, rect->rect(), toCanvas, color, state, out);
        }
    }
}

void CanvasDrawListBuilder::AddImage(const Image& image, const Rect& rect, const Matrix4x4& toCanvas,
                                     const Color& color, State state, DrawList2D& out) {
    mesh_.Clear();
    BuildImageMesh(image, rect, mesh_);
    state.texture = image.sprite ? image.sprite->texture().get() : nullptr;
    Append(mesh_, toCanvas, color, state, out);
}

void CanvasDrawListBuilder::AddText(const Text& text, const Rect& rect, const Matrix4x4& toCanvas,
                                    const Color& color, State state, DrawList2D& out) {
    const Font* font = text.font.get();
    if (!font || !font->atlas()) return;
    const std::vector<TextRun>& runs = text.runs();
    TextLayout layout =
        LayOutText(runs, *font, rect,
                   {text.horizontalAlignment, text.verticalAlignment, text.wordWrapping, text.overflow});
    mesh_.Clear();
    for (const TextLayout::Glyph& glyph : layout.glyphs)
        mesh_.AddQuad(glyph.quad, Normalized(glyph.atlasRect, *font->atlas()));
    State glyphs = state;
    glyphs.texture = font->atlas().get();
    glyphs.alphaTexture = true;
    Append(mesh_, toCanvas, color, glyphs, out);
    // Inline sprites keep their own colours, faded with the text.
    for (const TextLayout::InlineSprite& placed : layout.sprites) {
        const Sprite* sprite = inlineSprites_ ? inlineSprites_(text, runs[placed.run]) : nullptr;
        if (!sprite) continue;
        mesh_.Clear();
        const Texture* texture = sprite->texture().get();
        mesh_.AddQuad(placed.quad,
                      texture ? Normalized(sprite->rect(), *texture) : Rect{0.0f, 0.0f, 1.0f, 1.0f});
        State own = state;
        own.texture = texture;
        Append(mesh_, toCanvas, Color(1.0f, 1.0f, 1.0f, color.a), own, out);
    }
}

void CanvasDrawListBuilder::Append(const UiMesh& mesh, const Matrix4x4& toCanvas, const Color& color,
                                   const State& state, DrawList2D& out) {
    if (mesh.indices.empty()) return;
    DrawCommand2D* last = out.commands.empty() ? nullptr : &out.commands.back();
    bool same = !newCommand_ && last && last->texture == state.texture &&
                last->alphaTexture == state.alphaTexture && last->clipped == state.clipped &&
                (!state.clipped || last->clipRect == state.clipRect);
    if (!same) {
        DrawCommand2D command;
        command.texture = state.texture;
        command.alphaTexture = state.alphaTexture;
        command.clipped = state.clipped;
        command.clipRect = state.clipRect;
        command.worldSpace = canvas_->worldSpace();
        if (command.worldSpace) command.canvasToWorld = canvas_->transform()->localToWorldMatrix();
        command.firstIndex = static_cast<std::uint32_t>(out.indices.size());
        out.commands.push_back(command);
        last = &out.commands.back();
        newCommand_ = false;
    }
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    Vector4 tint(color.r, color.g, color.b, color.a);
    for (const UiVertex& v : mesh.vertices)
        out.vertices.push_back({Vector2(toCanvas * Vector4(v.position, 0.0f, 1.0f)), v.uv, tint});
    for (std::uint32_t i : mesh.indices) out.indices.push_back(base + i);
    last->indexCount += static_cast<std::uint32_t>(mesh.indices.size());
}

}  // namespace engine
