#include <gtest/gtest.h>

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

    GameSettings* Create() {
        return world.World().CreateObject("GameSettings")->AddComponent<GameSettings>();
    }
    template <typename T>
    T Stored(const std::string& key) {
        const auto& stored = world.Prefs().Stored();
        auto it = stored.find(key);
        EXPECT_NE(it, stored.end()) << key;
        return it == stored.end() ? T{} : std::get<T>(it->second);
    }
};

TEST_F(GameSettingsTest, FirstLaunchHoldsDefaultsAndStoresAllEightKeys) {
    GameSettings* settings = GameSettings::Instance();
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
        world.World().DestroyImmediate(settings->GetSceneObject());
    }
}

TEST_F(GameSettingsTest, StoredValuesLoadAndOnlyOneMeansCasual) {
    Prefs::SetInt("BoardSize", 0);
    Prefs::SetInt("GameMode", 7);  // not validated
    Prefs::SetFloat("BGMVolume", 1.5f);
    Prefs::SetInt("CasualMode", 2);
    Prefs::Save();
    GameSettings* settings = Create();
    EXPECT_EQ(settings->GetBoardSize(), BoardSize::Size6x6);
    EXPECT_EQ(static_cast<int>(settings->GetGameMode()), 7);
    EXPECT_FLOAT_EQ(settings->GetBGMVolume(), 1.5f);  // only the audio manager clamps
    EXPECT_FALSE(settings->GetCasualMode());
    EXPECT_EQ(Stored<int>("CasualMode"), 0);

    settings->SetCasualMode(true);
    EXPECT_EQ(Stored<int>("CasualMode"), 1);
}

TEST_F(GameSettingsTest, EverySetSavesEvenWhenUnchanged) {
    GameSettings* settings = GameSettings::Instance();
    const int commits = world.Prefs().CommitCount();
    settings->SetBoardSize(settings->GetBoardSize());
    EXPECT_EQ(world.Prefs().CommitCount(), commits + 1);
    settings->SetSFXVolume(0.25f);
    EXPECT_EQ(world.Prefs().CommitCount(), commits + 2);
    EXPECT_FLOAT_EQ(Stored<float>("SFXVolume"), 0.25f);
}

TEST_F(GameSettingsTest, ASecondComponentRemovesItselfAndLeavesTheFirst) {
    GameSettings* first = GameSettings::Instance();
    first->SetBoardSize(BoardSize::Size6x6);
    Prefs::SetInt("BoardSize", 1);  // a second load would pick this up
    GameSettings* second = Create();
    EXPECT_TRUE(second->GetSceneObject()->IsDestroyQueued());
    world.Step();
    EXPECT_EQ(GameSettings::Instance(), first);
    EXPECT_EQ(first->GetBoardSize(), BoardSize::Size6x6);
}

}  // namespace
