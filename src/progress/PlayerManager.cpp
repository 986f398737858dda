/*
 * Loads the player records from preferences, seats two of them for a match and keeps their titles
 * current. The list owns the stored records, and the main player and the seats are plain pointers
 * into it; the computer's record is owned separately, which keeps it out of every save. After a
 * match the titles are updated first, then everything is saved and shown. The title score comes
 * from the statistics manager, so the match has to be recorded there beforehand.
 */
#include "progress/PlayerManager.h"

#include <algorithm>

#include "economy/CoinManager.h"
#include "economy/CoinReasons.h"
#include "engine/CheckedPrefs.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "match/GameManager.h"
#include "progress/StatsManager.h"
#include "progress/TitleSet.h"
#include "ui/UIManager.h"

namespace game {

using engine::CheckedPrefs;
using engine::Format;
using engine::Prefs;

PlayerManager* PlayerManager::instance = nullptr;

namespace {

constexpr const char* kLogTag = "[PlayerManager]";
constexpr const char* kLowestTitle = "学徒";
constexpr const char* kComputerTitle = "电脑";
constexpr const char* kSecondPlayerName = "玩家2";
constexpr engine::Color kUnknownTitleColor{0.635f, 0.635f, 0.655f, 1};

struct TitleReward {
    const char* title;
    int coins;
};
// Matched to the title table by name, so a renamed title has to change in both places. The lowest
// title has no entry and therefore pays 0.
constexpr TitleReward kTitleRewards[] = {{"弟子", 10}, {"棋士", 20},     {"棋师", 30},
                                         {"棋王", 40}, {"四方宗师", 80}, {"六子至尊", 160}};

float DeviceWinRate() {
    const StatsManager* stats = StatsManager::Existing();
    return stats ? stats->GetWinRate() : 0.f;
}

}  // namespace

PlayerManager* PlayerManager::Instance() {
    if (instance) return instance;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    return world->CreateObject("PlayerManager")->AddComponent<PlayerManager>();
}

const std::vector<PlayerManager::TitleData>& PlayerManager::BuiltInTitles() {
    // The thresholds must rise from first to last: GetPlayerTitle walks the table backwards and
    // stops at the first one the score reaches.
    static const std::vector<TitleData> table{
        {"学徒", 0, {0.635f, 0.635f, 0.655f, 1}},  {"弟子", 5, {1, 0.584f, 0, 1}},
        {"棋士", 10, {0.204f, 0.78f, 0.349f, 1}},  {"棋师", 20, {0, 0.478f, 1, 1}},
        {"棋王", 35, {0.686f, 0.322f, 0.871f, 1}}, {"四方宗师", 60, {1, 0.8f, 0, 1}},
        {"六子至尊", 100, {1, 0.231f, 0.188f, 1}},
    };
    return table;
}

std::string PlayerManager::PlayerKey(int index) { return Format(KEY_PLAYER_PATTERN, index); }

void PlayerManager::Awake() {
    // A second manager removes its whole object and returns before loading, so it neither replaces
    // `instance` nor touches the stored records.
    if (instance && instance != this) {
        GetSceneObject()->GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    GetSceneObject()->DontDestroyOnLoad();
    // The pictures come before the records, because a newly made main player draws its avatar from
    // the size of this list.
    EnsureAvatarSpritesLoaded();
    if (titles.empty()) titles = BuiltInTitles();
    LoadPlayerData();
}

void PlayerManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the manager that stays.
    if (instance == this) instance = nullptr;
}

PlayerData* PlayerManager::FindPlayer(const std::string& playerId) const {
    for (const auto& player : allPlayers)
        if (player->playerId == playerId) return player.get();
    return nullptr;
}

PlayerData* PlayerManager::AddPlayer(PlayerData player) {
    // Each record has its own allocation, so pointers held by the seats and `mainPlayer` survive
    // when the vector grows.
    allPlayers.push_back(std::make_unique<PlayerData>(std::move(player)));
    return allPlayers.back().get();
}

int PlayerManager::RandomBuiltInAvatar() const {
    const int count = static_cast<int>(avatarSprites.size());
    // The bound stays at least 1, even when the picture list is empty.
    return avatarRng.Next(count >= 2 ? count : 1);
}

// ---- Persistence ----

void PlayerManager::LoadPlayerData() {
    // Seats are found again by id: the records they pointed to are replaced.
    const std::string blackId = blackPlayer ? blackPlayer->playerId : "";
    const std::string whiteId = whitePlayer ? whitePlayer->playerId : "";
    // This destroys the records behind the seats. Until `reseat` has run, nothing may read through
    // `blackPlayer` or `whitePlayer`; only the ids copied above are usable.
    allPlayers.clear();
    mainPlayer = nullptr;

    const CheckedPrefs::RecordCheck<PlayerData> check = [](const PlayerData& p) {
        return p.Problem();
    };
    // A damaged text is kept aside before a new main player is written over it: it holds the
    // old id (the custom avatar's file name) and the old format's counts.
    std::optional<PlayerData> stored =
        CheckedPrefs::GetRecord<PlayerData>(kLogTag, KEY_MAIN_PLAYER, check);
    // Has to come before the SaveMainPlayer below, which also writes the rewarded titles: saving
    // first would replace the stored set with the one in memory, and titles already paid for could
    // pay again.
    LoadRewardedTitles();
    if (stored) {
        mainPlayer = AddPlayer(std::move(*stored));
    } else {
        mainPlayer = AddPlayer(PlayerData());
        mainPlayer->avatarId = RandomBuiltInAvatar();
        // Stored at once so that the next start finds the same id.
        SaveMainPlayer();
    }
    // Runs after the main player is in the list, so a stored duplicate of its id is found and
    // dropped.
    LoadOtherPlayers();

    const auto reseat = [this](PlayerData*& seat, const std::string& id) {
        // The computer's record is not in `allPlayers` and was not replaced, so its seat stays
        // valid; a lookup by id would empty it.
        if (!seat || seat == computerPlayer.get()) return;
        seat = FindPlayer(id);
    };
    reseat(blackPlayer, blackId);
    reseat(whitePlayer, whiteId);
}

void PlayerManager::LoadRewardedTitles() {
    rewardedTitles = TitleSet::Parse(CheckedPrefs::GetString(kLogTag, KEY_REWARDED_TITLES), ',');
}

void PlayerManager::LoadOtherPlayers() {
    int count = CheckedPrefs::GetInt(kLogTag, KEY_PLAYER_COUNT, 0);
    if (count > MAX_STORED_PLAYERS) {
        engine::Log::Warning(Format("[PlayerManager] 玩家数量 {0} 超出上限 {1}，只读取前 {1} 个",
                                    count, MAX_STORED_PLAYERS));
        count = MAX_STORED_PLAYERS;
    }
    const CheckedPrefs::RecordCheck<PlayerData> check = [](const PlayerData& p) {
        return p.Problem();
    };
    // A negative count runs the loop zero times. An entry that yields no record is skipped and the
    // later ones are still read.
    for (int i = 0; i < count; ++i) {
        std::optional<PlayerData> player =
            CheckedPrefs::GetRecord<PlayerData>(kLogTag, PlayerKey(i), check);
        // The first occurrence of an id wins; the main player always does.
        if (player && !FindPlayer(player->playerId)) AddPlayer(std::move(*player));
    }
}

void PlayerManager::SaveMainPlayer() {
    if (mainPlayer) Prefs::SetString(KEY_MAIN_PLAYER, engine::ToJson(*mainPlayer));
    Prefs::SetString(KEY_REWARDED_TITLES, TitleSet::Join(rewardedTitles, ','));
    Prefs::Save();
}

void PlayerManager::SaveAllPlayers() {
    SaveMainPlayer();
    int index = 0;
    for (const auto& player : allPlayers) {
        // The main player has its own key. The index advances only for records written, so the
        // keys have no gaps: the main player and two others give Player_0, Player_1 and a count of
        // 2.
        if (mainPlayer && player->playerId == mainPlayer->playerId) continue;
        Prefs::SetString(PlayerKey(index++), engine::ToJson(*player));
    }
    Prefs::SetInt(KEY_PLAYER_COUNT, index);
    Prefs::Save();
}

// ---- Seats ----

void PlayerManager::SetupGamePlayers(GameMode gameMode) {
    // The seats are emptied before the computer's record is freed, since one of them may point to
    // it.
    blackPlayer = nullptr;
    whitePlayer = nullptr;
    computerPlayer.reset();
    switch (gameMode) {
        case GameMode::NetworkMatch:
            // Both seats stay empty, so the UI update below shows nobody and RecordGameResult
            // later returns at once.
            break;
        case GameMode::LocalVsLocal: {
            const std::string id = CheckedPrefs::GetString(kLogTag, KEY_LOCAL_PLAYER2_ID);
            // The remembered id brings back the same second person in each local match; a new
            // record is made only when no id is stored or no record carries it.
            PlayerData* second = id.empty() ? nullptr : FindPlayer(id);
            if (!second) {
                second = AddPlayer(PlayerData(kSecondPlayerName, RandomBuiltInAvatar()));
                // Set before SaveAllPlayers, whose Prefs::Save then covers the id together with
                // the record it names.
                Prefs::SetString(KEY_LOCAL_PLAYER2_ID, second->playerId);
                SaveAllPlayers();
            }
            blackPlayer = mainPlayer;
            whitePlayer = second;
            break;
        }
        case GameMode::LocalVsAI: {
            computerPlayer = std::make_unique<PlayerData>("AI", 0);
            computerPlayer->title = kComputerTitle;
            const GameManager* game = GameManager::Instance();
            // Without a game manager the computer takes White.
            const bool computerIsBlack = game && game->GetAIPlayer() == Player::Black;
            blackPlayer = computerIsBlack ? computerPlayer.get() : mainPlayer;
            whitePlayer = computerIsBlack ? mainPlayer : computerPlayer.get();
            break;
        }
        default:
            engine::Log::Warning(
                Format("[PlayerManager] 未处理的游戏模式: {0}", ToString(gameMode)));
            break;
    }
    UpdatePlayerUI();
}

PlayerData* PlayerManager::GetCurrentPlayer(Player player) const {
    return player == Player::Black ? blackPlayer : whitePlayer;
}

void PlayerManager::UpdateMainPlayer(const std::string& name, int avatarId) {
    if (!mainPlayer) return;
    mainPlayer->playerName = name;
    mainPlayer->avatarId = avatarId;
    SaveMainPlayer();
    UpdatePlayerUI();
}

void PlayerManager::UpdatePlayerUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // There is one rate for the device, so both sides show the same number.
    const float winRate = DeviceWinRate();
    for (Player side : {Player::Black, Player::White}) {
        const PlayerData* player = GetCurrentPlayer(side);
        if (!player) continue;
        ui->UpdatePlayerInfo(side, player->playerName, GetAvatarSprite(player->avatarId),
                             player->title, winRate);
    }
}

