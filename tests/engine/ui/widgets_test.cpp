/*
 * Covers the parts of the UI that draw or react. The RichText tests call ParseRichText directly
 * and compare whole lists of runs, built with the small helpers below, so a wrong size, order or
 * split fails. The CanvasTest ones attach components to scene objects and check cached text runs,
 * group alpha and interactability passed down the tree, button clicks, slider notifications and
 * image fill. In both, values out of range are either left as text or clamped, and the cases show
 * which.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "ui_fixture.hpp"

namespace {

using engine::TextRun;
using Kind = engine::TextRun::Kind;
using ui_test::CanvasTest;

// The helpers fill every field of a run, since runs are compared whole. An index of -1 means no
// sprite was picked by number.
TextRun Plain(const char* text, float size) {
    return {Kind::Text, text, size, {}, -1, {}};
}
// The asset is empty when the tag names none, and the index stays -1 when the sprite is picked by
// name.
TextRun Glyph(float size, const char* asset, int index, const char* name = "") {
    return {Kind::Sprite, {}, size, asset, index, name};
}
// A break carries the text size in force where it stands.
TextRun Break(float size) {
    return {Kind::LineBreak, {}, size, {}, -1, {}};
}

TEST(RichText, ParsesSpriteSizeAndBreakTagsIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // The 36 handed to the parser is the size outside any size tag; a closing tag returns to it,
    // as " small" shows. Sprites take the current size too. A tag with no text beside it leaves no
    // empty run behind.
    const std::vector<Case> cases = {
        {"150<sprite=0>", {Plain("150", 36), Glyph(36, "", 0)}},
        {"<sprite=\"Icons\" index=2> x3", {Glyph(36, "Icons", 2), Plain(" x3", 36)}},
        {"<sprite name=\"coin\">", {Glyph(36, "", -1, "coin")}},
        {"<size=50>Big</size> small<br>next",
         {Plain("Big", 50), Plain(" small", 36), Break(36), Plain("next", 36)}},
        {"<size=60><sprite=1></size>", {Glyph(60, "", 1)}},
        // Unknown or malformed tags stay as text.
        {"<b>bold</b> <size=big>", {Plain("<b>bold</b> <size=big>", 36)}},
        {"a < b > c <sprite index=x>", {Plain("a < b > c <sprite index=x>", 36)}},
        {"open <sprite=\"unterminated>", {Plain("open <sprite=\"unterminated>", 36)}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ParseRichText(c.text, 36), c.runs) << c.text;
}

TEST(RichText, SizeTagsTakeOnlyAFinitePositiveNumber) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A refused tag joins the text after it in a single run at the old size. 1e39 is refused
    // because it is beyond the largest float, about 3.4e38, and -0 because it isn't above zero. A
    // second attribute spoils the tag even when the number is good. A size tag left open holds to
    // the end of the text.
    const std::vector<Case> cases = {
        {"<size=12.5>a</size>", {Plain("a", 12.5f)}},
        {"<size=1e-3>a", {Plain("a", 0.001f)}},
        {"<size=nan>a", {Plain("<size=nan>a", 36)}},
        {"<size=NaN>a", {Plain("<size=NaN>a", 36)}},
        {"<size=inf>a", {Plain("<size=inf>a", 36)}},
        {"<size=-inf>a", {Plain("<size=-inf>a", 36)}},
        {"<size=infinity>a", {Plain("<size=infinity>a", 36)}},
        {"<size=1e39>a", {Plain("<size=1e39>a", 36)}},
        {"<size=-5>a", {Plain("<size=-5>a", 36)}},
        {"<size=0>a", {Plain("<size=0>a", 36)}},
        {"<size=-0>a", {Plain("<size=-0>a", 36)}},
        {"<size=>a", {Plain("<size=>a", 36)}},
        {"<size>a", {Plain("<size>a", 36)}},
        {"<size=\"\">a", {Plain("<size=\"\">a", 36)}},
        {"<size=5 x=1>a", {Plain("<size=5 x=1>a", 36)}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ParseRichText(c.text, 36), c.runs) << c.text;
}

// Hostile texts parse without failing; what is no tag stays text as it is.
TEST(RichText, HostileTextsStayText) {
    struct Case {
        // Printed on failure in place of the text, which may be 100000 characters long or not
        // valid UTF-8.
        const char* name;
        std::string text;
        std::vector<TextRun> runs;
    };
    // Long enough to make the cost show: looking from each '<' to the end of the text would take
    // about 5 billion steps.
    const std::string opens(100000, '<');
    // Only the last '<' before "br>" opens a tag, so all 100000 others stay text. Invalid bytes
    // pass through unchanged. A closing tag with nothing to close is still a tag and vanishes.
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"only opens", opens, {Plain(opens.c_str(), 36)}},
        {"opens before one close", opens + "<br>", {Plain(opens.c_str(), 36), Break(36)}},
        {"a '<' inside a tag", "<size=<3>>x", {Plain("<size=<3>>x", 36)}},
        {"truncated", "a<size=5", {Plain("a<size=5", 36)}},
        {"invalid UTF-8", "\xff<br>\xc3\x28", {Plain("\xff", 36), Break(36), Plain("\xc3\x28", 36)}},
        {"an unmatched close", "</size></size>x", {Plain("x", 36)}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ParseRichText(c.text, 36), c.runs) << c.name;
}

TEST_F(CanvasTest, TextKeepsItsRunsUntilChangedAndHonoursPlainMode) {
    auto* label = Create("label")->AddComponent<engine::Text>();
    label->SetText("x2<br><sprite=0>");
    EXPECT_EQ(label->runs().size(), 3u);
    // The break becomes a newline and the sprite adds nothing.
    EXPECT_EQ(label->GetParsedText(), "x2\n");
    // Must also discard the three runs already parsed; the same text is then a single run with its
    // tags showing.
    label->SetRichText(false);
    ASSERT_EQ(label->runs().size(), 1u);
    EXPECT_EQ(label->runs()[0].text, "x2<br><sprite=0>");
}

// Alphas multiply, 0.5 x 0.5 = 0.25, while one group that isn't interactable is enough to block
// everything below it. Once the inner group ignores its parents, the leaf sees that group alone.
TEST_F(CanvasTest, CanvasGroupsCombineDownTheTree) {
    auto* outer = Create("outer");
    auto* inner = Create("inner", outer->transform());
    auto* leaf = Create("leaf", inner->transform());
    auto* outerGroup = outer->AddComponent<engine::CanvasGroup>();
    auto* innerGroup = inner->AddComponent<engine::CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    outerGroup->interactable = false;
    EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaAt(*leaf), 0.25f);
    EXPECT_FALSE(engine::CanvasGroup::InteractableAt(*leaf));
    innerGroup->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaAt(*leaf), 0.5f);
    EXPECT_TRUE(engine::CanvasGroup::InteractableAt(*leaf));
    outerGroup->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(outerGroup->alpha(), 1.0f);

    auto* image = leaf->AddComponent<engine::Image>();
    image->color = {1, 1, 1, 0.8f};
    // The image's own 0.8 times the inner group's 0.5; the colour field itself isn't changed by
    // groups.
    EXPECT_FLOAT_EQ(image->drawnColor().a, 0.4f);
}

// AlphaAt looks up from an object, while AlphaBelow takes the alpha of the parent and adds one
// object's groups. The test holds no expected numbers, only that both ways agree at each level.
TEST_F(CanvasTest, GroupAlphaDownTheTreeIsTheAlphaUpIt) {
    // Two groups on the middle object; each case sets (alpha, ignores parents, enabled) of every group.
    auto* top = Create("top");
    auto* middle = Create("middle", top->transform());
    auto* leaf = Create("leaf", middle->transform());
    engine::CanvasGroup* groups[] = {
        top->AddComponent<engine::CanvasGroup>(), middle->AddComponent<engine::CanvasGroup>(),
        middle->AddComponent<engine::CanvasGroup>(), leaf->AddComponent<engine::CanvasGroup>()};
    struct Setting {
        float alpha;
        bool ignores;
        bool enabled;
    };
    // The columns are top, the two groups on middle, then leaf. The cases move the ignoring group
    // around: first or second on the same object, disabled, and on the leaf.
    const std::vector<std::array<Setting, 4>> cases = {
        {{{0.5f, false, true}, {0.5f, false, true}, {0.5f, false, true}, {0.5f, false, true}}},
        {{{0.5f, false, true}, {0.4f, true, true}, {0.5f, false, true}, {0.8f, false, true}}},
        {{{0.5f, false, true}, {0.4f, false, true}, {0.3f, true, true}, {0.8f, false, true}}},
        {{{0.5f, false, true}, {0.4f, true, false}, {0.3f, false, true}, {0.8f, false, true}}},
        {{{0.5f, false, true}, {0.4f, false, true}, {0.3f, false, true}, {0.8f, true, true}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Sets all three values on all four groups, so nothing is left over from the case before.
        for (int g = 0; g < 4; ++g) {
            groups[g]->SetAlpha(cases[i][g].alpha);
            groups[g]->ignoreParentGroups = cases[i][g].ignores;
            groups[g]->SetEnabled(cases[i][g].enabled);
        }
        // 1 stands for no group above. Each result feeds the next object, so parents must come
        // before children.
        float down = 1.0f;
        for (engine::SceneObject* o : {top, middle, leaf}) {
            down = engine::CanvasGroup::AlphaBelow(*o, down);
            EXPECT_FLOAT_EQ(down, engine::CanvasGroup::AlphaAt(*o));
        }
    }
}

TEST_F(CanvasTest, ButtonClicksOnlyWhileInteractable) {
    auto* holder = Create("holder");
    auto* group = holder->AddComponent<engine::CanvasGroup>();
    auto* button = Create("button", holder->transform())->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    button->Press();
    group->interactable = false;
    button->Press();
    // Put back so that the third press is stopped by the button's own flag and not by the group.
    group->interactable = true;
    button->interactable = false;
    button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, SliderNotifiesOnlyWhenAskedAndWhenTheValueChanges) {
    auto* slider = Create("volume")->AddComponent<engine::Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });
    slider->SetValue(3.4f);
    slider->SetValue(3.0f);
    slider->SetValueWithoutNotify(7);
    slider->SetValue(42);
    // 3.4 rounds to 3 and is heard; 3.0 is then no change; 7 is set silently; 42 is clamped to 10
    // and heard.
    EXPECT_EQ(heard, (std::vector<float>{3, 10}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(CanvasTest, ImageFillAmountStaysInRange) {
    auto* image = Create("bar")->AddComponent<engine::Image>();
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    // A sprite without a texture still keeps its rectangle.
    auto sprite = engine::Sprite::Create(nullptr, {0, 0, 64, 32}, {0.5f, 0.5f}, "coin");
    image->sprite = sprite;
    EXPECT_EQ(image->sprite->rect().width, 64.0f);
}

}  // namespace
