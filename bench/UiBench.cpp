/*
 * Times four pieces of UI work with Google Benchmark: a layout run, a draw list build, a world
 * step followed by a build, and a tap. Each benchmark constructs its own UiScene before its loop,
 * so building the objects is not timed. The scene's constructor also steps the world once, and the
 * loops then repeat their work on that same scene. The widget and command counters let a time be
 * read against the size of the scene.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;
using namespace engine::ui;

// A match screen's worth of widgets: an 8x8 board of cells (button, stone, highlight), a
// heads-up display of labels and buttons, and a scrolling history list of 30 rows.
struct UiScene {
    // Owns the objects that the constructor handles through raw pointers, so those pointers must
    // not outlive the scene.
    std::unique_ptr<World> world = std::make_unique<World>();
    // Counts the calls to Add: 1 board + 64 x 3 cell objects + 12 labels + 6 x 2 button objects +
    // 2 for the list's view and content + 30 x 3 row objects = 309. The canvas root is created
    // directly and is not counted.
    int widgets = 0;

    UiScene() {
        Screen::SetSize(720, 1280);
        SceneObject* root = world->CreateObject("Canvas");
        root->AddComponent<Canvas>();
        SceneObject* board = Add(root, "Board", {40, 300, 1000, 1000});
        auto* grid = board->AddComponent<GridLayoutGroup>();
        // Eight columns of 120 with seven gaps of 4 take 988 of the board's 1000 units, and the 64
        // cells fill eight rows of the same extent. Changing the cell size or spacing has to keep
        // that sum within 1000.
        grid->cellSize = {120, 120};
        grid->spacing = {4, 4};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 8;
        grid->childAlignment = TextAnchor::MiddleCenter;
        for (int i = 0; i < 64; ++i) {
            SceneObject* cell = Add(board, "Cell", {0, 0, 120, 120});
            cell->AddComponent<Image>();
            cell->AddComponent<Button>();
            SceneObject* overlay = Add(cell, "HighlightOverlay", {0, 0, 120, 120});
            // Has to follow Add, which has just given the overlay point anchors and a fixed size.
            overlay->Transform()->Stretch();
            overlay->AddComponent<Image>()->raycastTarget = false;
            SceneObject* piece = Add(cell, "PieceImage", {10, 10, 100, 100});
            piece->AddComponent<Image>()->preserveAspect = true;
        }
        for (int i = 0; i < 12; ++i) {
            SceneObject* label = Add(root, "Label", {40, 40.f + 20 * i, 600, 40});
            Text* t = label->AddComponent<Text>();
            // Alternates plain text with text holding a colour tag, so both kinds are present in
            // the measured scene.
            t->text =
                i % 2 ? "黑棋: 12枚 | 白棋: 11枚" : "<color=#FFAA00>当前称谓：</color>棋坛新秀";
            t->fontSize = 30;
        }
        for (int i = 0; i < 6; ++i) {
            SceneObject* b = Add(root, "Button", {40.f + 170 * i, 1400, 160, 80});
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            Add(b, "Text", {0, 0, 160, 80})->AddComponent<Text>()->text = "开始";
        }
        SceneObject* view = Add(root, "History", {40, 1500, 1000, 400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        auto* scroll = view->AddComponent<ScrollRect>();
        SceneObject* content = Add(view, "Content", {0, 0, 1000, 0});
        auto* list = content->AddComponent<VerticalLayoutGroup>();
        list->childForceExpandHeight = false;
        list->spacing = 6;
        // The content starts with height 0 and takes its height from its rows: 30 x 90 plus 29
        // gaps of 6 is 2874, far more than the 400 of the view, so the list has something to
        // scroll and to clip.
        content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        scroll->content = content->Transform();
        for (int i = 0; i < 30; ++i) {
            SceneObject* row = Add(content, "Row", {0, 0, 1000, 90});
            row->AddComponent<Image>();
            row->AddComponent<LayoutElement>()->preferredHeight = 90;
            Add(row, "Result", {10, 10, 200, 70})->AddComponent<Text>()->text = "胜利";
            Add(row, "When", {220, 10, 700, 70})->AddComponent<Text>()->text =
                "2026-12-23 20:15 对战AI +30";
        }
        // Runs one frame here, so that whatever the first step costs falls outside the timed
        // loops.
        world->Step(1.f / 60);
    }

    SceneObject* Add(SceneObject* parent, const char* name, Rect r) {
        ++widgets;
        SceneObject* o = world->CreateObject(name, parent);
        RectTransform* t = o->Transform();
        // With both anchors and the pivot on the same corner, the rectangle's x and y serve
        // directly as the offset from the parent's corner, and its width and height as the size.
        t->anchorMin = t->anchorMax = {0, 0};
        t->pivot = {0, 0};
        t->anchoredPosition = {r.x, r.y};
        t->sizeDelta = {r.width, r.height};
        return o;
    }
};

// Nothing changes the scene between iterations, so this is the cost of repeated runs over an
// unchanged tree.
void BM_UiLayoutPass(benchmark::State& state) {
    UiScene scene;
    for (auto _ : state)
        LayoutRebuilder::RunAll(*scene.world);
    state.counters["widgets"] = scene.widgets;
}
BENCHMARK(BM_UiLayoutPass);

void BM_UiBuildDrawList(benchmark::State& state) {
    UiScene scene;
    // Declared outside the loop so that the same list is passed to each build, instead of timing
    // the construction of a new one.
    DrawList list;
    for (auto _ : state) {
        BuildDrawList(*scene.world, list);
        // Makes the result count as used, so the optimizer cannot discard the work that produced
        // it.
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["widgets"] = scene.widgets;
    // Read after the loop, so it reports the list as the last build left it.
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_UiBuildDrawList);

void BM_UiFrame(benchmark::State& state) {
    UiScene scene;
    DrawList list;
    for (auto _ : state) {
        scene.world->Step(1.f / 60);
        BuildDrawList(*scene.world, list);
    }
}
BENCHMARK(BM_UiFrame);

void BM_UiTap(benchmark::State& state) {
    UiScene scene;
    EventSystem* events = EventSystem::Current();
    for (auto _ : state)
        events->TapAt({300, 500});
}
BENCHMARK(BM_UiTap);

}  // namespace