// ---- Titles ----

std::string PlayerManager::GetPlayerTitle(const PlayerData* player) const {
    if (!player) return kLowestTitle;
    const StatsManager* stats = StatsManager::Existing();
    const int score = stats ? stats->GetTitleScore() : 0;
    // Searches from the highest title down. With the built-in table a score of 22 misses 100, 60
    // and 35 and stops at 20, giving "棋师".
    for (auto it = titles.rbegin(); it != titles.rend(); ++it)
        if (it->requiredEffectiveWins <= score) return it->titleName;
    return kLowestTitle;
}

engine::Color PlayerManager::GetTitleColor(const std::string& title) const {
    for (const TitleData& entry : titles)
        if (entry.titleName == title) return entry.titleColor;
    return kUnknownTitleColor;
}

int PlayerManager::GetTitleRewardAmount(const std::string& title) const {
    for (const TitleReward& reward : kTitleRewards)
        if (title == reward.title) return reward.coins;
    return 0;
}

void PlayerManager::UpdatePlayerTitle(PlayerData* player) {
    if (!player) return;
    const std::string newTitle = GetPlayerTitle(player);
    if (newTitle == player->title) return;
    const std::string oldTitle = player->title;
    player->title = newTitle;
    // Losing a title and reaching it again pays nothing the second time. Only the title arrived at
    // is paid: a jump from "学徒" straight to "棋师" brings 30 coins, without the 10 and 20 of the
    // titles between.
    if (player == mainPlayer && !rewardedTitles.count(newTitle)) {
        const int coins = GetTitleRewardAmount(newTitle);
        if (coins > 0) {
            if (CoinManager* wallet = CoinManager::Instance())
                wallet->AddCoins(coins, CoinReasons::AchievementTitle);
        }
        // Titles worth 0 coins are marked too. The save right after stores the mark along with the
        // new title.
        rewardedTitles.insert(newTitle);
        SaveMainPlayer();
    }
    // Raised last, so handlers see the record with its new title and the reward already handled.
    OnTitleUpgraded.Raise(oldTitle, newTitle);
}

void PlayerManager::RecordGameResult(Player /*winner*/) {
    if (!blackPlayer || !whitePlayer) return;
    UpdatePlayerTitle(blackPlayer);
    UpdatePlayerTitle(whitePlayer);
    // One save after both titles are settled; it also covers a changed second player, which
    // UpdatePlayerTitle does not store itself.
    SaveAllPlayers();
    UpdatePlayerUI();
}

}  // namespace game
