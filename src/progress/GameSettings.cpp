#include "progress/GameSettings.h"

#include <string>

#include "engine/CheckedPrefs.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game {

using engine::Prefs;

GameSettings* GameSettings::instance = nullptr;

GameSettings* GameSettings::Instance() {
    if (instance) return instance;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    return world->CreateObject("GameSettings")->AddComponent<GameSettings>();
}

void GameSettings::Awake() {
    if (instance && instance != this) {
        GetSceneObject()->GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    LoadSettings();
}

void GameSettings::OnDestroy() {
    if (instance == this) instance = nullptr;
}

namespace {

constexpr const char* LOG_TAG = "[游戏设置.LoadSettings]";
// A line earns its reward once per row or column; a board row holds at most 8 stones.
constexpr int MIN_LINE_REWARD_LIMIT = 1;
constexpr int MAX_LINE_REWARD_LIMIT = 8;

void StoreInt(const char* key, int value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}

void StoreFloat(const char* key, float value) {
    Prefs::SetFloat(key, value);
    Prefs::Save();
}

const char* SizeText(BoardSize size) { return size == BoardSize::Size6x6 ? "6x6" : "8x8"; }

}  // namespace

void GameSettings::SetBoardSize(BoardSize value) {
    boardSize = value;
    StoreInt(KEY_BOARD_SIZE, static_cast<int>(value));
}

void GameSettings::SetGameMode(GameMode value) {
    gameMode = value;
    StoreInt(KEY_GAME_MODE, static_cast<int>(value));
}

void GameSettings::SetBGMVolume(float value) {
    bgmVolume = value;
    StoreFloat(KEY_BGM_VOLUME, value);
}

void GameSettings::SetSFXVolume(float value) {
    sfxVolume = value;
    StoreFloat(KEY_SFX_VOLUME, value);
}

void GameSettings::SetAIDifficulty(AIDifficulty value) {
    aiDifficulty = value;
    StoreInt(KEY_AI_DIFFICULTY, static_cast<int>(value));
}

void GameSettings::SetLineRewardLimit(int value) {
    lineRewardLimit = value;
    StoreInt(KEY_LINE_REWARD_LIMIT, value);
}

void GameSettings::SetLanguage(Language value) {
    language = value;
    StoreInt(KEY_LANGUAGE, static_cast<int>(value));
}

void GameSettings::SetCasualMode(bool value) {
    casualMode = value;
    StoreInt(KEY_CASUAL_MODE, value ? 1 : 0);
}

void GameSettings::LoadSettings() {
    // Every value written back below goes to the store in one transaction, not one per value.
    const engine::PrefsBatch batch;
    const BoardSize sizeBefore = boardSize;

    // Values outside their enumerations (or not numbers at all) take the held value, with the
    // damaged one kept aside; volumes are kept as stored when they are numbers (the audio manager
    // clamps what it applies). The board size keeps its own rule below.
    using engine::CheckedPrefs;
    const int storedSize =
        CheckedPrefs::GetInt(LOG_TAG, KEY_BOARD_SIZE, static_cast<int>(boardSize));
    gameMode = static_cast<GameMode>(CheckedPrefs::GetInt(
        LOG_TAG, KEY_GAME_MODE, static_cast<int>(gameMode), static_cast<int>(GameMode::LocalVsAI),
        static_cast<int>(GameMode::NetworkMatch)));
    bgmVolume = CheckedPrefs::GetFloat(LOG_TAG, KEY_BGM_VOLUME, bgmVolume);
    sfxVolume = CheckedPrefs::GetFloat(LOG_TAG, KEY_SFX_VOLUME, sfxVolume);
    lineRewardLimit = CheckedPrefs::GetInt(LOG_TAG, KEY_LINE_REWARD_LIMIT, lineRewardLimit,
                                           MIN_LINE_REWARD_LIMIT, MAX_LINE_REWARD_LIMIT);
    aiDifficulty = static_cast<AIDifficulty>(CheckedPrefs::GetInt(
        LOG_TAG, KEY_AI_DIFFICULTY, static_cast<int>(aiDifficulty),
        static_cast<int>(AIDifficulty::Easy), static_cast<int>(AIDifficulty::Hard)));
    language = static_cast<Language>(CheckedPrefs::GetInt(
        LOG_TAG, KEY_LANGUAGE, static_cast<int>(language),
        static_cast<int>(Language::SimplifiedChinese), static_cast<int>(Language::English)));
    casualMode = CheckedPrefs::GetInt(LOG_TAG, KEY_CASUAL_MODE, casualMode ? 1 : 0, 0, 1) == 1;

    // Only 0 and 1 name a board size; anything else (negative values included) is reset.
    if (static_cast<unsigned int>(storedSize) > 1u) {
        engine::Log::Warning(
            "[游戏设置.LoadSettings] 检测到无效的棋盘大小设置: " + std::to_string(storedSize) +
            "，重置为默认值: " + ToString(BoardSize::Size8x8));
        boardSize = BoardSize::Size8x8;
    } else {
        boardSize = static_cast<BoardSize>(storedSize);
    }

    // Writing everything back creates the keys on first launch and replaces invalid values.
    SetBoardSize(boardSize);
    SetGameMode(gameMode);
    SetBGMVolume(bgmVolume);
    SetSFXVolume(sfxVolume);
    SetLineRewardLimit(lineRewardLimit);
    SetAIDifficulty(aiDifficulty);
    SetLanguage(language);
    SetCasualMode(casualMode);

    if (boardSize != sizeBefore) {
        engine::ProjectLogger::Info(std::string("[游戏设置.LoadSettings] 棋盘大小从 ") +
                                    SizeText(sizeBefore) + " 变为 " + SizeText(boardSize));
    }
    engine::ProjectLogger::Info(
        std::string("[游戏设置.LoadSettings] 已加载: 棋盘=") + SizeText(boardSize) +
        ", AI难度=" + ToString(aiDifficulty) + ", 六连奖励上限=" + std::to_string(lineRewardLimit) +
        ", 模式=" + ToString(gameMode) + ", 音乐音量=" + std::to_string(bgmVolume) +
        ", 音效音量=" + std::to_string(sfxVolume) + ", 语言=" + ToString(language));
    Prefs::Save();
}

}  // namespace game
