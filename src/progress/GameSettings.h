#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"

namespace game {

// The player's choices that shape a match and the sound. Every value is read from the
// preference store at creation and written back (and saved) whenever it is set.
class GameSettings : public engine::Component {
public:
    static constexpr const char* KEY_BOARD_SIZE = "BoardSize";
    static constexpr const char* KEY_GAME_MODE = "GameMode";
    static constexpr const char* KEY_BGM_VOLUME = "BGMVolume";
    static constexpr const char* KEY_SFX_VOLUME = "SFXVolume";
    static constexpr const char* KEY_AI_DIFFICULTY = "AIDifficulty";
    static constexpr const char* KEY_LINE_REWARD_LIMIT = "LineRewardLimit";
    static constexpr const char* KEY_LANGUAGE = "Language";
    static constexpr const char* KEY_CASUAL_MODE = "CasualMode";

    // The current instance; created on a new "GameSettings" object of the current world when
    // there is none (null only without a world).
    static GameSettings* Instance();

    BoardSize GetBoardSize() const { return boardSize; }
    void SetBoardSize(BoardSize value);
    GameMode GetGameMode() const { return gameMode; }
    void SetGameMode(GameMode value);
    float GetBGMVolume() const { return bgmVolume; }
    void SetBGMVolume(float value);
    float GetSFXVolume() const { return sfxVolume; }
    void SetSFXVolume(float value);
    AIDifficulty GetAIDifficulty() const { return aiDifficulty; }
    void SetAIDifficulty(AIDifficulty value);
    int GetLineRewardLimit() const { return lineRewardLimit; }
    void SetLineRewardLimit(int value);
    Language GetLanguage() const { return language; }
    void SetLanguage(Language value);
    bool GetCasualMode() const { return casualMode; }
    void SetCasualMode(bool value);

    // Re-reads every value from the store, then writes them all back. Runs at creation.
    void LoadSettings();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    BoardSize boardSize = BoardSize::Size8x8;
    GameMode gameMode = GameMode::LocalVsAI;
    float bgmVolume = 1.0f;
    float sfxVolume = 1.0f;
    AIDifficulty aiDifficulty = AIDifficulty::Easy;
    int lineRewardLimit = 1;
    Language language = Language::SimplifiedChinese;
    bool casualMode = false;

    static GameSettings* instance;
};

}  // namespace game
