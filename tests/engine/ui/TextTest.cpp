/*
 * Checks rich text from markup to laid-out lines. RichText::Parse strips the tags into a plain
 * string and spans that index it, and TextLayout breaks that string into lines made of runs,
 * measured by HeadlessTextMeasurer. Two helpers turn the results back into strings: Parse shows
 * each span with its style, Lines shows the text of each line. Both cut the plain string by begin
 * and end offsets, so they depend on spans and runs referring to that same string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/HeadlessTextMeasurer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {

struct Piece {
    // Not explicit and with defaults, so the table can write a plain piece as its text alone. The
    // default size has to match the 32 that Parse gives as base style.
    Piece(std::string t, std::string c = "", float s = 32, bool b = false)
        : text(std::move(t)), color(std::move(c)), size(s), bold(b) {}
    std::string text;
    std::string color;  // "" for the text's own colour
    float size;
    bool bold;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// Lets a failed comparison print readable pieces.
std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << "{" << p.text << "," << p.color << "," << p.size << "," << p.bold << "}";
}

std::vector<Piece> Parse(const std::string& source, bool markup = true) {
    std::string plain;
    std::vector<TextSpan> spans;
    RichText::Parse(source, markup, TextStyle{32, false, false}, plain, spans);
    std::vector<Piece> pieces;
    for (const TextSpan& s : spans) {
        pieces.emplace_back(plain.substr(s.begin, s.end - s.begin),
                            s.hasColor ? s.color.ToHex() : "", s.fontSize, s.bold);
    }
    return pieces;
}

TEST(RichTextTest, TagsBecomeStyledSpansAndAnythingElseStaysLiteral) {
    struct Case {
        std::string source;
        std::vector<Piece> expected;
    };
    // Closing a nested tag returns to the outer style, so the third case gives green, blue, green.
    // An unclosed tag holds to the end of the text, a rejected one stays in the same piece as the
    // text around it, and empty input gives no span at all.
    const std::vector<Case> cases = {
        {"普通", {{"普通"}}},
        {"当前称谓：<color=#FFAA00>大师</color>", {{"当前称谓："}, {"大师", "#FFAA00"}}},
        {"<color=#00FF00>绿<color=#0000FF>蓝</color>绿</color>",
         {{"绿", "#00FF00"}, {"蓝", "#0000FF"}, {"绿", "#00FF00"}}},
        {"<b>粗</b><size=20>小</size>", {{"粗", "", 32, true}, {"小", "", 20}}},
        {"<color=red>到结尾", {{"到结尾", "#FF0000"}}},
        {"<color=#80808080>半</color>", {{"半", "#80808080"}}},
        // Malformed, unknown or unmatched tags are text.
        {"a<b", {{"a<b"}}},
        {"</color>x", {{"</color>x"}}},
        {"<color=#XYZ>x", {{"<color=#XYZ>x"}}},
        {"<size=big>x", {{"<size=big>x"}}},
        {"<u>x</u>", {{"<u>x</u>"}}},
        {"1 < 2 > 0", {{"1 < 2 > 0"}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.source), c.expected) << c.source;
    EXPECT_EQ(Parse("<b>x</b>", false), (std::vector<Piece>{{"<b>x</b>"}}));
}

// At size 10 a CJK character measures 10 wide, so a width of 30 holds three.
std::vector<std::string> Lines(const std::string& text, float width, float size = 10) {
    std::string plain;
    std::vector<TextSpan> spans;
    RichText::Parse(text, true, TextStyle{size, false, false}, plain, spans);
    TextLayout layout;
    TextLayoutSettings settings;
    settings.boxWidth = width;
    settings.baseFontSize = size;
    layout.Build(plain, spans, settings, HeadlessTextMeasurer());
    std::vector<std::string> lines;
    for (const LaidLine& line : layout.Lines()) {
        std::string s;
        // Runs of all lines sit in one array; a line owns the stretch from firstRun on. A blank
        // line comes out as an empty string.
        for (std::uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            const LaidRun& run = layout.Runs()[r];
            s += plain.substr(run.begin, run.end - run.begin);
        }
        lines.push_back(s);
    }
    return lines;
}

TEST(TextLayoutTest, LinesBreakBetweenCjkCharactersAndAtSpaces) {
    using L = std::vector<std::string>;
    EXPECT_EQ(Lines("一二三四五六七", 30), (L{"一二三", "四五六", "七"}));
    // A comma never starts a line, an opening bracket never ends one: the neighbour moves
    // down with it.
    EXPECT_EQ(Lines("一二三，", 30), (L{"一二", "三，"}));
    // Three characters would fit, but then the closing bracket would open the second line, so the
    // character before it goes down too.
    EXPECT_EQ(Lines("（一二）三", 30), (L{"（一", "二）三"}));
    EXPECT_EQ(Lines("一二（三", 30), (L{"一二", "（三"}));
    EXPECT_EQ(Lines("hello world", 40), (L{"hello", "world"}));
    // A word wider than the box is split between letters: three fit in 20, a fourth does not.
    // Above, the space at the break belongs to neither line.
    EXPECT_EQ(Lines("abcdefghij", 20), (L{"abc", "def", "ghi", "j"}));
    EXPECT_EQ(Lines("a\n\nb", 100), (L{"a", "", "b"}));
    EXPECT_EQ(Lines("胜率: 50%", 1000), (L{"胜率: 50%"}));
    // Styles split a line into runs without changing where it breaks.
    EXPECT_EQ(Lines("一<color=#FF0000>二三</color>四", 30), (L{"一二三", "四"}));
}

TEST(TextLayoutTest, LinesAreAlignedAndMeasured) {
    std::string plain;
    std::vector<TextSpan> spans;
    RichText::Parse("一二\n一二三四", true, TextStyle{10, false, false}, plain, spans);
    TextLayout layout;
    TextLayoutSettings settings;
    settings.boxWidth = 100;
    settings.alignX = 0.5f;
    settings.lineSpacing = 1.5f;
    layout.Build(plain, spans, settings, HeadlessTextMeasurer());
    ASSERT_EQ(layout.Lines().size(), 2u);
    // The lines are 20 and 40 wide in a box of 100, so centring leaves (100 - 20) / 2 = 40 and
    // (100 - 40) / 2 = 30.
    EXPECT_FLOAT_EQ(layout.Lines()[0].x, 40);
    EXPECT_FLOAT_EQ(layout.Lines()[1].x, 30);
    EXPECT_FLOAT_EQ(layout.Lines()[1].y, 18);  // 10 x 1.2 x 1.5
    // Two lines of 18: the spacing counts in full for the last line as well.
    EXPECT_FLOAT_EQ(layout.Height(), 36);
    EXPECT_FLOAT_EQ(layout.Width(), 40);
    // Only wrapping is left out; the newline still divides the text, or the width would be 60.
    EXPECT_FLOAT_EQ(TextLayout::UnwrappedWidth(plain, spans, HeadlessTextMeasurer()), 40);
}

}  // namespace
}  // namespace engine::ui
