#pragma once
// Builds the frame's draw list of the interface (the renderer's RenderSystem::ui()) from the
// enabled canvases, in the order the event system hits them in reverse (so what is drawn on
// top is what a tap finds), just before the renderer draws the cameras; the render backend
// draws the list over the scene (screen-space commands) and in it (world-space ones). Inline sprites named by
// address are loaded the first time a text shows them. Made by the first canvas; reached through
// Engine::GetSystem<CanvasDrawing>().
#include <map>
#include <string>

#include "engine/assets/asset_handle.hpp"
#include "engine/runtime/system.hpp"
#include "engine/ui/canvas_draw_list.hpp"

namespace engine {

class CanvasDrawing final : public System {
  public:
    SystemRank rank() const override { return SystemRank::CanvasDrawing; }
    CanvasDrawing();

    // This frame's list, complete from the renderer's turn on.
    const DrawList2D& drawList() const;
    // Builds the list now (the frame does this in its render phase, unless the backend draws
    // no UI: headless, the list stays empty), telling where each screen-space graphic went
    // into `drawn` when given.
    void Build(std::vector<DrawnGraphic>* drawn = nullptr);

    void Render() override;

  private:
    const Sprite* InlineSprite(const Text& text, const TextRun& run);

    CanvasDrawListBuilder builder_;
    std::map<std::string, AssetHandle, std::less<>> inlineSprites_;  // by address
};

}  // namespace engine
