/*
 * Checks how a scene becomes a flat list of draw commands: their order, rectangles, texture
 * coordinates, tints, clips and text runs. The tests place objects with the Panel and Box helpers,
 * change a component, build again and compare with numbers worked out by hand. A Panel carries an
 * Image and so can yield a command, while a bare Box yields none. The builds share the fixture's
 * one list, so a command held by reference must be read before the next call to Build, Order or
 * Only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

class DrawListTest : public UiTest {
protected:
    const DrawList& Build() {
        BuildDrawList(*world, list);
        return list;
    }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const DrawCommand& c : Build().commands)
            names.push_back(c.source->Name());
        return names;
    }
    // Finds the command by its source object, not by name, since several objects may share a name.
    // Use it for objects that draw exactly one command; a sliced image has nine and would fail
    // here.
    const DrawCommand& Only(const SceneObject* source) {
        const DrawCommand* found = nullptr;
        for (const DrawCommand& c : Build().commands) {
            if (c.source == source) {
                EXPECT_EQ(found, nullptr) << "more than one command";
                found = &c;
            }
        }
        EXPECT_NE(found, nullptr);
        // The checks above do not stop the function, so a missing command still needs something to
        // return. It is static so that the returned reference stays valid.
        static const DrawCommand none;
        return found ? *found : none;
    }
    // Each call adds a new 200 x 100 panel at the same place and leaves the earlier ones in the
    // scene. That does no harm, because the tests look commands up by source.
    Image* FilledImage(FillMethod method, float amount, int origin) {
        auto* image = Panel("fill", nullptr, {100, 100, 200, 100})->GetComponent<Image>();
        image->type = ImageType::Filled;
        image->fillMethod = method;
        image->fillAmount = amount;
        image->fillOrigin = origin;
        return image;
    }

    DrawList list;
};

TEST_F(DrawListTest, CommandsFollowDrawingOrderAcrossCanvases) {
    SceneObject* a = Panel("A", nullptr, {0, 0, 100, 100});
    Panel("A1", a, {0, 0, 50, 50});
    Panel("B", nullptr, {0, 0, 100, 100});
    Box("empty", nullptr, {0, 0, 10, 10});
    SceneObject* under = world->CreateObject("Under");
    under->AddComponent<Canvas>()->sortingOrder = -1;
    Panel("C", under, {0, 0, 10, 10});
    Panel("hidden", nullptr, {0, 0, 10, 10})->SetActive(false);
    // The nested canvas does not override sorting yet, so it is drawn in its place in the tree:
    // after A1, its earlier sibling, and before B.
    SceneObject* nested = Box("nested", a, {0, 0, 10, 10});
    auto* popup = nested->AddComponent<Canvas>();
    Panel("popup", nested, {0, 0, 10, 10});
    EXPECT_EQ(Order(), (std::vector<std::string>{"C", "A", "A1", "popup", "B"}));
    // With its own order of 10 the popup leaves its parent's sequence and comes after the canvas
    // that holds B.
    popup->overrideSorting = true;
    popup->sortingOrder = 10;
    EXPECT_EQ(Order(), (std::vector<std::string>{"C", "A", "A1", "B", "popup"}));
    // Disabling the canvas component removes what is below it, although the popup object itself is
    // still active.
    popup->SetEnabled(false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"C", "A", "A1", "B"}));
}

TEST_F(DrawListTest, FilledImagesCarryTheirVisiblePart) {
    // Origin 1 fills from the right: a quarter of 200 is 50 units, so the left edge is 100 + 200 -
    // 50 = 250. The texture is cut in the same proportion and starts at 0.75, so the picture is
    // revealed and not squeezed.
    const DrawCommand right = Only(FilledImage(FillMethod::Horizontal, 0.25f, 1)->GetSceneObject());
    EXPECT_EQ(right.rect, (Rect{250, 100, 50, 100}));
    EXPECT_EQ(right.uv, (Rect{0.75f, 0, 0.25f, 1}));
    EXPECT_FALSE(right.radial);

    // Origin 0 fills from the bottom. As y grows downwards, the lower half of the 100-unit height
    // starts at 100 + 50 = 150.
    const DrawCommand bottom = Only(FilledImage(FillMethod::Vertical, 0.5f, 0)->GetSceneObject());
    EXPECT_EQ(bottom.rect, (Rect{100, 150, 200, 50}));
    EXPECT_EQ(bottom.uv, (Rect{0, 0.5f, 1, 0.5f}));

    // A turn ring: from the top, counter-clockwise, a quarter left.
    Image* ring = FilledImage(FillMethod::Radial360, 0.25f, static_cast<int>(Origin360::Top));
    ring->fillClockwise = false;
    const DrawCommand radial = Only(ring->GetSceneObject());
    EXPECT_TRUE(radial.radial);
    EXPECT_EQ(radial.rect, (Rect{100, 100, 200, 100}));
    // Angles grow clockwise on screen, with the top at 270. A quarter turn is 90 degrees, and the
    // counter-clockwise direction makes the sweep negative. The rectangle stays whole, since the
    // angles do the cutting.
    EXPECT_FLOAT_EQ(radial.radialStartDegrees, 270);
    EXPECT_FLOAT_EQ(radial.radialSweepDegrees, -90);
    EXPECT_FLOAT_EQ(radial.fillAmount, 0.25f);
    // An empty fill must yield no command at all, not one with a zero sweep.
    ring->fillAmount = 0;
    for (const DrawCommand& c : Build().commands)
        EXPECT_NE(c.source, ring->GetSceneObject());
}

TEST_F(DrawListTest, ImagesKeepAspectAndSlicedImagesDrawNinePatches) {
    Sprite wide("wide", 200, 100);
    Image* image = Panel("avatar", nullptr, {100, 100, 100, 100})->GetComponent<Image>();
    image->sprite = &wide;
    image->preserveAspect = true;
    image->GetRectTransform()->pivot = {0.5f, 0.5f};
    image->GetRectTransform()->anchoredPosition = {150, 150};
    // The 2:1 sprite fits the 100-unit width at a height of 50. The centre pivot leaves half of
    // the spare 50 units above it: 100 + 25 = 125.
    EXPECT_EQ(Only(image->GetSceneObject()).rect, (Rect{100, 125, 100, 50}));
    image->GetRectTransform()->pivot = {0.5f, 1};  // placed by the pivot
    // Moving the pivot to the bottom edge needs this new position to keep the box where it was.
    // The spare height now lies wholly above the picture, which starts at 200 - 50 = 150.
    image->GetRectTransform()->anchoredPosition = {150, 200};
    EXPECT_EQ(Only(image->GetSceneObject()).rect, (Rect{100, 150, 100, 50}));

    Sprite frame("frame", 40, 40);
    Image* panel = Panel("panel", nullptr, {0, 500, 300, 200})->GetComponent<Image>();
    panel->sprite = &frame;
    panel->type = ImageType::Sliced;
    panel->sliceBorder = {10, 10, 10, 10};
    panel->backdrop = true;
    std::vector<DrawCommand> patches;
    for (const DrawCommand& c : Build().commands) {
        if (c.source == panel->GetSceneObject()) patches.push_back(c);
    }
    ASSERT_EQ(patches.size(), 9u);
    // Corners keep the border size of 10 units, and 10 of the sprite's 40 pixels give the 0.25 in
    // the texture rectangle. The centre patch takes what is left: 300 - 20 by 200 - 20.
    EXPECT_EQ(patches[0].rect, (Rect{0, 500, 10, 10}));
    EXPECT_EQ(patches[0].uv, (Rect{0, 0, 0.25f, 0.25f}));
    EXPECT_EQ(patches[4].rect, (Rect{10, 510, 280, 180}));
    EXPECT_EQ(patches[8].rect, (Rect{290, 690, 10, 10}));
    // Each patch of a backdrop is part of the backdrop; the other image is not.
    for (const DrawCommand& patch : patches)
        EXPECT_TRUE(patch.backdrop);
    EXPECT_FALSE(Only(image->GetSceneObject()).backdrop);
}

TEST_F(DrawListTest, TintsCombineColourStateAndGroupAlpha) {
    SceneObject* outer = Box("outer", nullptr, {0, 0, 1080, 1920});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* inner = Box("inner", outer, {0, 0, 1080, 1920});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    SceneObject* o = Panel("button", inner, {0, 0, 200, 100});
    o->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
    auto* button = o->AddComponent<Button>();
    // The image's own alpha times both groups: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_NEAR(Only(o).color.a, 0.2f, 1e-5f);
    // The outer group now drops out of the product, which leaves 0.8 x 0.5 = 0.4.
    innerGroup->ignoreParentGroups = true;
    EXPECT_NEAR(Only(o).color.a, 0.4f, 1e-5f);

    Events().PointerDown({100, 50});
    EXPECT_NEAR(Only(o).color.r, 0.78f, 1e-5f);  // pressed tint on the red
    Events().PointerUp({100, 50});
    EXPECT_NEAR(Only(o).color.r, 1, 1e-5f);
    button->interactable = false;
    const Color disabled = Only(o).color;
    EXPECT_NEAR(disabled.r, 0.78f, 1e-5f);
    // The disabled tint halves the alpha on top of the group's share, so the state tint multiplies
    // the colour and does not replace it.
    EXPECT_NEAR(disabled.a, 0.4f * 0.5f, 1e-5f);
    EXPECT_EQ(o->GetComponent<Image>()->color, (Color{1, 0, 0, 0.8f}));  // own colour untouched

    innerGroup->alpha = 0;
    for (const DrawCommand& c : Build().commands)
        EXPECT_NE(c.source, o);
}

TEST_F(DrawListTest, MasksClipAndCullTheirChildren) {
    SceneObject* view = Panel("view", nullptr, {100, 100, 300, 300});
    view->AddComponent<RectMask2D>();
    SceneObject* row = Panel("row", view, {0, 250, 300, 100});
    SceneObject* gone = Panel("gone", view, {0, 400, 300, 100});
    // The row spans y 350 to 450 on screen and crosses the mask's lower edge at 400, so it is
    // drawn with a clip. The other child starts at 500, wholly outside, and is left out. Read r
    // before the next Only call, which builds the list again.
    const DrawCommand& r = Only(row);
    EXPECT_TRUE(r.clipped);
    EXPECT_EQ(r.clip, (Rect{100, 100, 300, 300}));
    EXPECT_FALSE(Only(view).clipped);
    for (const DrawCommand& c : Build().commands)
        EXPECT_NE(c.source, gone);

    // Nested masks intersect; a hidden mask graphic is not drawn.
    SceneObject* inner = Panel("inner", view, {200, 0, 300, 300});
    inner->AddComponent<Mask>()->showMaskGraphic = false;
    SceneObject* leaf = Panel("leaf", inner, {0, 0, 50, 50});
    // The inner mask covers x 300 to 600 and the view x 100 to 400, so they share only the 100
    // units from 300 to 400. The clip is wider than the leaf, whose own rectangle plays no part in
    // it.
    EXPECT_EQ(Only(leaf).clip, (Rect{300, 100, 100, 300}));
    for (const DrawCommand& c : Build().commands)
        EXPECT_NE(c.source, inner);
}

TEST_F(DrawListTest, TextBecomesColouredRunsInScreenPixels) {
    Screen::SetSize(540, 960);  // half-size screen: pixels = units / 2
    SceneObject* o = Box("label", nullptr, {100, 100, 400, 100});
    auto* text = o->AddComponent<Text>();
    text->text = "<color=#FF0000>红</color>字";
    text->fontSize = 40;
    text->color = Color::Black();
    text->alignment = TextAnchor::MiddleLeft;
    auto* outline = o->AddComponent<Outline>();
    outline->effectDistance = {2, 2};
    const DrawCommand& cmd = Only(o);
    ASSERT_EQ(cmd.kind, DrawKind::Text);
    ASSERT_EQ(cmd.runCount, 2u);
    EXPECT_EQ(cmd.rect, (Rect{50, 50, 200, 50}));
    EXPECT_FLOAT_EQ(cmd.fontSize, 20);
    EXPECT_TRUE(cmd.outline);
    // The outline distance is given in units like the font size, so it is halved for this screen
    // too.
    EXPECT_EQ(cmd.outlineDistance, (Vector2{1, 1}));
    const TextRun& red = list.runs[cmd.firstRun];
    const TextRun& black = list.runs[cmd.firstRun + 1];
    EXPECT_EQ(list.RunText(red), "红");
    EXPECT_EQ(list.RunText(black), "字");
    EXPECT_EQ(red.color, Color::Rgb(255, 0, 0));
    EXPECT_EQ(black.color, Color::Black());
    EXPECT_FLOAT_EQ(red.x, 50);
    // The first character is one font size wide, 20 pixels, so the second run starts at 50 + 20.
    EXPECT_FLOAT_EQ(black.x, 70);
    EXPECT_FLOAT_EQ(red.y, 50 + (100 - 48) / 2.f / 2);  // the 48-unit line centred, halved
    EXPECT_FLOAT_EQ(red.fontSize, 20);

    // Truncate keeps the lines that fit, and always the first.
    text->text = "一二三四五六七八九十一二三四五六七八九十一二三";  // 3 lines of 10
    text->verticalOverflow = VerticalWrapMode::Truncate;
    // The box is 100 units high: two 48-unit lines need 96 and fit, a third would need 144.
    EXPECT_EQ(Only(o).lineCount, 2u);
    o->Transform()->sizeDelta.y = 10;
    EXPECT_EQ(Only(o).lineCount, 1u);
    text->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(Only(o).lineCount, 3u);
}

}  // namespace
}  // namespace engine::ui::test
