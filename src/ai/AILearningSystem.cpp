/*
 * Keeps a record of the AI's games and tunes its evaluation weights from them. Construction loads
 * weights and recent history from the preferences. A game then runs from StartNewGame or
 * RestoreCurrentGame through RecordAIMove to EndGame, which files the record, saves, and starts
 * learning at regular history sizes. Learning compares the average placement score of won and lost
 * games and scales two weights. Moves and results reported while no game is open are ignored.
 */
#include "ai/AILearningSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Calendar.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace game {
namespace {

using engine::Prefs;

// Far above anything learning reaches from the defaults, and far enough below the float range
// that adjusting never overflows.
constexpr float MAX_STORED_WEIGHT = 1.0e9f;

// The weights with their key suffixes, in field order.
template <typename Weights>
auto WeightFields(Weights& w) {
    // Loading, saving and validation share this table, so a weight added here is covered by the
    // three of them. The names become part of the stored keys, so renaming one orphans its saved
    // value. The pointers refer into the set passed in and must not outlive it.
    return std::to_array<std::pair<const char*, decltype(&w.squareScore)>>(
        {{"squareScore", &w.squareScore},
         {"lineScore", &w.lineScore},
         {"clusteringWeight", &w.clusteringWeight},
         {"threatScore", &w.threatScore},
         {"protectionWeight", &w.protectionWeight},
         {"centerControlWeight", &w.centerControlWeight}});
}

std::string WeightKey(const char* name) {
    return std::string(AILearningSystem::WEIGHTS_SAVE_KEY) + name;
}

std::string HistoryKey(int index) {
    return std::string(AILearningSystem::GAME_HISTORY_KEY) + std::to_string(index);
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Reads a missing statistic as 0 without inserting it.
float Get(const std::map<std::string, float>& stats, const std::string& key) {
    const auto it = stats.find(key);
    return it == stats.end() ? 0.f : it->second;
}

}  // namespace

void AILearningSystem::WeightSet::Validate() {
    for (auto& [name, weight] : WeightFields(*this)) {
        // Repeated scaling could shrink a weight towards zero, where multiplying would barely move
        // it again; 0.4 is raised to 1.
        if (*weight < 1.f) *weight = 1.f;
    }
}

AILearningSystem::AILearningSystem() {
    LoadWeights();
    LoadGameHistory();
}

void AILearningSystem::LoadWeights() {
    // The squareScore key stands for the whole set. On first use the defaults are saved, so the
    // next start finds it.
    if (Prefs::HasKey(WeightKey("squareScore"))) {
        const auto defaults = WeightFields(defaultWeights);
        const auto fields = WeightFields(currentWeights);
        for (std::size_t i = 0; i < fields.size(); ++i)
            *fields[i].second = LoadWeight(fields[i].first, *defaults[i].second);
        engine::Log::Debug("[AI Learning] 已加载保存的权重");
    } else {
        engine::Log::Debug("[AI Learning] 首次使用，使用默认权重");
        SaveWeights();
    }
}

float AILearningSystem::LoadWeight(const char* name, float defaultValue) {
    const std::string key = WeightKey(name);
    if (!Prefs::HasKey(key)) return 0.f;
    // A key of another type reads as NaN here, like a stored NaN or infinity.
    const float stored = Prefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (!std::isfinite(stored)) {
        engine::Log::Warning("[AI Learning] " + key + " 不是有效的数值，使用默认值 " +
                             engine::Format("{0:F0}", defaultValue));
        return defaultValue;
    }
    if (std::abs(stored) > MAX_STORED_WEIGHT) {
        engine::Log::Warning("[AI Learning] " + key + " 超出范围，已限制为 " +
                             engine::Format("{0:F0}", MAX_STORED_WEIGHT));
        // The sign survives the limit: a stored -2e9 becomes -1e9.
        return std::copysign(MAX_STORED_WEIGHT, stored);
    }
    return stored;
}

void AILearningSystem::SaveWeights() {
    for (auto& [name, weight] : WeightFields(currentWeights))
        Prefs::SetFloat(WeightKey(name), *weight);
    // One save after the loop covers the whole set of weights.
    Prefs::Save();
}

void AILearningSystem::LoadGameHistory() {
    int count = Prefs::GetInt(GAME_COUNT_KEY, 0);
    if (count < 0) {
        engine::Log::Warning(std::string("[AI Learning] ") + GAME_COUNT_KEY + " 为负数 (" +
                             std::to_string(count) + ")，按 0 读取");
        count = 0;
    }
    // Only the newest records are read: with a window of 3 and a count of 5, these are keys 2, 3
    // and 4. They enter the history from position 0, and later saves number them by that position.
    for (int i = std::max(0, count - SAVED_HISTORY_WINDOW); i < count; ++i) {
        const std::string key = HistoryKey(i);
        if (!Prefs::HasKey(key)) continue;
        // An unreadable record is skipped like a missing one instead of failing the start-up.
        auto record = engine::FromJson<GameRecord>(Prefs::GetString(key));
        if (!record) {
            engine::Log::Warning("[AI Learning] 无法读取游戏记录 " + key);
            continue;
        }
        gameHistory.push_back(std::move(*record));
    }
}

void AILearningSystem::SaveGameHistory() {
    const int count = static_cast<int>(gameHistory.size());
    const int first = std::max(0, count - SAVED_HISTORY_WINDOW);
    Prefs::SetInt(GAME_COUNT_KEY, count);
    // storedTexts runs parallel to gameHistory and keeps each record's JSON, so a save need not
    // serialize the whole window again. An empty entry means no text has been made or it was
    // released.
    storedTexts.resize(gameHistory.size());
    // Walks back from the window's edge and stops at the first empty entry, because those before
    // it were released earlier or never filled. A save therefore does not scan the whole history.
    for (int i = first - 1; i >= 0 && !storedTexts[i].empty(); --i)
        std::string().swap(storedTexts[i]);  // left the window
    std::string key = GAME_HISTORY_KEY;
    const std::size_t prefix = key.size();
    for (int i = first; i < count; ++i) {
        std::string& text = storedTexts[i];
        if (text.empty()) text = engine::ToJson(gameHistory[i]);
        // Cut back to the prefix, so one buffer serves each key in turn.
        key.resize(prefix);
        key += std::to_string(i);
        // What the store holds already is not written again.
        if (!Prefs::HoldsString(key, text)) Prefs::SetString(key, text);
    }
    Prefs::Save();
}

// An unfinished game is replaced here and does not reach the history.
void AILearningSystem::StartNewGame(const std::string& boardSize, const std::string& difficulty) {
    GameRecord record;
    record.gameId = currentGameId++;
    record.timestamp = engine::Calendar::Now().Ticks();
    record.boardSize = boardSize;
    record.difficulty = difficulty;
    currentGame = std::move(record);
}

bool AILearningSystem::RestoreCurrentGame(const GameRecord& record) {
    for (std::size_t i = 0; i < record.aiMoves.size(); ++i) {
        // Moves must be numbered 0, 1, 2 and so on, as RecordAIMove numbers them. A list numbered
        // 0, 2 is refused, and the current game is left as it was.
        if (record.aiMoves[i].moveNumber != static_cast<int>(i)) return false;
    }
    currentGame = record;
    // Restoring game 7 makes the next id at least 8, so a new game does not reuse it.
    currentGameId = std::max(currentGameId, record.gameId + 1);
    return true;
}

void AILearningSystem::RecordAIMove(const std::string& moveType, int evaluationScore) {
    if (!currentGame) return;
    MoveRecord move;
    // The list's size before the push is the move's number, so the first move is 0.
    move.moveNumber = static_cast<int>(currentGame->aiMoves.size());
    move.moveType = moveType;
    move.evaluationScore = evaluationScore;
    currentGame->aiMoves.push_back(std::move(move));
}

void AILearningSystem::EndGame(bool aiWon, int aiScore, int playerScore) {
    if (!currentGame) return;
    currentGame->aiWon = aiWon;
    currentGame->aiScore = aiScore;
    currentGame->playerScore = playerScore;
    currentGame->totalMoves = static_cast<int>(currentGame->aiMoves.size());
    gameHistory.push_back(std::move(*currentGame));
    // Moving out of the optional leaves it engaged, so without the reset a second EndGame would
    // file a hollow record.
    currentGame.reset();
    SaveGameHistory();
    // Comes after the push and the save, so the game just finished is part of what is learned from
    // and is stored beforehand.
    if (gameHistory.size() % GAMES_BETWEEN_LEARNING == 0) LearnFromRecentGames();
}

void AILearningSystem::LearnFromRecentGames() {
    const int count = static_cast<int>(gameHistory.size());
    const int recent = std::min(GAMES_BETWEEN_LEARNING, count);
    std::vector<MoveRecord> winMoves, lossMoves;
    int wins = 0, losses = 0;
    for (int i = count - recent; i < count; ++i) {
        const GameRecord& record = gameHistory[i];
        // Moves are pooled by result, so a long game weighs more in the average than a short one.
        // A game without aiWon, whatever the reason, goes to the loss side.
        auto& moves = record.aiWon ? winMoves : lossMoves;
        moves.insert(moves.end(), record.aiMoves.begin(), record.aiMoves.end());
        ++(record.aiWon ? wins : losses);
    }
    AdjustWeights(AnalyzeMoves(winMoves), AnalyzeMoves(lossMoves));
    SaveWeights();
    engine::Log::Debug([&] {
        return engine::Format("[AI Learning] 学习完成！最近 {0} 盘游戏：", count) +
               engine::Format("胜 {0} 盘，负 {1} 盘。权重已更新。", wins, losses);
    });
}

std::map<std::string, float> AILearningSystem::AnalyzeMoves(const std::vector<MoveRecord>& moves) {
    static const char* const KINDS[] = {"placement", "movement", "removal"};
    std::map<std::string, float> stats;
    // The zeros give callers a full set of keys even for an empty move list. They also define the
    // accepted kinds: a move whose lowered type has no count entry is skipped below.
    for (const char* kind : KINDS) {
        stats[std::string(kind) + "_count"] = 0.f;
        stats[std::string(kind) + "_avg_eval"] = 0.f;
    }
    for (const MoveRecord& move : moves) {
        const std::string kind = Lower(move.moveType);
        const auto count = stats.find(kind + "_count");
        if (count == stats.end()) continue;
        count->second += 1.f;
        // This holds a sum until the last loop divides it: placements scoring 40 and 60 add up to
        // 100 and end as an average of 50. Kinds without moves are not divided and stay 0.
        stats[kind + "_avg_eval"] += static_cast<float>(move.evaluationScore);
    }
    for (const char* kind : KINDS) {
        const float count = stats[std::string(kind) + "_count"];
        if (count > 0.f) stats[std::string(kind) + "_avg_eval"] /= count;
    }
    return stats;
}

void AILearningSystem::AdjustWeights(const std::map<std::string, float>& winStats,
                                     const std::map<std::string, float>& lossStats) {
    const float w = Get(winStats, "placement_avg_eval");
    const float l = Get(lossStats, "placement_avg_eval");
    // Only placement averages steer the weights. Equal averages change nothing, and neither does a
    // winning average that is higher but not positive.
    if (w > 0.f && w > l) {
        // The 1 added to the losing average avoids dividing by zero when there were no lost
        // placements. With averages of 50 and 24 the ratio is 50 / 25 = 2, so the factor is 1 plus
        // twice the learning rate, before clamping.
        const float factor = std::clamp(w / (l + 1.f) * LEARNING_RATE + 1.f, MIN_WEIGHT_ADJUSTMENT,
                                        MAX_WEIGHT_ADJUSTMENT);
        currentWeights.squareScore *= factor;
        currentWeights.clusteringWeight *= factor;
    } else if (w < l) {
        // A stronger losing average trims this weight by 2 percent, from 100 to 98, and leaves
        // clusteringWeight alone.
        currentWeights.squareScore *= 0.98f;
    }
    // Runs before the weights are saved, so a squareScore of 1 trimmed to 0.98 goes back to 1.
    currentWeights.Validate();
    engine::Log::Debug([&] {
        return "[AI Learning] 权重调整：" +
               engine::Format("squareScore={0:F0}, ", currentWeights.squareScore) +
               engine::Format("clusteringWeight={0:F1}", currentWeights.clusteringWeight);
    });
}

std::string AILearningSystem::GetLearningReport() const {
    // Returning here also keeps the win rate below from dividing by zero.
    if (gameHistory.empty()) return "暂无游戏记录";
    const int total = static_cast<int>(gameHistory.size());
    const int wins = static_cast<int>(std::count_if(gameHistory.begin(), gameHistory.end(),
                                                    [](const GameRecord& r) { return r.aiWon; }));
    // Covers the games held in memory, which are those loaded at start plus those finished since;
    // 3 wins in 8 give 37.5.
    const float winRate = static_cast<float>(wins) / static_cast<float>(total) * 100.f;
    return std::string("AI 学习报告：\n") + engine::Format("  总游戏数：{0}\n", total) +
           engine::Format("  胜利场数：{0}\n", wins) +
           engine::Format("  胜率：{0:F1}%\n", winRate) + "  当前权重：\n" +
           engine::Format("    - squareScore: {0:F0}\n", currentWeights.squareScore) +
           engine::Format("    - clusteringWeight: {0:F1}\n", currentWeights.clusteringWeight) +
           engine::Format("    - threatScore: {0:F0}", currentWeights.threatScore);
}

void AILearningSystem::ResetWeights() {
    currentWeights = defaultWeights;
    // Saved at once, or the learned weights would return at the next start. The game history is
    // kept.
    SaveWeights();
    engine::Log::Debug("[AI Learning] 权重已重置为默认值");
}

}  // namespace game
