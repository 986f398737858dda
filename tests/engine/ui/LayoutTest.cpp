/*
 * Checks the positions and sizes that the layout groups, the grid and the content fitter give to
 * their children. The tests build a small tree, let one world step run the first layout, and
 * compare world rectangles with sums worked out by hand. After a later change to a group they call
 * ForceRebuildLayoutImmediate, which applies it at once without another frame. Coordinates start
 * at the top left, and y grows downwards.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui::test {
namespace {

class LayoutTest : public UiTest {
protected:
    // Makes a child whose size comes from its LayoutElement alone. A negative value means not set:
    // a child with a minimum of 120 and no preferred height starts from 120.
    SceneObject* Child(SceneObject* parent, float minHeight, float preferredHeight,
                       float flexibleHeight = -1) {
        SceneObject* o = world->CreateObject("item", parent);
        auto* e = o->AddComponent<LayoutElement>();
        e->minHeight = minHeight;
        e->preferredHeight = preferredHeight;
        e->flexibleHeight = flexibleHeight;
        return o;
    }
    Rect WorldRect(SceneObject* o) { return o->Transform()->GetWorldRect(); }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenAndSharesSpareHeight) {
    SceneObject* list = Box("list", nullptr, {0, 0, 400, 1000});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 20, 20};
    group->spacing = 5;
    group->childForceExpandHeight = false;
    SceneObject* a = Child(list, -1, 100);
    SceneObject* b = Child(list, -1, 150);
    SceneObject* c = Child(list, -1, 50);
    world->Step(0.016f);
    // Padding takes 10 units on each side (400 - 20 = 380) and 20 at the top. The next children
    // follow at 20 + 100 + 5 = 125 and 125 + 150 + 5 = 280.
    EXPECT_EQ(WorldRect(a), (Rect{10, 20, 380, 100}));
    EXPECT_EQ(WorldRect(b), (Rect{10, 125, 380, 150}));
    EXPECT_EQ(WorldRect(c), (Rect{10, 280, 380, 50}));

    // Centred: the 310 units of content start (1000 - 350) / 2 further down.
    group->childAlignment = TextAnchor::MiddleCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(list->Transform());
    // The 350 is 300 for the children, 10 for the gaps and 40 for the padding. Half of the
    // remaining 650 is 325, added to the top padding of 20.
    EXPECT_FLOAT_EQ(WorldRect(a).y, 345);

    // Forced expansion: the 650 spare units are shared evenly.
    group->childForceExpandHeight = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(list->Transform());
    EXPECT_NEAR(WorldRect(a).height, 100 + 650 / 3.f, 1e-3f);
    // With the spare height handed out, the last child ends exactly at the bottom padding: 1000 -
    // 20.
    EXPECT_NEAR(WorldRect(c).y + WorldRect(c).height, 980, 1e-3f);

    // Inactive children and children that ignore layout take no room.
    b->SetActive(false);
    SceneObject* free = Box("free", list, {0, 0, 33, 33});
    free->AddComponent<LayoutElement>()->ignoreLayout = true;
    group->childForceExpandHeight = false;
    // Back to the top, so that the result below shows only the effect of the missing children: 20
    // + 100 + 5 = 125, where b used to be.
    group->childAlignment = TextAnchor::UpperLeft;
    LayoutRebuilder::ForceRebuildLayoutImmediate(list->Transform());
    EXPECT_FLOAT_EQ(WorldRect(c).y, 125);
    EXPECT_EQ(WorldRect(free), (Rect{0, 0, 33, 33}));
}

TEST_F(LayoutTest, MinimumHeightsAndFlexibleWeightsFillTheColumn) {
    // Children that share a column evenly, one of them with a larger minimum.
    SceneObject* list = Box("list", nullptr, {0, 0, 300, 500});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    SceneObject* tall = Child(list, 120, -1, 1);
    SceneObject* a = Child(list, 80, -1, 1);
    SceneObject* b = Child(list, 80, -1, 1);
    world->Step(0.016f);
    // The minimums add up to 280 and leave 220 units, about 73.3 for each equal weight. Spare room
    // is added to the minimums, so the tall child gets 193.3 and the others 153.3; the column is
    // not cut into equal thirds.
    const float share = (500 - 280) / 3.f;
    EXPECT_NEAR(WorldRect(tall).height, 120 + share, 1e-3f);
    EXPECT_NEAR(WorldRect(a).height, 80 + share, 1e-3f);
    EXPECT_NEAR(WorldRect(b).y, 120 + 80 + 2 * share, 1e-3f);

    // Too little room: sizes fall back towards the minimums, never below.
    list->Transform()->sizeDelta.y = 200;
    LayoutRebuilder::ForceRebuildLayoutImmediate(list->Transform());
    // The minimums need 280 of the 200 units, so the children run past the end of the list by 80
    // instead of shrinking.
    EXPECT_FLOAT_EQ(WorldRect(tall).height, 120);
    EXPECT_FLOAT_EQ(WorldRect(b).height, 80);
}

TEST_F(LayoutTest, HorizontalGroupWithoutSizeControlKeepsChildSizes) {
    SceneObject* row = Box("row", nullptr, {0, 0, 600, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // With control off, the group only places its children and leaves their sizes alone.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->spacing = 10;
    group->childAlignment = TextAnchor::MiddleRight;
    SceneObject* a = Box("a", row, {0, 0, 100, 40});
    SceneObject* b = Box("b", row, {0, 0, 50, 60});
    world->Step(0.016f);
    // 160 units of content against the right edge, each child centred vertically.
    EXPECT_EQ(WorldRect(a), (Rect{440, 30, 100, 40}));
    // The content starts at 600 - 160 = 440, and b follows at 440 + 100 + 10. Vertically b has
    // (100 - 60) / 2 = 20 above it, and a, being lower, has 30.
    EXPECT_EQ(WorldRect(b), (Rect{550, 20, 50, 60}));
}

TEST_F(LayoutTest, GridFillsFixedColumnsFromTheChosenCorner) {
    // An avatar picker: 130 x 130 cells, 10 apart, 8 columns, upper-centre alignment.
    SceneObject* grid = Box("grid", nullptr, {0, 0, 1200, 800});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {130, 130};
    layout->spacing = {10, 10};
    layout->constraint = GridConstraint::FixedColumnCount;
    layout->constraintCount = 8;
    layout->childAlignment = TextAnchor::UpperCenter;
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 10; ++i)
        cells.push_back(Box("cell", grid, {0, 0, 1, 1}));
    world->Step(0.016f);
    // Eight columns and seven gaps take 1110 units, so the centred block starts at 45.
    const float left = (1200 - (8 * 130 + 7 * 10)) / 2.f;
    EXPECT_EQ(WorldRect(cells[0]), (Rect{left, 0, 130, 130}));
    EXPECT_EQ(WorldRect(cells[7]), (Rect{left + 7 * 140, 0, 130, 130}));
    // Index 9 is the second cell of the second row. One step is a cell plus its gap, 130 + 10 =
    // 140, both across and down.
    EXPECT_EQ(WorldRect(cells[9]), (Rect{left + 140, 140, 130, 130}));

    // From the lower right: the first cell is the last of the bottom row.
    layout->startCorner = GridCorner::LowerRight;
    layout->childAlignment = TextAnchor::UpperLeft;
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid->Transform());
    // The block now sits at the left edge, so the last column starts at 7 x 140 = 980. Filling
    // runs leftwards and then upwards: eight cells use up the bottom row, and the tenth is the
    // second from the right in the top row.
    EXPECT_EQ(WorldRect(cells[0]), (Rect{7 * 140, 140, 130, 130}));
    EXPECT_EQ(WorldRect(cells[9]), (Rect{6 * 140, 0, 130, 130}));
}

TEST_F(LayoutTest, ContentSizeFitterGrowsScrollContentWithWrappedText) {
    SceneObject* content = Box("content", nullptr, {0, 0, 200, 10});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    group->spacing = 4;
    // The fitter sets the content's height from what the group asks for. The label's wrapped
    // height depends on its width, so the 200-unit width has to reach the label before heights are
    // added up.
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    SceneObject* label = world->CreateObject("label", content);
    auto* text = label->AddComponent<Text>();
    text->fontSize = 40;
    text->text = "一二三四五六七八九十";  // five per 200-unit line: two lines of 48
    Child(content, -1, 60);
    world->Step(0.016f);
    EXPECT_FLOAT_EQ(WorldRect(label).height, 96);
    // The original height of 10 is replaced by two text lines, one gap and the 60-unit child, 160
    // in total.
    EXPECT_FLOAT_EQ(WorldRect(content).height, 96 + 4 + 60);

    // The text's preferred width is its unwrapped width.
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 400);
}

}  // namespace
}  // namespace engine::ui::test
