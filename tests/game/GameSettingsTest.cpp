/*
 * Checks how the settings component loads, repairs and saves its values in the preference store.
 * Tests write raw values, create the component, then compare its getters with what was committed,
 * because loading also writes back defaults for missing or unusable keys. Setters commit on each
 * call, which the tests follow through the store's commit counter. One instance is shared through
 * GameSettings::Instance(), so a loop that creates several components has to destroy one before
 * making the next.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "progress/GameSettings.h"
#include "support/TestWorld.h"

using namespace game;
using engine::Prefs;

namespace {

struct GameSettingsTest : ::testing::Test {
    TestWorld world;

    // Adds the component to a new object directly instead of through Instance(), so a test can
    // fill the store first and can also make a second component on purpose.
    GameSettings* Create() {
        return world.World().CreateObject("GameSettings")->AddComponent<GameSettings>();
    }
    // Reads the committed values, not the pending ones. T must be the type the key was stored
    // with, as std::get throws on another one.
    template <typename T>
    T Stored(const std::string& key) {
        const auto& stored = world.Prefs().Stored();
        auto it = stored.find(key);
        EXPECT_NE(it, stored.end()) << key;
        // The expectation above does not stop the function, so a missing key must not be
        // dereferenced here; the caller gets a zero value and the test is already marked as
        // failed.
        return it == stored.end() ? T{} : std::get<T>(it->second);
    }
};

TEST_F(GameSettingsTest, FirstLaunchHoldsDefaultsAndStoresAllEightKeysInOneTransaction) {
    // Taken before the first Instance() call, since creating the component is what commits the
    // defaults.
    const int commitsBefore = world.Prefs().CommitCount();
    GameSettings* settings = GameSettings::Instance();
    EXPECT_EQ(world.Prefs().CommitCount(), commitsBefore + 1);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetSceneObject()->Name(), "GameSettings");
    EXPECT_EQ(settings->GetBoardSize(), BoardSize::Size8x8);
    EXPECT_EQ(settings->GetGameMode(), GameMode::LocalVsAI);
    EXPECT_FLOAT_EQ(settings->GetBGMVolume(), 1.0f);
    EXPECT_FLOAT_EQ(settings->GetSFXVolume(), 1.0f);
    EXPECT_EQ(settings->GetAIDifficulty(), AIDifficulty::Easy);
    EXPECT_EQ(settings->GetLineRewardLimit(), 1);
    EXPECT_EQ(settings->GetLanguage(), Language::SimplifiedChinese);
    EXPECT_FALSE(settings->GetCasualMode());

    // Committed, not just pending.
    EXPECT_EQ(world.Prefs().Stored().size(), 8u);
    EXPECT_EQ(Stored<int>("BoardSize"), 1);
    EXPECT_EQ(Stored<int>("GameMode"), 0);
    EXPECT_FLOAT_EQ(Stored<float>("BGMVolume"), 1.0f);
    EXPECT_FLOAT_EQ(Stored<float>("SFXVolume"), 1.0f);
    EXPECT_EQ(Stored<int>("AIDifficulty"), 0);
    EXPECT_EQ(Stored<int>("LineRewardLimit"), 1);
    EXPECT_EQ(Stored<int>("Language"), 0);
    EXPECT_EQ(Stored<int>("CasualMode"), 0);
    EXPECT_EQ(GameSettings::Instance(), settings);
}

TEST_F(GameSettingsTest, InvalidBoardSizeBecomes8x8WithWarningAndIsRewritten) {
    // The values next to the valid range on both sides: 0 is 6x6 and 1 is 8x8.
    for (int stored : {2, -1}) {
        SCOPED_TRACE(stored);
        Prefs::SetInt("BoardSize", stored);
        Prefs::Save();
        world.Log().Clear();
        GameSettings* settings = Create();
        EXPECT_EQ(settings->GetBoardSize(), BoardSize::Size8x8);
        EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning,
                                         "[游戏设置.LoadSettings] 检测到无效的棋盘大小设置: " +
                                             std::to_string(stored) + "，重置为默认值: Size8x8"));
        EXPECT_EQ(Stored<int>("BoardSize"), 1);
        // Destroyed at once, not queued, because a component created while another one lives
        // removes itself and the next pass would test nothing.
        world.World().DestroyImmediate(settings->GetSceneObject());
    }
}

TEST_F(GameSettingsTest, StoredValuesLoadAndOnlyOneMeansCasual) {
    Prefs::SetInt("BoardSize", 0);
    Prefs::SetInt("GameMode", 1);
    Prefs::SetFloat("BGMVolume", 1.5f);
    // Any value but 1 reads as not casual, and the load writes it back as 0.
    Prefs::SetInt("CasualMode", 2);
    Prefs::Save();
    GameSettings* settings = Create();
    EXPECT_EQ(settings->GetBoardSize(), BoardSize::Size6x6);
    EXPECT_EQ(settings->GetGameMode(), GameMode::LocalVsLocal);
    EXPECT_FLOAT_EQ(settings->GetBGMVolume(), 1.5f);  // only the audio manager clamps
    EXPECT_FALSE(settings->GetCasualMode());
    EXPECT_EQ(Stored<int>("CasualMode"), 0);

    settings->SetCasualMode(true);
    EXPECT_EQ(Stored<int>("CasualMode"), 1);
}

// A value outside its range, of the wrong type or not a finite number takes the default, says so
// once naming the key, and the default is what the store holds afterwards.
TEST_F(GameSettingsTest, UnusableStoredValuesTakeTheDefaultWithOneLineNamingTheKey) {
    const float inf = std::numeric_limits<float>::infinity();
    // The expected values carry their type as well: a volume must come back as the float 1.0f, not
    // as the integer 1. BoardSize has no row because its warning, tested above, does not quote the
    // key.
    const struct {
        const char* key;
        engine::PrefValue stored;
        engine::PrefValue expected;
    } cases[] = {
        {"GameMode", 7, 0},
        {"GameMode", -1, 0},
        {"GameMode", std::string("ai"), 0},
        {"AIDifficulty", 2, 0},
        {"Language", 5, 0},
        {"LineRewardLimit", 0, 1},
        {"LineRewardLimit", 1000000, 1},
        {"BGMVolume", inf, 1.0f},
        {"SFXVolume", std::numeric_limits<float>::quiet_NaN(), 1.0f},
        {"SFXVolume", std::string("loud"), 1.0f},
        {"CasualMode", 0.5f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Leaves the row's key as the sole stored one, so the other keys are merely missing and a
        // value repaired in an earlier pass cannot hide a failure.
        Prefs::DeleteAll();
        Prefs::SetValue(c.key, c.stored);
        Prefs::Save();
        world.Log().Clear();
        GameSettings* settings = Create();
        // Counts lines of warning level or higher that hold the key in double quotes. Two such
        // lines for one bad value fail the test just as none would.
        int naming = 0;
        for (const auto& line : world.Log().Lines())
            naming += line.level >= engine::LogLevel::Warning &&
                      line.text.find(std::string("\"") + c.key + "\"") != std::string::npos;
        EXPECT_EQ(naming, 1);
        EXPECT_EQ(world.Prefs().Stored().at(c.key), c.expected);
        world.World().DestroyImmediate(settings->GetSceneObject());
    }
}

TEST_F(GameSettingsTest, EverySetSavesEvenWhenUnchanged) {
    GameSettings* settings = GameSettings::Instance();
    const int commits = world.Prefs().CommitCount();
    // Writes back the value it already has; the commit must happen all the same.
    settings->SetBoardSize(settings->GetBoardSize());
    EXPECT_EQ(world.Prefs().CommitCount(), commits + 1);
    settings->SetSFXVolume(0.25f);
    EXPECT_EQ(world.Prefs().CommitCount(), commits + 2);
    EXPECT_FLOAT_EQ(Stored<float>("SFXVolume"), 0.25f);
}

TEST_F(GameSettingsTest, ASecondComponentRemovesItselfAndLeavesTheFirst) {
    GameSettings* first = GameSettings::Instance();
    first->SetBoardSize(BoardSize::Size6x6);
    // Left pending without a save. The first component holds 6x6, so 8x8 at the end would mean
    // that the stored 1 had been loaded.
    Prefs::SetInt("BoardSize", 1);  // a second load would pick this up
    GameSettings* second = Create();
    EXPECT_TRUE(second->GetSceneObject()->IsDestroyQueued());
    // The second component is merely queued for destruction until a frame runs, so the step comes
    // before asking for the instance again.
    world.Step();
    EXPECT_EQ(GameSettings::Instance(), first);
    EXPECT_EQ(first->GetBoardSize(), BoardSize::Size6x6);
}

}  // namespace
