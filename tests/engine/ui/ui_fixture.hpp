#pragma once
// A canvas matching a 1000 x 2000 screen one to one, so canvas units are screen pixels.
#include "engine/platform/screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "support/engine_fixture.hpp"

namespace ui_test {

class CanvasTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(1000, 2000, true);
        canvasObject = Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {1000.0f, 2000.0f};
        canvas->Refresh();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::Reset();
    }
    // A rectangle under `parent` (the canvas when null) with the given anchors and size.
    engine::RectTransform* Rect(const std::string& name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 sizeDelta, engine::Vector2 position = {0, 0},
                                engine::RectTransform* parent = nullptr) {
        auto* object = Create(name, (parent ? parent : canvas->rectTransform())->transform());
        auto* r = object->AddComponent<engine::RectTransform>();
        r->SetAnchorMin(anchorMin);
        r->SetAnchorMax(anchorMax);
        r->SetSizeDelta(sizeDelta);
        r->SetAnchoredPosition(position);
        return r;
    }

    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
