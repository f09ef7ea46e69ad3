/*
 * Fills the renderer's interface list each frame: Render calls Build, which passes the event
 * system's canvases to the builder. While laying out texts the builder calls back into
 * InlineSprite, which answers from asset handles kept by address.
 */
#include "engine/ui/canvas_drawing.hpp"

#include "engine/assets/asset_loader.hpp"
#include "engine/render/render_system.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"

namespace engine {

CanvasDrawing::CanvasDrawing()
    : builder_([this](const Text& text, const TextRun& run) { return InlineSprite(text, run); }) {}

const DrawList2D& CanvasDrawing::drawList() const {
    return RenderSystem::Get().ui();
}

void CanvasDrawing::Build(std::vector<DrawnGraphic>* drawn) {
    DrawList2D& list = RenderSystem::Get().ui();
    // Without an event system there are no canvases to ask for, and the list is emptied so that an
    // earlier frame's contents don't stay.
    auto* events = Engine::Current().FindSystem<EventSystem>();
    if (!events) {
        list.Clear();
        if (drawn) drawn->clear();
        return;
    }
    builder_.Build(events->CanvasesInDrawingOrder(), list, drawn);
}

void CanvasDrawing::Render() {
    if (!RenderSystem::Get().backend().DrawsUi()) {
        RenderSystem::Get().ui().Clear();
        return;
    }
    Build();
}

const Sprite* CanvasDrawing::InlineSprite(const Text& text, const TextRun& run) {
    // An asset holds one sprite, its index 0; a name is a sprite's own address.
    const std::string& address = run.spriteAsset.empty() ? run.spriteName : run.spriteAsset;
    if (address.empty()) return run.spriteIndex == 0 ? text.spriteAsset.get() : nullptr;
    // With an asset named, a sprite index of 2 shows nothing.
    if (!run.spriteAsset.empty() && run.spriteIndex > 0) return nullptr;
    // The handle is kept whatever its result, so an address is requested once.
    auto it = inlineSprites_.find(address);
    if (it == inlineSprites_.end())
        it = inlineSprites_.emplace(address, Engine::Current().GetSystem<AssetLoader>().Load(address)).first;
    return it->second.Result<Sprite>();
}

}  // namespace engine
