/*
 * Records finished matches, keeps a bounded history beside the lifetime totals and stores both in
 * preferences. A match enters the totals, then the history, then storage, and listeners hear of it
 * last. The history is held twice, as records and as their JSON text at the same indexes, so a
 * save does not serialize old records again; a change to one vector must be made to the other.
 * Loading rebuilds both, or imports the old player format when no statistics are stored.
 */
#include "progress/StatsManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <variant>

#include "engine/CheckedPrefs.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "progress/PlayerManager.h"

namespace game {

using engine::CheckedPrefs;
using engine::Format;
using engine::Prefs;

StatsManager* StatsManager::instance = nullptr;

namespace {

constexpr const char* kLoadFailure = "[StatsManager] 加载数据失败:";
// Every key ClearAllData deletes: the whole in-memory capacity.
constexpr int kClearedRecordKeys = StatsManager::MAX_HISTORY_COUNT;

}  // namespace

StatsManager* StatsManager::Instance() {
    if (instance) return instance;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    return world->CreateObject("StatsManager")->AddComponent<StatsManager>();
}

void StatsManager::Awake() {
    // A duplicate returns before LoadStats, so a second manager never migrates or saves anything.
    if (instance && instance != this) {
        GetSceneObject()->GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    GetSceneObject()->DontDestroyOnLoad();
    LoadStats();
}

void StatsManager::OnDestroy() {
    // A duplicate's destruction leaves the surviving manager registered.
    if (instance == this) instance = nullptr;
}

std::string StatsManager::RecordKey(int index) { return Format(RECORD_KEY_PATTERN, index); }

void StatsManager::RecordGame(bool isPlayerWin, Player winner, GameMode gameMode, float duration,
                              int playerRewards, int opponentRewards, int playerPiecesRemoved,
                              int opponentPiecesRemoved, const std::string& opponentName,
                              std::optional<AIDifficulty> aiDifficulty) {
    stats.RecordGame(isPlayerWin, gameMode, duration, playerRewards, playerPiecesRemoved);
    int avatarId = 0;
    // Asks only for a manager that already exists; without one, or without a main player, the
    // record carries avatar 0.
    if (const PlayerManager* players = PlayerManager::Existing()) {
        if (const PlayerData* main = players->GetMainPlayer()) avatarId = main->avatarId;
    }
    Append(GameRecord::Create(isPlayerWin, winner, gameMode, duration, playerRewards,
                              opponentRewards, playerPiecesRemoved, opponentPiecesRemoved,
                              opponentName, avatarId, aiDifficulty));
    // One record is added per call, so one is dropped, the oldest. Both vectors lose the same
    // index to stay aligned.
    if (static_cast<int>(history.size()) > MAX_HISTORY_COUNT) {
        history.erase(history.begin());
        historyJson.erase(historyJson.begin());
    }
    // Saved before the events, so a handler that saves or records again starts from a finished
    // state.
    SaveStats();
    // A copy: a handler may record again and move the history.
    const GameRecord recorded = history.back();
    OnStatsChanged.Raise();
    // The pointer is to a local copy and is valid only during the call; a handler that needs the
    // record later has to copy it.
    OnGameRecorded.Raise(&recorded);
}

void StatsManager::Append(GameRecord record) {
    // Serialized first, because the move on the next line leaves `record` without its contents.
    historyJson.push_back(engine::ToJson(record));
    history.push_back(std::move(record));
}

void StatsManager::ForgetHistory() {
    history.clear();
    historyJson.clear();
}

int StatsManager::GetWorstLoseStreak() const {
    // Turns the negative streak into a length: -4 gives 4. INT_MIN has no positive int counterpart
    // and std::abs on it is undefined, so INT_MAX is returned for it.
    return stats.worstLoseStreak == INT_MIN ? INT_MAX : std::abs(stats.worstLoseStreak);
}

std::vector<GameRecord> StatsManager::GetRecentGames(int count) const {
    const auto size = static_cast<int>(history.size());
    // Keeps the iterator arithmetic inside the history: with 3 records, a request for 10 returns 3
    // and one for -1 returns none. The result runs from oldest to newest.
    const int taken = std::clamp(count, 0, size);
    return {history.end() - taken, history.end()};
}

std::optional<GameRecord> StatsManager::GetLastGame() const {
    if (history.empty()) return std::nullopt;
    return history.back();
}

std::vector<GameRecord> StatsManager::GetGamesByMode(GameMode mode) const {
    std::vector<GameRecord> found;
    // Copies in history order, so the matches found also run from oldest to newest.
    std::copy_if(history.begin(), history.end(), std::back_inserter(found),
                 [mode](const GameRecord& r) { return r.gameMode == mode; });
    return found;
}

std::vector<GameRecord> StatsManager::GetGamesByResult(bool isWin) const {
    std::vector<GameRecord> found;
    std::copy_if(history.begin(), history.end(), std::back_inserter(found),
                 [isWin](const GameRecord& r) { return r.isWin == isWin; });
    return found;
}

std::string StatsManager::GetStatsReport() const {
    // The current streak is printed with its sign, so three losses in a row show as -3, while the
    // worst losing streak goes through its getter and shows as a positive length.
    return "=== 统计报告 ===\n" + Format("总场次: {0}\n", stats.totalGames) +
           Format("战绩: {0}胜 {1}负\n", stats.wins, stats.losses) +
           Format("胜率: {0:P1}\n", stats.WinRate()) +
           Format("称谓积分: {0}\n", stats.TitleScore()) +
           Format("当前连胜: {0}\n", stats.currentStreak) +
           Format("最长连胜: {0}\n", stats.bestWinStreak) +
           Format("最长连败: {0}\n", GetWorstLoseStreak()) +
           Format("对AI: {0}胜 {1}负 ({2:P1})\n", stats.winsVsAI, stats.lossesVsAI,
                  stats.WinRateVsAI()) +
           Format("本地: {0}胜 {1}负 ({2:P1})\n", stats.winsVsLocal, stats.lossesVsLocal,
                  stats.WinRateVsLocal()) +
           Format("平均时长: {0:F1}秒\n", stats.AverageGameDuration()) +
           Format("历史记录: {0}条", static_cast<int>(history.size()));
}

void StatsManager::SaveStats() {
    Prefs::SetString(STATS_KEY, engine::ToJson(stats));
    const int stored = std::min(static_cast<int>(history.size()), MAX_STORED_HISTORY);
    Prefs::SetInt(HISTORY_COUNT_KEY, stored);
    // Only the newest records are stored, renumbered from key 0. With 5 in memory and a limit of
    // 3, `first` is 2 and records 2, 3 and 4 go to keys 0, 1 and 2. Once the window slides, every
    // key holds a different record, so all are rewritten.
    const std::size_t first = history.size() - static_cast<std::size_t>(stored);
    for (int i = 0; i < stored; ++i)
        Prefs::SetString(RecordKey(i), historyJson[first + i]);
    // A refused save is only logged; the totals and history in memory stay as they are.
    if (!Prefs::Save()) {
        engine::Log::Error("[StatsManager] 保存数据失败: 存储拒绝了本次保存");
        return;
    }
    engine::ProjectLogger::Info(
        Format("[StatsManager] 数据已保存: {0}胜 {1}负", stats.wins, stats.losses));
}

// The stored count, clamped to what a save can write; a count of the wrong kind (kept aside)
// is replaced by the number of records found in a row.
int StatsManager::ReadHistoryCount() const {
    // Read as a raw value because a count of another type has to be told apart from an absent one:
    // absent means 0, a wrong type leads to counting the keys.
    const std::optional<engine::PrefValue> raw = Prefs::GetValue(HISTORY_COUNT_KEY);
    if (!raw) return 0;
    if (!std::holds_alternative<int>(*raw)) {
        engine::DamagedValueBackup::Keep(kLoadFailure, HISTORY_COUNT_KEY, "不是整数");
        int found = 0;
        // Stops at the first missing key: with keys 0, 1 and 2 present and 3 absent, the count is
        // 3.
        while (found < MAX_STORED_HISTORY && Prefs::HasKey(RecordKey(found)))
            ++found;
        return found;
    }
    const int count = std::get<int>(*raw);
    if (count < 0 || count > MAX_STORED_HISTORY) {
        engine::Log::Warning(Format("[StatsManager] 历史记录数量 {0} 超出范围 0..{1}，已截取",
                                    count, MAX_STORED_HISTORY));
        return std::clamp(count, 0, MAX_STORED_HISTORY);
    }
    return count;
}

void StatsManager::LoadStats() {
    // Loading starts from nothing, since Append would otherwise add the stored records behind
    // those already in memory.
    stats = GameStats{};
    ForgetHistory();
    // The absence of this key alone selects the import. A successful import ends in SaveStats,
    // which writes the key, so later loads take the normal path.
    if (!Prefs::HasKey(STATS_KEY)) {
        MigrateFromLegacyData();
        return;
    }
    const CheckedPrefs::RecordCheck<GameStats> statsCheck = [](const GameStats& s) {
        return s.Problem();
    };
    // Unusable totals become zeros, but the history below is still read.
    stats = CheckedPrefs::GetRecord<GameStats>(kLoadFailure, STATS_KEY, statsCheck)
                .value_or(GameStats{});

    const CheckedPrefs::RecordCheck<GameRecord> recordCheck = [](const GameRecord& r) {
        return r.Problem();
    };
    const int count = ReadHistoryCount();
    for (int i = 0; i < count; ++i) {
        // A record that cannot be used is skipped and the rest move up, so indexes in memory may
        // differ from the key numbers until the next save.
        if (auto record =
                CheckedPrefs::GetRecord<GameRecord>(kLoadFailure, RecordKey(i), recordCheck))
            Append(std::move(*record));
    }
    engine::ProjectLogger::Info(Format("[StatsManager] 数据已加载: {0}胜 {1}负, 历史记录: {2}条",
                                       stats.wins, stats.losses, static_cast<int>(history.size())));
}

void StatsManager::MigrateFromLegacyData() {
    // The old format lives in the player registry's key, which owns it (and keeps a damaged
    // text aside): here it is only read.
    const std::optional<engine::PrefValue> raw = Prefs::GetValue(LEGACY_PLAYER_KEY);
    const std::string* text = raw ? std::get_if<std::string>(&*raw) : nullptr;
    // A missing or empty value means there is nothing to import and passes silently; a value that
    // is not text goes on to the warning below.
    if (!raw || (text && text->empty())) return;
    std::string problem = text ? "" : "不是文本";
    std::optional<LegacyPlayerData> legacy;
    if (text) {
        legacy = CheckedPrefs::ParseRecord<LegacyPlayerData>(
            *text, problem, [](const LegacyPlayerData& d) -> std::string {
                return d.wins < 0 || d.losses < 0 ? "计数为负" : "";
            });
    }
    if (!legacy) {
        engine::Log::Warning("[StatsManager] 数据迁移失败: " + problem);
        return;
    }
    // The old format has no streaks, durations or per-mode counts, so those keep the defaults
    // LoadStats has just set.
    stats.ImportFromLegacyData(legacy->wins, legacy->losses);
    SaveStats();
}

void StatsManager::ResetStats() {
    stats = GameStats{};
    ForgetHistory();
    // Writes zeros instead of deleting the key, so the next load does not import the old format
    // again.
    SaveStats();
    OnStatsChanged.Raise();
}

void StatsManager::ClearHistory() {
    ForgetHistory();
    SaveStats();
    // Null tells listeners that the history was emptied, not that a match was added. The lifetime
    // totals are unchanged, so OnStatsChanged is not raised.
    OnGameRecorded.Raise(nullptr);
}

void StatsManager::ClearAllData() {
    stats = GameStats{};
    ForgetHistory();
    Prefs::DeleteKey(STATS_KEY);
    Prefs::DeleteKey(HISTORY_KEY);
    Prefs::DeleteKey(HISTORY_COUNT_KEY);
    for (int i = 0; i < kClearedRecordKeys; ++i)
        Prefs::DeleteKey(RecordKey(i));
    // Saves the deletions directly; SaveStats would write the statistics and count keys back.
    Prefs::Save();
    OnStatsChanged.Raise();
}

}  // namespace game
