/*
 * Checks the mapping between C++ records and JSON text in both directions. FZ_JSON_RECORD names
 * the members of Cell and Record, ToJson writes them, and FromJson returns an optional that is
 * empty when the text does not fit. One unsuitable member, however deep, fails the whole record,
 * whereas a missing one keeps its default.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace jsontest {

enum class Side { None = 0, Black = 1, White = 2 };

// Defaults other than zero and empty show whether an absent member was left alone or merely
// zeroed.
struct Cell {
    int x = -1;
    int y = -1;
    std::string label = "空";
};
FZ_JSON_RECORD(Cell, x, y, label)

struct Record {
    std::string name = "玩家";
    std::int64_t ticks = 0;
    std::uint64_t big = 0;
    float volume = 1.0f;
    double rate = 0;
    bool casual = false;
    Side side = Side::Black;
    Cell cell;
    std::vector<Cell> path;
    std::map<std::string, Cell> named;
    std::vector<int> counts;
};
// Covers integers, floating point, bool, enum, nested record, list and map, so one record
// exercises each kind of conversion.
FZ_JSON_RECORD(Record, name, ticks, big, volume, rate, casual, side, cell, path, named, counts)

}  // namespace jsontest

using engine::FromJson;
using engine::ToJson;
using jsontest::Cell;
using jsontest::Record;
using jsontest::Side;

namespace {

TEST(JsonTest, MembersComeOutInDeclarationOrder) {
    // Whole floating values keep their decimal point (1.0, 0.0), the enum is written as its
    // number, and empty containers are not left out.
    EXPECT_EQ(ToJson(Record{}),
              "{\"name\":\"玩家\",\"ticks\":0,\"big\":0,\"volume\":1.0,\"rate\":0.0,"
              "\"casual\":false,\"side\":1,\"cell\":{\"x\":-1,\"y\":-1,\"label\":\"空\"},"
              "\"path\":[],\"named\":{},\"counts\":[]}");
}

TEST(JsonTest, RecordsRoundTripExactly) {
    Record r;
    r.name = "黑方 \"引号\" \\ 换行\n";
    r.ticks = 639335808000000000;  // 2026-12-23T00:00:00Z
    // A double cannot hold this value exactly, so the round trip fails if integers pass through
    // floating point.
    r.big = std::numeric_limits<std::uint64_t>::max();
    // Widened to double this is 0.800000011920929; the text must have the short float form 0.8 and
    // still read back to the same float.
    r.volume = 0.8f;
    // The sum is 0.30000000000000004, not 0.3, so it survives only if written with all its digits.
    r.rate = 0.1 + 0.2;
    r.casual = true;
    r.side = Side::White;
    r.cell = {3, 4, "角"};
    r.path = {{0, 1, "起"}, {0, 2, "止"}};
    r.named = {{"白", {5, 5, "中"}}, {"黑", {1, 1, "边"}}};
    r.counts = {1, -2, 3};

    const std::string text = ToJson(r);
    EXPECT_NE(text.find("\"volume\":0.8,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"side\":2"), std::string::npos);
    EXPECT_NE(text.find("黑方"), std::string::npos);  // kept as UTF-8, not escaped
    const auto back = FromJson<Record>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, r.name);
    EXPECT_EQ(back->ticks, r.ticks);
    EXPECT_EQ(back->big, r.big);
    EXPECT_EQ(back->volume, r.volume);
    EXPECT_EQ(back->rate, r.rate);
    EXPECT_TRUE(back->casual);
    EXPECT_EQ(back->side, Side::White);
    EXPECT_EQ(back->cell.label, "角");
    ASSERT_EQ(back->path.size(), 2u);
    EXPECT_EQ(back->path[1].y, 2);
    EXPECT_EQ(back->named.at("黑").label, "边");
    EXPECT_EQ(back->counts, r.counts);
    // Writing the copy again also covers the members not compared one by one above.
    EXPECT_EQ(ToJson(*back), text);

    const auto extremes =
        FromJson<Record>("{\"ticks\":-9223372036854775808,\"big\":18446744073709551615}");
    ASSERT_TRUE(extremes);
    EXPECT_EQ(extremes->ticks, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(extremes->big, std::numeric_limits<std::uint64_t>::max());
}

TEST(JsonTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // The nested cell is partial and the path entry is empty: each keeps the defaults of the
    // members it lacks.
    const auto r = FromJson<Record>(
        "{\"ticks\":5,\"cell\":{\"x\":2},\"unknown\":[1,{\"deep\":true}],\"path\":[{}]}");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ticks, 5);
    EXPECT_EQ(r->name, "玩家");
    EXPECT_EQ(r->volume, 1.0f);
    EXPECT_EQ(r->side, Side::Black);
    EXPECT_EQ(r->cell.x, 2);
    EXPECT_EQ(r->cell.y, -1);
    EXPECT_EQ(r->cell.label, "空");
    ASSERT_EQ(r->path.size(), 1u);
    EXPECT_EQ(r->path[0].label, "空");
    EXPECT_TRUE(FromJson<Record>("{}"));
}

TEST(JsonTest, TextThatDoesNotFitIsAFailure) {
    // Some of these are near misses: 9223372036854775808 is one more than a signed 64-bit integer
    // holds, 1e400 exceeds the range of double, 1 does not pass for a bool, and the bytes ff fe
    // are never valid UTF-8.
    const char* const cases[] = {
        "",
        "not json",
        "{",
        "{\"name\":\"a\"} trailing",
        "{'name':'single quotes'}",
        "[]",
        "42",
        "null",
        "{\"name\":5}",
        "{\"name\":null}",
        "{\"ticks\":\"5\"}",
        "{\"ticks\":1.5}",
        "{\"ticks\":9223372036854775808}",
        "{\"big\":-1}",
        "{\"volume\":\"loud\"}",
        "{\"casual\":1}",
        "{\"side\":true}",
        "{\"side\":1e400}",
        "{\"cell\":5}",
        "{\"cell\":{\"x\":\"1\"}}",
        "{\"path\":{}}",
        "{\"path\":[1]}",
        "{\"named\":[]}",
        "{\"counts\":[\"a\"]}",
        "{\"name\":\"\xff\xfe\"}",
    };
    for (const char* text : cases)
        EXPECT_FALSE(FromJson<Record>(text)) << text;
}

TEST(JsonTest, PlainValuesAndContainers) {
    EXPECT_EQ(ToJson(std::vector<Cell>{{1, 2, "a"}}), "[{\"x\":1,\"y\":2,\"label\":\"a\"}]");
    EXPECT_EQ(FromJson<std::vector<int>>("[1,2,3]"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FromJson<std::string>("\"中文\""), std::optional<std::string>("中文"));
    EXPECT_FALSE(FromJson<std::string>("5"));
    // Writing is more lenient than reading: a stray byte becomes U+FFFD (ef bf bd) here, while
    // FromJson refuses such text.
    EXPECT_EQ(ToJson(std::string("bad \xff byte")), "\"bad \xef\xbf\xbd byte\"");
}

}  // namespace
