/*
 * Checks that a stored preference which cannot be used is copied aside before its owner falls back
 * to a default. The copy goes under the key with a numbered suffix, keeps the value's type and
 * comes with an error in the log. The checked readers leave such copies when a value has the wrong
 * type, does not parse, is out of range or fails the caller's own check. Preferences are static
 * state, so each test works inside a TestWorld.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/CheckedPrefs.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "support/TestWorld.h"

using engine::CheckedPrefs;
using engine::DamagedValueBackup;
using engine::Prefs;
using engine::PrefValue;

namespace {

struct Point {
    int x = 0;
    int y = 0;
};
// Lists the members that JSON text is read into, which lets GetRecord parse a Point.
FZ_JSON_RECORD(Point, x, y)

}  // namespace

TEST(DamagedValueBackupTest, KeepsEachDamageUnderAKeyOfItsOwnAndCommitsIt) {
    TestWorld world;
    Prefs::SetString("Key", "first damage");
    EXPECT_EQ(DamagedValueBackup::Keep("[Owner]", "Key", "why"), "Key.damaged.1");
    // The owner overwrites its key; a second damage never replaces the first backup.
    Prefs::SetFloat("Key", 2.5f);
    // Number 1 is taken, so the copy gets 2, and it stays a float rather than becoming text.
    EXPECT_EQ(DamagedValueBackup::Keep("[Owner]", "Key", "why"), "Key.damaged.2");
    Prefs::SetInt("Key", 7);
    Prefs::Save();

    const auto& stored = world.Prefs().Stored();
    EXPECT_EQ(std::get<std::string>(stored.at("Key.damaged.1")), "first damage");
    EXPECT_FLOAT_EQ(std::get<float>(stored.at("Key.damaged.2")), 2.5f);
    EXPECT_EQ(std::get<int>(stored.at("Key")), 7);
    EXPECT_TRUE(world.Log().Contains(
        engine::LogLevel::Error,
        "[Owner] 存储值 \"Key\" 已损坏（why），使用默认值；原内容已备份到 \"Key.damaged.1\""));

    world.Log().Clear();
    // With no value under the key there is nothing to save: the returned name is empty and nothing
    // is logged.
    EXPECT_EQ(DamagedValueBackup::Keep("[Owner]", "Absent", "why"), "");
    EXPECT_TRUE(world.Log().Lines().empty());
}

TEST(DamagedValueBackupTest, CheckedReadsGiveTheDefaultForEachKindOfDamage) {
    struct Case {
        const char* name;
        PrefValue stored;
        bool damaged;
    };
    // 5000000000 is beyond a 32-bit int, whose largest value is 2147483647, so that member is
    // damage rather than a wrapped number.
    const Case records[] = {
        {"valid", std::string(R"({"x":1,"y":2})"), false},
        {"empty text", std::string(""), false},
        {"not JSON", std::string("{\"x\":"), true},
        {"JSON null", std::string("null"), true},
        {"an array", std::string("[1,2]"), true},
        {"member of the wrong type", std::string(R"({"x":"1"})"), true},
        {"member out of range", std::string(R"({"x":5000000000})"), true},
        {"an int key", 3, true},
        {"too far", std::string(R"({"x":1000})"), true},  // fails the caller's check
    };
    for (const Case& c : records) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the backup number at 1 and the error count free of
        // earlier cases.
        TestWorld world;
        // The variant holds one type at a time, so just one of these two setters runs.
        if (const auto* text = std::get_if<std::string>(&c.stored)) Prefs::SetString("P", *text);
        if (const auto* number = std::get_if<int>(&c.stored)) Prefs::SetInt("P", *number);
        // A returned reason rejects the record, so well-formed JSON with x = 1000 still counts as
        // damage.
        const auto point = CheckedPrefs::GetRecord<Point>(
            "[T]", "P", [](const Point& p) { return p.x > 100 ? "x > 100" : ""; });
        EXPECT_EQ(point.has_value(), std::string(c.name) == "valid");
        EXPECT_EQ(point ? point->y : 2, 2);
        EXPECT_EQ(Prefs::HasKey("P.damaged.1"), c.damaged);
        if (c.damaged) {
            EXPECT_EQ(*Prefs::GetValue("P.damaged.1"), c.stored);
        }
        EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), c.damaged ? 1 : 0);
    }

    TestWorld world;
    Prefs::SetString("N", "12");
    Prefs::SetInt("R", -1);
    Prefs::SetInt("S", 4);
    // Text is not converted, so "12" gives the default 9. The next read has a minimum of 0, which
    // makes -1 damage too.
    EXPECT_EQ(CheckedPrefs::GetInt("[T]", "N", 9), 9);
    EXPECT_EQ(CheckedPrefs::GetInt("[T]", "R", 9, 0), 9);
    EXPECT_EQ(CheckedPrefs::GetInt("[T]", "Missing", 9), 9);
    EXPECT_EQ(CheckedPrefs::GetString("[T]", "S", "d"), "d");
    EXPECT_EQ(*Prefs::GetValue("N.damaged.1"), PrefValue(std::string("12")));
    EXPECT_EQ(*Prefs::GetValue("R.damaged.1"), PrefValue(-1));
    EXPECT_EQ(*Prefs::GetValue("S.damaged.1"), PrefValue(4));
    EXPECT_FALSE(Prefs::HasKey("Missing.damaged.1"));
}
