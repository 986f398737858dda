#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Rng.h"
#include "progress/PlayerData.h"

namespace engine {
struct Sprite;
}

namespace game {

// The player records: the device's own player (the main player), the second person of a
// two-player match and a computer record made for each match against the AI. Seats two of them
// for a match, shows them on the match screen and, after every match, updates titles; reaching
// a title for the first time pays the main player coins, once per title. Titles follow the
// device's title score (wins minus losses, never below 0).
class PlayerManager : public engine::Component {
public:
    struct TitleData {
        std::string titleName;
        int requiredEffectiveWins = 0;
        engine::Color titleColor;
    };

    static constexpr const char* KEY_MAIN_PLAYER = "MainPlayer";
    static constexpr const char* KEY_REWARDED_TITLES = "RewardedTitles";
    static constexpr const char* KEY_PLAYER_COUNT = "PlayerCount";
    static constexpr const char* KEY_PLAYER_PATTERN = "Player_{0}";
    static constexpr const char* KEY_LOCAL_PLAYER2_ID = "LocalPlayer2Id";
    // More stored players than this are not read (no walk over millions of keys).
    static constexpr int MAX_STORED_PLAYERS = 1000;
    static constexpr int CUSTOM_AVATAR_ID = 999;

    // The manager; created on a new "PlayerManager" object of the current world when there is
    // none (null only without a world).
    static PlayerManager* Instance();
    // The manager if there is one; never creates it.
    static PlayerManager* Existing() { return instance; }

    // The game's titles, lowest first: the table a new manager starts with.
    static const std::vector<TitleData>& BuiltInTitles();

    // The title table (built at creation when empty).
    std::vector<TitleData> titles;
    // The built-in avatar pictures; the avatar id is the index. Loaded from the resource
    // folder "Avatars" when none are configured.
    std::vector<const engine::Sprite*> avatarSprites;

    // (old title, new title), whenever a seated player's title changes, up or down.
    engine::Event<std::string, std::string> OnTitleUpgraded;

    void LoadPlayerData();
    void SaveMainPlayer();
    void SaveAllPlayers();

    // Seats the players of a match, then shows them on the match screen.
    void SetupGamePlayers(GameMode gameMode);
    // The Black seat for Black, the White seat for any other value; null when unseated.
    PlayerData* GetCurrentPlayer(Player player) const;
    PlayerData* GetMainPlayer() const { return mainPlayer; }
    void UpdateMainPlayer(const std::string& name, int avatarId);

    std::string GetPlayerTitle(const PlayerData* player) const;
    void UpdatePlayerTitle(PlayerData* player);
    int GetTitleRewardAmount(const std::string& title) const;
    engine::Color GetTitleColor(const std::string& title) const;
    const std::vector<TitleData>& GetTitleSystem() const { return titles; }
    const std::set<std::string>& GetRewardedTitles() const { return rewardedTitles; }

    // After the statistics recorded a finished match: both seats' titles, saved and shown.
    void RecordGameResult(Player winner);
    void UpdatePlayerUI();

    void EnsureAvatarSpritesLoaded();
    // The picture of an avatar id (clamped to the built-in list); 999 is the main player's own
    // picture, else avatar 0. None when there is none.
    const engine::Sprite* GetAvatarSprite(int avatarId);
    // Replaces the built-in list (none or an empty list keep the old one, with a log line); a
    // main player whose id the new list does not hold gets 0, stored at once.
    void SetAvatarSprites(std::optional<std::vector<const engine::Sprite*>> sprites);
    // Makes the picture the main player's own avatar (id 999) once its file is written. False,
    // with nothing changed, when it could not be stored.
    bool SetCustomAvatar(const engine::Sprite* customSprite);
    // The next request for 999 asks the avatar store again.
    void ClearCustomAvatarCache();

    static std::string PlayerKey(int index);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    PlayerData* FindPlayer(const std::string& playerId) const;
    PlayerData* AddPlayer(PlayerData player);
    int RandomBuiltInAvatar() const;
    void LoadRewardedTitles();
    void LoadOtherPlayers();

    // Owns the main player and every stored other player, in the order they were entered.
    std::vector<std::unique_ptr<PlayerData>> allPlayers;
    PlayerData* mainPlayer = nullptr;
    // The computer's record of the current match; never stored.
    std::unique_ptr<PlayerData> computerPlayer;
    std::set<std::string> rewardedTitles;
    PlayerData* blackPlayer = nullptr;
    PlayerData* whitePlayer = nullptr;
    const engine::Sprite* customAvatarCache = nullptr;
    // Its own sequence: whether a player is made must not shift the match's randomness.
    mutable engine::Rng avatarRng;

    static PlayerManager* instance;
};

}  // namespace game
