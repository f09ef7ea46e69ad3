/*
 * Walks each canvas's object tree depth first, carrying a clip rectangle and a group alpha down to
 * the graphics, and turns what is visible into vertices, indices and commands. AddObject decides
 * which branches are walked, AddGraphic chooses between image and text, and both paths end in
 * Append, which extends the last command or starts another. AddCanvas has to set canvas_,
 * viewports_ and newCommand_ before the walk, since the steps below it read them.
 */
#include "engine/ui/canvas_draw_list.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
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
// For a world-space canvas this leaves vertices in the panel's own units; Append puts the canvas's
// matrix on the command to take them into the scene.
Matrix4x4 ToCanvas(const Canvas& canvas, const Transform& t) {
    // A screen-space canvas's world units are its pixels; a world-space one keeps its own.
    return canvas.worldSpace() ? canvas.transform()->worldToLocalMatrix() * t.localToWorldMatrix()
                               : t.localToWorldMatrix();
}

// The box, in canvas units, around a rectangle seen through a matrix.
Rect CanvasBox(const Rect& r, const Matrix4x4& toCanvas) {
    // The inverted start makes the first corner replace both bounds. All four corners count
    // because the matrix may rotate: a 2 by 2 square centred on the origin and turned 45 degrees
    // gives a box from about -1.41 to 1.41 on each axis.
    Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (Vector2 corner : {r.min(), Vector2(r.x, r.max().y), r.max(), Vector2(r.max().x, r.y)}) {
        Vector2 p(toCanvas * Vector4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Rectangles that don't overlap give a zero size, never a negative one: spans 0 to 10 and 20 to 30
// give lo 20, hi 10 and width 0. AddGraphic takes a zero size as nothing to draw.
Rect Intersect(const Rect& a, const Rect& b) {
    Vector2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

// From texture pixels to fractions of the texture: x 128 and width 64 in a texture 256 wide become
// 0.5 and 0.25.
Rect Normalized(const Rect& pixels, const Texture& texture) {
    float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    return {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}
}  // namespace

void CanvasDrawListBuilder::Build(const std::vector<Canvas*>& canvases, DrawList2D& out,
                                  std::vector<DrawnGraphic>* drawn) {
    out.Clear();
    drawn_ = drawn;
    if (drawn_) drawn_->clear();
    for (Canvas* canvas : canvases) AddCanvas(*canvas, out);
    // Both point at objects the caller owns, so neither is kept past the call.
    canvas_ = nullptr;
    drawn_ = nullptr;
}

void CanvasDrawListBuilder::AddCanvas(Canvas& canvas, DrawList2D& out) {
    // Comes before the walk because the rectangles and matrices read there depend on the canvas's
    // size and place.
    canvas.Refresh();
    canvas_ = &canvas;
    // Append doesn't compare canvases, so without this a panel sharing its texture with the one
    // before would join that command and be drawn with the other panel's matrix.
    newCommand_ = true;
    viewports_.clear();
    const SceneObject& root = *canvas.gameObject();
    // Starts from the alpha at the parent, because AddObject multiplies in the root's own groups;
    // starting from the alpha at the root would count them twice.
    AddObject(root, State{}, root.parentObject() ? CanvasGroup::AlphaAt(*root.parentObject()) : 1.0f, out);
}

void CanvasDrawListBuilder::AddObject(const SceneObject& object, const State& clip, float parentAlpha,
                                      DrawList2D& out) {
    if (!object.activeInHierarchy()) return;
    // Groups at alpha 0 hide everything below them.
    float alpha = CanvasGroup::AlphaBelow(object, parentAlpha);
    if (alpha <= 0.0f) return;
    const Transform& transform = *object.transform();
    // A pass of its own before any drawing, so that a nested canvas stops the object whatever its
    // place among the components.
    for (const auto& c : object.components()) {
        // A world-space panel inside this canvas is drawn as a canvas of its own; a nested canvas
        // switched off shows nothing below it.
        if (const auto* nested = dynamic_cast<const Canvas*>(c.get());
            nested && nested != canvas_ && (nested->worldSpace() || !nested->enabled()))
            return;
        if (const auto* scroll = dynamic_cast<const ScrollRect*>(c.get());
            scroll && scroll->isActiveAndEnabled()) {
            // The viewport may be this object or another one. It is only noted here, and the clip
            // takes effect when the walk reaches that transform.
            const RectTransform* view =
                scroll->viewport ? scroll->viewport.get() : scroll->GetComponent<RectTransform>();
            if (view)
                viewports_.push_back(
                    {view->transform(), CanvasBox(view->rect(), ToCanvas(*canvas_, *view->transform()))});
        }
    }
    // Graphics on the viewport object itself use the clip from above, not the viewport's own,
    // which applies to its children.
    for (const auto& c : object.components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->isActiveAndEnabled()) AddGraphic(*g, clip, alpha, out);
    }
    // What lies below a viewport is clipped to it, and to the viewports around it.
    State below = clip;
    // Each matching viewport narrows the clip further: 0, 0, 100, 100 met by 50, 50, 100, 100
    // leaves 50, 50, 50, 50. The vector holds x, y, width and height, not two corners.
    for (const Viewport& v : viewports_) {
        if (v.transform != &transform) continue;
        Rect r = below.clipped
                     ? Intersect(Rect{below.clipRect.x, below.clipRect.y, below.clipRect.z, below.clipRect.w},
                                 v.clip)
                     : v.clip;
        below.clipped = true;
        below.clipRect = {r.x, r.y, r.width, r.height};
    }
    for (const Transform* child : transform.children()) AddObject(*child->gameObject(), below, alpha, out);
}

void CanvasDrawListBuilder::AddGraphic(const Graphic& g, const State& clip, float groupAlpha,
                                       DrawList2D& out) {
    RectTransform* rect = g.rectTransform();
    if (!rect) return;
    Color color = g.color;
    color.a *= groupAlpha;
    if (color.a <= 0.0f) return;
    // Wholly scrolled out of sight: nothing to draw.
    if (clip.clipped && (clip.clipRect.z <= 0.0f || clip.clipRect.w <= 0.0f)) return;
    Matrix4x4 toCanvas = ToCanvas(*canvas_, *g.transform());
    // Vertices are only added at the end, so those from here on belong to this graphic, and an
    // unchanged count means it drew nothing.
    const std::size_t first = out.vertices.size();
    if (const auto* image = dynamic_cast<const Image*>(&g)) {
        AddImage(*image, rect->rect(), toCanvas, color, clip, out);
    } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
        AddText(*text, rect->rect(), toCanvas, color, clip, out);
    }
    if (!drawn_ || canvas_->worldSpace() || out.vertices.size() == first) return;
    // Measured from the vertices rather than the layout rectangle, which the drawn quads needn't
    // fill. A graphic lying outside a clip that still has an area is reported too, with a box of
    // zero width or height.
    Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (std::size_t i = first; i < out.vertices.size(); ++i) {
        lo = glm::min(lo, out.vertices[i].position);
        hi = glm::max(hi, out.vertices[i].position);
    }
    Rect box{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    if (clip.clipped)
        box = Intersect(box, {clip.clipRect.x, clip.clipRect.y, clip.clipRect.z, clip.clipRect.w});
    drawn_->push_back({&g, box, color});
}

void CanvasDrawListBuilder::AddImage(const Image& image, const Rect& rect, const Matrix4x4& toCanvas,
                                     const Color& color, State state, DrawList2D& out) {
    mesh_.Clear();
    BuildImageMesh(image, rect, mesh_);
    // The state is this call's own copy, so the texture set here doesn't reach the next graphic.
    state.texture = image.sprite ? image.sprite->texture().get() : nullptr;
    Append(mesh_, toCanvas, color, state, out);
}

void CanvasDrawListBuilder::AddText(const Text& text, const Rect& rect, const Matrix4x4& toCanvas,
                                    const Color& color, State state, DrawList2D& out) {
    const Font* font = text.font.get();
    // Without an atlas nothing is laid out, so the inline sprites are left out as well.
    if (!font || !font->atlas()) return;
    const std::vector<TextRun>& runs = text.runs();
    TextLayout layout =
        LayOutText(runs, *font, rect,
                   {text.horizontalAlignment, text.verticalAlignment, text.wordWrapping, text.overflow});
    mesh_.Clear();
    for (const TextLayout::Glyph& glyph : layout.glyphs)
        mesh_.AddQuad(glyph.quad, Normalized(glyph.atlasRect, *font->atlas()));
    // A copy, so the inline sprites below start from the state without the atlas or its alpha
    // flag.
    State glyphs = state;
    glyphs.texture = font->atlas().get();
    glyphs.alphaTexture = true;
    Append(mesh_, toCanvas, color, glyphs, out);
    // Inline sprites keep their own colours, faded with the text.
    for (const TextLayout::InlineSprite& placed : layout.sprites) {
        // The layout refers to runs by index, so this must be the same list it was given.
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

// Only the last command can grow, which keeps the drawing order: textures A, B, A make three
// commands, while A, A, B make two.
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
        // The command begins at the current end of the indices, and its range stays unbroken
        // because later meshes extend it only while it is last.
        command.firstIndex = static_cast<std::uint32_t>(out.indices.size());
        out.commands.push_back(command);
        last = &out.commands.back();
        newCommand_ = false;
    }
    // A mesh counts its vertices from 0, so its indices are shifted past those already listed:
    // with 8 present, 0, 1, 2 become 8, 9, 10.
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    Vector4 tint(color.r, color.g, color.b, color.a);
    for (const UiVertex& v : mesh.vertices)
        out.vertices.push_back({Vector2(toCanvas * Vector4(v.position, 0.0f, 1.0f)), v.uv, tint});
    for (std::uint32_t i : mesh.indices) out.indices.push_back(base + i);
    last->indexCount += static_cast<std::uint32_t>(mesh.indices.size());
}

}  // namespace engine
