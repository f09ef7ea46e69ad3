/*
 * Reads an interface template from JSON text, instantiates it and checks the live components of
 * the copy. SetUp does the reading and copying, so a test body starts with finished objects. Read
 * errors gather in problems and are checked first, since the values after them mean little if the
 * template was misread. Get then finds a component by its object's path below the copy's root.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/template.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "support/must.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace engine;
using testing_support::Must;

// A canvas authored without a rectangle of its own, holding a stretched panel with a scroll
// view over its list, a badge in the lower left corner, a label and a slider.
constexpr const char* HUD =
    R"({"components": [{"type": "Canvas", "fields": {"referenceResolution": [1000, 2000]}}],
  "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -100]}},
      {"type": "CanvasGroup", "fields": {"alpha": 0.5}},
      {"type": "ScrollRect", "fields": {"content": "Panel/List", "horizontal": false}}],
     "children": [{"name": "List", "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [900, 4000]}},
       {"type": "Text", "fields": {"text": "<size=20>Hi</size><sprite=2>", "color": [1, 0, 0]}}]}]},
    {"name": "Badge", "components": [
      {"type": "RectTransform",
       "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 50], "anchoredPosition": [150, 100]}}]},
    {"name": "Volume", "components": [
      {"type": "Slider", "fields": {"maxValue": 10, "wholeNumbers": true, "value": 3.6}}]}
  ]})";

class AuthoredInterface : public ui_test::CanvasTest {
  protected:
    void SetUp() override {
        CanvasTest::SetUp();
        FieldReadContext context;
        context.problems = &problems;
        context.file = "Hud.template.json";
        hud = Template::Read(nlohmann::json::parse(HUD), "Hud", context);
        copy = Instantiate(hud->root());
    }
    template <class T>
    T& Get(const char* path) {
        // From path to transform, to object, to component: Must turns the pointer of each step
        // into a reference.
        return Must(Must(Must(copy->transform()->Find(path)).gameObject()).GetComponent<T>());
    }
    ContentProblems problems;
    std::shared_ptr<Template> hud;
    SceneObject* copy = nullptr;
};

TEST_F(AuthoredInterface, KeepsItsLayoutOnTheScreenAndItsReferencesInTheCopy) {
    ASSERT_TRUE(problems.empty()) << problems.all().front().Text();
    // The panel is stretched over the 1000 x 2000 canvas, and its sizeDelta of -100 leaves 900 x
    // 1900.
    EXPECT_EQ(Get<RectTransform>("Panel").rect().size(), Vector2(900, 1900));
    EXPECT_EQ(Get<RectTransform>("Badge").anchoredPosition(), Vector2(150, 100));
    // Corner 0 is the lower left one: (150, 100) less half of 100 x 50.
    EXPECT_EQ(Get<RectTransform>("Badge").GetWorldCorners()[0], Vector3(100, 75, 0));
    // Compared by address, so the authored path must have led to the list inside this copy.
    EXPECT_EQ(Get<ScrollRect>("Panel").content.get(), &Get<RectTransform>("Panel/List"));
    Text& label = Get<Text>("Panel/List");
    EXPECT_EQ(label.GetParsedText(), "Hi");
    // One run is the sized text, the other the sprite, which adds nothing to the parsed text.
    EXPECT_EQ(label.runs().size(), 2u);
    // The authored colour has no alpha and counts as opaque; the group on the parent halves it.
    EXPECT_FLOAT_EQ(label.drawnColor().a, 0.5f);
    // The authored 3.6 is rounded because the slider takes whole numbers.
    EXPECT_FLOAT_EQ(Get<Slider>("Volume").value(), 4.0f);
}

}  // namespace
