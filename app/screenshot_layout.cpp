/*
 * Rebuilds the list of drawn graphics from the objects' present state and writes it as JSON in
 * picture coordinates. It has to run after the last frame and before anything moves. An engine
 * without the canvas drawing system gives an empty list, and the file is still written.
 */
#include "screenshot_layout.hpp"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/files.hpp"
#include "engine/platform/screen.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_drawing.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"

namespace {

// Walks up from the object, putting each parent's name in front: Button under Panel under Root
// gives Root/Panel/Button.
std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::SceneObject* o = object.parentObject(); o; o = o->parentObject())
        path = o->name() + "/" + path;
    return path;
}

}  // namespace

bool WriteScreenshotLayout(engine::Engine& engine, const std::filesystem::path& path, std::string& error) {
    // The list again, from the state the last frame drew: nothing ran in between that moves it.
    std::vector<engine::DrawnGraphic> drawn;
    if (auto* drawing = engine.FindSystem<engine::CanvasDrawing>()) drawing->Build(&drawn);
    const float height = static_cast<float>(engine::Screen::height());
    nlohmann::json graphics = nlohmann::json::array();
    for (const engine::DrawnGraphic& d : drawn) {
        // Boxes count y from the bottom, the picture from the top: at height 960, a box at y 100
        // and 50 high gets the top 960 - 100 - 50 = 810.
        const engine::Rect& box = d.box;
        graphics.push_back({
            {"path", PathOf(*d.graphic->gameObject())},
            {"kind", dynamic_cast<const engine::Text*>(d.graphic) ? "text" : "image"},
            {"box", {box.x, height - box.y - box.height, box.width, box.height}},
            {"colour", {d.color.r, d.color.g, d.color.b, d.color.a}},
        });
    }
    const nlohmann::json layout = {
        {"width", engine::Screen::width()}, {"height", engine::Screen::height()}, {"graphics", graphics}};
    return engine::platform::WriteAllTextAtomic(path, layout.dump(1), &error);
}
