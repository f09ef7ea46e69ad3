/*
 * Checks the geometry that images, texts and canvases turn into, first for a single image and then
 * for the whole draw list. The mesh tests configure an Image, build its mesh into a rectangle and
 * compare coordinates and covered area. The drawing tests place objects on the fixture's canvas,
 * call Draw to rebuild the list and read its commands, which point into shared indices and
 * vertices. Screen commands are in pixels on a 1000 x 2000 screen with y upwards, so a centred
 * object moved by (0, 300) has its middle at (500, 1300). World-space commands stay in canvas
 * units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas_drawing.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/image_mesh.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace engine;

// Sums half the cross product of two edges for each triangle. The absolute value makes winding
// irrelevant, but it also means that overlapping triangles count twice, so a mesh matches its
// rectangle's area when it has neither gaps nor overlaps.
float Area(const UiMesh& mesh) {
    float area = 0.0f;
    // Written as i + 2 < size so that an empty index list ends at once; size() - 2 would wrap
    // around, being unsigned.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vector2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// The distinct x positions, which are the column edges of a mesh made of upright quads. The set
// compares floats exactly, so vertices on one edge must have the very same value to merge into one
// entry.
std::set<float> Xs(const UiMesh& mesh) {
    std::set<float> xs;
    for (const UiVertex& v : mesh.vertices) xs.insert(v.position.x);
    return xs;
}

// The distinct horizontal texture coordinates, as fractions of the whole texture and not of the
// sprite.
std::set<float> Us(const UiMesh& mesh) {
    std::set<float> us;
    for (const UiVertex& v : mesh.vertices) us.insert(v.uv.x);
    return us;
}

class ImageMeshTest : public ui_test::CanvasTest {
  protected:
    Image* image = nullptr;
    std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(32, 16);
    void SetUp() override {
        CanvasTest::SetUp();
        image = Create("image")->AddComponent<Image>();
    }
    // Builds from the image's present settings, so a test sets sprite, type and fill before it
    // calls this. Each call starts with an empty mesh.
    UiMesh Mesh(const engine::Rect& rect) {
        UiMesh mesh;
        BuildImageMesh(*image, rect, mesh);
        return mesh;
    }
};

TEST_F(ImageMeshTest, ASlicedSpriteKeepsItsBorderAndStretchesItsMiddle) {
    // The right half of the texture, with 4 pixels of border left and right, 2 at the bottom and top.
    image->sprite = Sprite::Create(texture, {16, 0, 16, 16}, Vector2(0.5f), "frame", {4, 2, 4, 2});
    image->type = Image::Type::Sliced;
    // The expected column edges and number of quads for a rectangle. At 100 wide the 4 pixel
    // borders give 0, 4, 96 and 100, and three columns by three rows make 9 quads. At 6 wide the
    // two borders need 8, so each shrinks by 6/8 to 3: the edges are 10, 13 and 16, and two
    // columns by three rows make 6.
    struct Case {
        engine::Rect rect;
        std::set<float> xs;
        std::size_t quads;
    } cases[] = {
        {{0, 0, 100, 50}, {0, 4, 96, 100}, 9},
        // Too narrow for both borders: they shrink alike and the middle column goes.
        {{10, 0, 6, 50}, {10, 13, 16}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.width);
        UiMesh mesh = Mesh(c.rect);
        EXPECT_EQ(Xs(mesh), c.xs);
        // Two triangles of three indices for each quad.
        EXPECT_EQ(mesh.indices.size(), c.quads * 6);
        // The full area shows that the quads leave no hole and don't overlap, also where the
        // borders had to shrink.
        EXPECT_NEAR(Area(mesh), c.rect.width * c.rect.height, 1e-3f);
    }
    // The texture coordinates cut the border out of the sprite's own rectangle.
    EXPECT_EQ(Us(Mesh({0, 0, 100, 50})), (std::set<float>{0.5f, 0.625f, 0.875f, 1.0f}));
    // Without a border a sliced image is a stretched quad.
    image->sprite = Sprite::Create(texture, {16, 0, 16, 16});
    // The same rectangle that took 9 quads above now takes one.
    EXPECT_EQ(Mesh({0, 0, 100, 50}).indices.size(), 6u);
}

TEST_F(ImageMeshTest, ATiledSpriteRepeatsAtItsSizeAndASimpleOneMayKeepItsAspect) {
    image->sprite = Sprite::Create(texture, {16, 0, 16, 16});
    image->type = Image::Type::Tiled;
    // The sprite is 16 x 16 and the rectangle 40 x 20: that takes 2.5 tiles across and 1.25 up, so
    // three columns and two rows, with the last of each cut off at the edge.
    UiMesh tiles = Mesh({0, 0, 40, 20});
    EXPECT_EQ(Xs(tiles), (std::set<float>{0, 16, 32, 40}));
    EXPECT_EQ(tiles.indices.size(), 6u * 6u);
    // 40 x 20, so the cut tiles end exactly at the rectangle's edge.
    EXPECT_NEAR(Area(tiles), 800.0f, 1e-3f);
    // The last column shows the left half of the sprite.
    EXPECT_EQ(Us(tiles), (std::set<float>{0.5f, 0.75f, 1.0f}));

    image->type = Image::Type::Simple;
    image->preserveAspect = true;
    // The square sprite fits into 100 x 50 as 50 x 50, centred, which leaves 25 free on either
    // side.
    UiMesh fitted = Mesh({0, 0, 100, 50});
    EXPECT_EQ(Xs(fitted), (std::set<float>{25, 75}));
    EXPECT_NEAR(Area(fitted), 2500.0f, 1e-3f);
}

TEST_F(ImageMeshTest, AFilledImageShowsItsAmountOfTheRectangle) {
    // The sprite covers the whole texture, so u runs from 0 to 1 across the rectangle and can be
    // compared with x / width below.
    image->sprite = Sprite::Create(texture, {0, 0, 32, 16});
    image->type = Image::Type::Filled;
    const engine::Rect rect{0, 0, 200, 100};
    for (auto method :
         {Image::FillMethod::Horizontal, Image::FillMethod::Vertical, Image::FillMethod::Radial90,
          Image::FillMethod::Radial180, Image::FillMethod::Radial360}) {
        image->fillMethod = method;
        // 0.1 and 0.7 make a radial fill end partway through a quadrant; 0, 0.25, 0.5 and 1 are
        // the round cases.
        for (float amount : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 1.0f}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(method)) + " at " + std::to_string(amount));
            image->SetFillAmount(amount);
            UiMesh mesh = Mesh(rect);
            // Straight fills cover exactly their amount of the area. For the radial ones the area
            // is checked at 0, 0.5 and 1, where symmetry makes it equal the amount; in between, a
            // 200 x 100 rectangle gives equal angles unequal areas.
            if (method == Image::FillMethod::Horizontal || method == Image::FillMethod::Vertical ||
                amount == 0.0f || amount == 0.5f || amount == 1.0f) {
                EXPECT_NEAR(Area(mesh), amount * rect.width * rect.height, 0.5f);
            }
            // Angles don't split areas evenly, but more is always more and never beyond the rectangle.
            for (const UiVertex& v : mesh.vertices) {
                // A full image has its vertices right on the rectangle's edges, so this relies on
                // Contains counting the edges as inside.
                EXPECT_TRUE(rect.Contains(v.position)) << v.position.x << ", " << v.position.y;
                // A fill cuts the picture off and doesn't squeeze it: a vertex at x = 50 must show
                // u = 0.25 whatever the amount.
                EXPECT_NEAR(v.uv.x, v.position.x / rect.width, 1e-5f);
            }
        }
    }
    // A horizontal bar grows from the left.
    image->fillMethod = Image::FillMethod::Horizontal;
    image->SetFillAmount(0.25f);
    // A quarter of the width of 200 is 50.
    EXPECT_EQ(Xs(Mesh(rect)), (std::set<float>{0, 50}));
    // A full circle's quarter is the top right quadrant.
    image->fillMethod = Image::FillMethod::Radial360;
    image->SetFillAmount(0.25f);
    UiMesh quarter = Mesh(rect);
    // A quarter of 200 x 100. The middle of the rectangle is at x = 100, so no vertex may lie left
    // of it.
    EXPECT_NEAR(Area(quarter), 5000.0f, 0.5f);
    for (const UiVertex& v : quarter.vertices) EXPECT_GE(v.position.x, 100.0f - 1e-3f);
}

// What the drawing system makes of the test's canvas.
class CanvasDrawingTest : public ui_test::CanvasTest {
  protected:
    // Rebuilds the list from the scene as it is now and returns a reference to the system's own
    // list. A reference kept from an earlier call therefore shows the later build; copy out what
    // has to survive, as Colours does.
    const DrawList2D& Draw() {
        auto& drawing = engine_->GetSystem<CanvasDrawing>();
        drawing.Build();
        return drawing.drawList();
    }
    // Makes an image of one colour, anchored to the middle of its parent, with position as the
    // offset from that middle. Without a sprite it draws as a quad with no texture.
    Image* Box(const std::string& name, Vector2 size, Vector2 position, Color color,
               RectTransform* parent = nullptr) {
        RectTransform* r = Rect(name, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position, parent);
        auto* image = r->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }
    // The colours of the list's quads, in drawing order.
    static std::vector<Vector4> Colours(const DrawList2D& list) {
        std::vector<Vector4> out;
        // Takes the first vertex of every six indices, which fits as long as the list holds
        // nothing but quads of a single colour.
        for (std::size_t i = 0; i < list.indices.size(); i += 6)
            out.push_back(list.vertices[list.indices[i]].color);
        return out;
    }
    // The box around the vertices of a command.
    static engine::Rect Bounds(const DrawList2D& list, const DrawCommand2D& command) {
        // Starts with an inverted box, so that the first vertex sets both corners. A command
        // without indices would leave it inverted.
        Vector2 lo(1e9f), hi(-1e9f);
        // firstIndex counts in the index list shared by all commands, so the vertices are reached
        // through the indices and not directly.
        for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
            lo = glm::min(lo, list.vertices[list.indices[i]].position);
            hi = glm::max(hi, list.vertices[list.indices[i]].position);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

const Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

TEST_F(CanvasDrawingTest, CanvasesDrawBySortingOrderAndChildrenInHierarchyOrder) {
    Image* parent = Box("parent", {300, 300}, {0, 0}, RED);
    Box("child", {100, 100}, {0, 0}, GREEN, parent->rectTransform());
    // A second root canvas: its order of 3 puts it above the fixture's canvas.
    auto* popup = Create("popup")->AddComponent<Canvas>();
    popup->referenceResolution = {1000, 2000};
    popup->sortingOrder = 3;
    auto* popupImage = Create("shade", popup->transform())->AddComponent<RectTransform>();
    popupImage->gameObject()->AddComponent<Image>()->color = BLUE;
    // An equal-order canvas made later is drawn below the first: the first takes the taps.
    auto* under = Create("under")->AddComponent<Canvas>();
    under->referenceResolution = {1000, 2000};
    Create("shadow", under->transform())
        ->AddComponent<RectTransform>()
        ->gameObject()
        ->AddComponent<Image>()
        ->color = Color(1, 1, 0, 1);
    // Colours copies the values out, so the later calls to Draw don't change them.
    std::vector<Vector4> colours = Colours(Draw());
    std::vector<Vector4> expected{{1, 1, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    EXPECT_EQ(colours, expected);
    // Disabled graphics and canvases draw nothing, nor does what lies below a nested canvas
    // switched off.
    popup->SetEnabled(false);
    // This switches off the Image and not its object, so the green child is still drawn.
    parent->SetEnabled(false);
    expected = {{1, 1, 0, 1}, {0, 1, 0, 1}};
    EXPECT_EQ(Colours(Draw()), expected);
    // A nested canvas that is enabled leaves the picture as it was. Once it is disabled, the green
    // child below it goes too, and the yellow canvas is all that remains.
    auto* overlay = parent->gameObject()->AddComponent<Canvas>();
    EXPECT_EQ(Colours(Draw()), expected);
    overlay->SetEnabled(false);
    expected = {{1, 1, 0, 1}};
    EXPECT_EQ(Colours(Draw()), expected);
}

TEST_F(CanvasDrawingTest, ImagesSharingATextureShareACommandAndPositionsArePixels) {
    auto texture = std::make_shared<Texture2D>(8, 8);
    auto sprite = Sprite::Create(texture, {0, 0, 8, 8});
    Box("a", {100, 50}, {-200, 0}, RED)->sprite = sprite;
    Box("b", {100, 50}, {200, 0}, RED)->sprite = sprite;
    // It has no sprite and so no texture, which forces a second command after the two textured
    // boxes.
    Box("c", {10, 10}, {0, 300}, RED);
    const DrawList2D& list = Draw();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, texture.get());
    // Two quads of six indices in one command.
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].texture, nullptr);
    EXPECT_FALSE(list.commands[0].worldSpace);
    // The middle is at (500, 1000 + 300), less half of 10 x 10.
    EXPECT_EQ(Bounds(list, list.commands[1]), (engine::Rect{495, 1295, 10, 10}));
}

TEST_F(CanvasDrawingTest, WhatAButtonShowsIsWhereItTakesTaps) {
    // Rotated, scaled and off centre: the drawn quad and the hit area must still agree.
    Image* button = Box("button", {200, 80}, {120, -340}, RED);
    button->transform()->SetLocalRotation(glm::angleAxis(glm::radians(30.0f), Vector3(0, 0, 1)));
    button->transform()->SetLocalScale({1.5f, 0.5f, 1.0f});
    const DrawList2D& list = Draw();
    // The corners below are taken straight from the vertex list, so the button must be the one
    // thing drawn.
    ASSERT_EQ(list.indices.size(), 6u);
    auto& events = engine_->GetSystem<EventSystem>();
    // Each drawn corner, nudged towards the middle and away from it.
    Vector2 centre(0.0f);
    // The average of the corners, with the division by 4 counting on a quad that has four shared
    // vertices.
    for (const Vertex2D& v : list.vertices) centre += v.position / 4.0f;
    for (const Vertex2D& v : list.vertices) {
        // The scaled button is 300 x 40, so its corners lie 150 and 20 from the middle along its
        // own axes. Two pixels along that diagonal move about 1.98 and 0.26 pixels across the two
        // edges: enough to tell inside from outside, even at the flat side.
        Vector2 inward = glm::normalize(centre - v.position);
        EXPECT_EQ(events.Raycast(v.position + inward * 2.0f), button->gameObject());
        // Nothing else lies beneath the button, so a point just outside hits nothing.
        EXPECT_EQ(events.Raycast(v.position - inward * 2.0f), nullptr);
    }
}

TEST_F(CanvasDrawingTest, AScrollViewClipsWhatLiesInItsViewport) {
    RectTransform* view = Rect("view", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, {0, 100});
    RectTransform* content = Rect("content", {0.5f, 0.5f}, {0.5f, 0.5f}, {1200, 300}, {0, 0}, view);
    view->gameObject()->AddComponent<ScrollRect>()->content = Ref<RectTransform>(content);
    view->gameObject()->AddComponent<Image>()->color = RED;
    Box("item", {100, 100}, {500, 0}, GREEN, content);
    // A sibling of the view and not part of its content, drawn after it; its command must be free
    // of the clipping again.
    Box("outside", {100, 100}, {0, -600}, BLUE);
    const DrawList2D& list = Draw();
    ASSERT_EQ(list.commands.size(), 3u);
    // The viewport's own image is not clipped by itself; its content is, to the viewport.
    EXPECT_FALSE(list.commands[0].clipped);
    EXPECT_TRUE(list.commands[1].clipped);
    // Given as x, y, width and height. The view's middle is (500, 1100), so its 400 x 300 start at
    // (300, 950).
    EXPECT_EQ(list.commands[1].clipRect, Vector4(300, 950, 400, 300));
    EXPECT_FALSE(list.commands[2].clipped);
    // A content item scrolled wholly out of sight draws nothing at all.
    Box("far", {100, 100}, {0, 2000}, GREEN, content);
    EXPECT_EQ(Draw().commands.size(), 3u);
}

TEST_F(CanvasDrawingTest, EachScreenGraphicTellsTheBoxItDrewAndItsFadedColour) {
    Image* panel = Box("panel", {300, 100}, {0, 0}, RED);
    // The group sits on the panel's own object and fades the panel as well as the bar below it.
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // A bar filled to a quarter drew a quarter of its rectangle.
    Image* bar = Box("bar", {200, 20}, {0, 0}, GREEN, panel->rectTransform());
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.25f);
    // Inside a scroll view, only what the viewport shows.
    RectTransform* view = Rect("view", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 400});
    view->gameObject()->AddComponent<ScrollRect>()->content = Ref<RectTransform>(view);
    // Its middle is on the view's right edge: it spans x from 500 to 600, while the viewport ends
    // at 550.
    Image* item = Box("item", {100, 100}, {50, 0}, BLUE, view);
    // A world-space panel's box is not in the screen's pixels.
    auto* world = Create("world")->AddComponent<Canvas>();
    world->renderMode = Canvas::RenderMode::WorldSpace;
    Create("label", world->transform())->AddComponent<RectTransform>()->gameObject()->AddComponent<Image>();
    std::vector<DrawnGraphic> drawn;
    // Given a vector, Build also reports each drawn screen graphic, in drawing order. The view has
    // no graphic of its own and the world-space image is left out, so three entries remain.
    engine_->GetSystem<CanvasDrawing>().Build(&drawn);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].graphic, panel);
    EXPECT_EQ(drawn[0].box, (engine::Rect{350, 950, 300, 100}));
    // The reported colour already has the group's alpha in it: 1 x 0.5.
    EXPECT_EQ(drawn[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(drawn[1].graphic, bar);
    // The unfilled bar would span 400 to 600; a quarter of that is 50 wide.
    EXPECT_EQ(drawn[1].box, (engine::Rect{400, 990, 50, 20}));
    EXPECT_EQ(drawn[2].graphic, item);
    // Cut to the viewport, the item keeps x from 500 to 550 and its full height.
    EXPECT_EQ(drawn[2].box, (engine::Rect{500, 1350, 50, 100}));
}

TEST_F(CanvasDrawingTest, CanvasGroupsFadeEverythingBelowThem) {
    Image* panel = Box("panel", {300, 300}, {0, 0}, Color(1, 0, 0, 0.8f));
    Box("label", {100, 100}, {0, 0}, GREEN, panel->rectTransform());
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    // The group's alpha multiplies each graphic's own: 0.8 x 0.5 = 0.4 and 1 x 0.5 = 0.5. The
    // colour channels stay as they are.
    std::vector<Vector4> expected{{1, 0, 0, 0.4f}, {0, 1, 0, 0.5f}};
    std::vector<Vector4> colours = Colours(Draw());
    ASSERT_EQ(colours.size(), 2u);
    // Compared with a tolerance because 0.8 x 0.5 needn't round to the same float as 0.4.
    for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(glm::distance(colours[i], expected[i]), 0.0f, 1e-6f);
    group->SetAlpha(0.0f);
    // At alpha 0 there are no quads at all, rather than invisible ones.
    EXPECT_TRUE(Draw().indices.empty());
}

TEST_F(CanvasDrawingTest, AWorldSpaceCanvasKeepsItsRectangleAndCarriesItsTransform) {
    SceneObject* enemy = Create("enemy");
    enemy->transform()->SetPosition({5, 2, -3});
    SceneObject* panel = Create("panel", enemy->transform());
    auto* worldCanvas = panel->AddComponent<Canvas>();
    worldCanvas->renderMode = Canvas::RenderMode::WorldSpace;
    // The canvas component brought the RectTransform with it; nothing here added one. In world
    // space the size set here stays, where a screen canvas takes its size from the screen.
    panel->GetComponent<RectTransform>()->SetSizeDelta({160, 40});
    // One canvas unit becomes 0.01 world units, so the 160 x 40 panel is 1.6 x 0.4 in the world.
    panel->transform()->SetLocalScale(Vector3(0.01f));
    auto* bar = Create("bar", panel->transform())->AddComponent<RectTransform>();
    bar->SetAnchorMin({0, 0});
    bar->SetAnchorMax({1, 1});
    bar->SetSizeDelta({0, 0});
    bar->gameObject()->AddComponent<Image>()->color = RED;
    const DrawList2D& list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand2D& command = list.commands[0];
    EXPECT_TRUE(command.worldSpace);
    engine::Rect drawn = Bounds(list, command);
    // The vertices are still in canvas units around the panel's middle, hence (-80, -20). Position
    // and scale reach them through canvasToWorld alone; applied to the vertices as well, they
    // would count twice.
    EXPECT_NEAR(glm::distance(drawn.min(), Vector2(-80, -20)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(drawn.size(), Vector2(160, 40)), 0.0f, 1e-3f);
    EXPECT_EQ(command.canvasToWorld, panel->transform()->localToWorldMatrix());
    // It takes no screen taps.
    EXPECT_EQ(engine_->GetSystem<EventSystem>().Raycast({5, 2}), nullptr);
}

TEST_F(CanvasDrawingTest, TextDrawsItsGlyphsFromTheAtlasAndItsInlineSprites) {
    std::string error;
    auto font = Font::Rasterize("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 32, "", error);
    // Stops here if the font file isn't installed, since everything after it needs the atlas.
    ASSERT_NE(font, nullptr) << error;
    auto coin = Sprite::Create(std::make_shared<Texture2D>(16, 16), {0, 0, 16, 16});
    RectTransform* r = Rect("label", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
    auto* text = r->gameObject()->AddComponent<Text>();
    text->font = font;
    text->spriteAsset = coin;
    text->color = Color(1, 1, 1, 0.5f);
    // Two letters, a sprite that exists and one that doesn't, so the label makes one glyph command
    // and one sprite command.
    text->SetText("Hi <sprite=0> <sprite=3>");
    const DrawList2D& list = Draw();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, font->atlas().get());
    // The atlas holds coverage and no colour, so the renderer has to be told to read it
    // differently from the sprite's texture.
    EXPECT_TRUE(list.commands[0].alphaTexture);
    EXPECT_EQ(list.commands[0].indexCount, 12u);  // H and i; spaces draw nothing
    // Index 0 of the text's sprite asset; the asset has no sprite 3, which leaves its room empty.
    EXPECT_EQ(list.commands[1].texture, coin->texture().get());
    EXPECT_FALSE(list.commands[1].alphaTexture);
    // One quad: sprite 3 adds no indices.
    EXPECT_EQ(list.commands[1].indexCount, 6u);
    // The inline sprite takes on the text's alpha.
    EXPECT_EQ(list.vertices[list.indices[list.commands[1].firstIndex]].color, Vector4(1, 1, 1, 0.5f));
    // Glyphs lie inside the label's rectangle, centred by default.
    engine::Rect glyphs = Bounds(list, list.commands[0]);
    // The label is 400 x 100 around (500, 1000), so it spans x from 300 to 700 and y from 950 to
    // 1050.
    EXPECT_GT(glyphs.x, 300.0f);
    EXPECT_LT(glyphs.max().y, 1050.0f);
    EXPECT_GT(glyphs.y, 950.0f);
    // Without a font, a text draws nothing.
    text->font = nullptr;
    // Not even the inline sprite remains, although its asset is still set.
    EXPECT_TRUE(Draw().commands.empty());
}

}  // namespace
