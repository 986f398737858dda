#include "progress/GameSettings.h"

#include <string>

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
    const BoardSize sizeBefore = boardSize;

    const int storedSize = Prefs::GetInt(KEY_BOARD_SIZE, static_cast<int>(boardSize));
    gameMode = static_cast<GameMode>(Prefs::GetInt(KEY_GAME_MODE, static_cast<int>(gameMode)));
    bgmVolume = Prefs::GetFloat(KEY_BGM_VOLUME, bgmVolume);
    sfxVolume = Prefs::GetFloat(KEY_SFX_VOLUME, sfxVolume);
    lineRewardLimit = Prefs::GetInt(KEY_LINE_REWARD_LIMIT, lineRewardLimit);
    aiDifficulty =
        static_cast<AIDifficulty>(Prefs::GetInt(KEY_AI_DIFFICULTY, static_cast<int>(aiDifficulty)));
    language = static_cast<Language>(Prefs::GetInt(KEY_LANGUAGE, static_cast<int>(language)));
    casualMode = Prefs::GetInt(KEY_CASUAL_MODE, casualMode ? 1 : 0) == 1;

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
