/*
 * Records a player's matches, derives four slowly moving characteristics from them and stores both
 * in the preferences. The constructor loads what was saved; StartNewGame opens a record,
 * RecordPlayerAction extends it, and FinalizeGame copies it into the history, runs the analysis at
 * certain history sizes and saves. The history is held twice, as records and as their JSON texts,
 * and the two lists must change together. A cache shared by the learners of the process spares
 * parsing an unchanged history. TakeOpenRecord and RestoreOpenRecord carry an unfinished match
 * across a save.
 */
#include "ai/PlayerBehaviorLearner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <utility>

#include "engine/Calendar.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace game {
namespace {

using engine::Prefs;

// std::clamp needs a real number, so a NaN has to be caught beforehand, as LoadCharacteristics
// does.
float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

// a + (b - a) * t with t limited to [0, 1].
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

using Record = PlayerBehaviorLearner::PlayerGameRecord;

// The history as last read or written, kept between the learners of one process (a learner is
// made for every match): when the stored text is unchanged, a match start takes the parsed
// records from here instead of parsing them again.
struct HistoryCache {
    // False until the first load or save fills the cache; until then the other members mean
    // nothing.
    bool valid = false;
    std::string text;
    std::vector<Record> records;
    // Parallel to records: entry i is the JSON text of record i.
    std::vector<std::string> recordTexts;
};

// Returns a reference, so assigning to the result replaces the contents for later learners too.
HistoryCache& Cache() {
    static HistoryCache cache;
    return cache;
}

struct ParsedHistory {
    std::vector<Record> newest;  // at most the cap, oldest first
    long long found = 0;         // records in the text
};

// The stored wrapper's records, parsed one at a time so that only the newest `cap` are ever
// held; none when the text is not JSON or does not have the wrapper's shape.
std::optional<ParsedHistory> ParseNewestRecords(const std::string& text, int cap) {
    // The parser reports each finished value to the callback with its depth: members of the
    // wrapper are at depth 1, the elements of its arrays at depth 2. Each record is converted when
    // its object ends and then dropped from the document.
    std::deque<Record> newest;
    long long found = 0;
    // One unreadable record rejects the whole history. The flag is needed because the exception is
    // caught inside the callback and parsing goes on.
    bool badRecord = false;
    std::string key;
    bool inRecords = false;
    const engine::Json::parser_callback_t keepNewest =
        [&](int depth, engine::Json::parse_event_t event, engine::Json& parsed) {
            using Event = engine::Json::parse_event_t;
            if (depth == 1 && event == Event::key) {
                // Remembered because the array's start event does not carry the name of the member
                // it belongs to.
                key = parsed.get<std::string>();
            } else if (depth == 1 && event == Event::array_start && key == "records") {
                // A repeated member replaces the earlier one, as it does in a whole parse.
                newest.clear();
                found = 0;
                inRecords = true;
            } else if (depth == 1 && event == Event::array_end) {
                inRecords = false;
            } else if (depth == 2 && event == Event::object_end && inRecords) {
                try {
                    Record record{};
                    parsed.get_to(record);
                    newest.push_back(std::move(record));
                    // With a cap of 50, the 51st record pushes out the first, while found still
                    // counts 51.
                    if (static_cast<int>(newest.size()) > cap) newest.pop_front();
                    ++found;
                } catch (const std::exception&) {
                    badRecord = true;
                }
                return false;  // not kept in the parsed document
            }
            return true;
        };
    // The last argument turns parse exceptions off; malformed text yields a discarded value
    // instead.
    const engine::Json rest = engine::Json::parse(text, keepNewest, false);
    if (rest.is_discarded() || badRecord) return std::nullopt;
    try {
        // The document without its records still has to be a wrapper.
        PlayerBehaviorLearner::GameHistoryWrapper shape;
        rest.get_to(shape);
        // The callback has removed the objects from this list, so anything still in it was not a
        // record.
        if (!shape.records.empty()) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return ParsedHistory{
        {std::make_move_iterator(newest.begin()), std::make_move_iterator(newest.end())}, found};
}

// The text of the wrapper of these records, as the serializer writes it.
std::string HistoryText(const std::vector<std::string>& recordTexts) {
    // Room for the 27 fixed characters and the digits of the count; each record then adds its own
    // length and a comma. It only spares reallocations, since the string would grow anyway.
    std::size_t length = 40;
    for (const std::string& record : recordTexts)
        length += record.size() + 1;
    std::string text;
    text.reserve(length);
    text += "{\"gameCount\":";
    text += std::to_string(recordTexts.size());
    text += ",\"records\":[";
    for (std::size_t i = 0; i < recordTexts.size(); ++i) {
        if (i > 0) text += ',';
        text += recordTexts[i];
    }
    text += "]}";
    return text;
}

}  // namespace

PlayerBehaviorLearner::PlayerBehaviorLearner() {
    LoadCharacteristics();
    LoadGameHistory();
}

// Without a stored value the characteristics keep their initial 0.5. Stored ones are forced back
// into [0, 1], which the analysis and the weights rely on.
void PlayerBehaviorLearner::LoadCharacteristics() {
    if (!Prefs::HasKey(PLAYER_CHARACTERISTICS_KEY)) return;
    const auto loaded =
        engine::FromJson<PlayerCharacteristics>(Prefs::GetString(PLAYER_CHARACTERISTICS_KEY));
    if (loaded) {
        currentCharacteristics = *loaded;
        bool outOfRange = false;
        for (float* value :
             {&currentCharacteristics.aggressiveness, &currentCharacteristics.positionPreference,
              &currentCharacteristics.clusteringTendency,
              &currentCharacteristics.movementTendency}) {
            // A stored 1.7 becomes 1 and NaN becomes 0.5. NaN also differs from its replacement,
            // so the comparison on the next line reports both cases.
            const float kept = std::isnan(*value) ? 0.5f : Clamp01(*value);
            outOfRange = outOfRange || kept != *value;
            *value = kept;
        }
        if (outOfRange) {
            engine::Log::Warning(std::string("[玩家行为学习] ") + PLAYER_CHARACTERISTICS_KEY +
                                 " 的值超出 [0, 1]，已限制在范围内");
        }
    } else {
        engine::Log::Warning("[玩家行为学习] 无法加载玩家特征，使用默认值");
        currentCharacteristics = defaultCharacteristics;
    }
}

void PlayerBehaviorLearner::LoadGameHistory() {
    if (!Prefs::HasKey(PLAYER_GAME_HISTORY_KEY)) return;
    std::string text = Prefs::GetString(PLAYER_GAME_HISTORY_KEY);
    HistoryCache& cache = Cache();
    // The whole text is compared, so a history changed in the preferences by other means is parsed
    // anew.
    if (cache.valid && cache.text == text) {
        gameHistory = cache.records;
        recordTexts = cache.recordTexts;
        // Numbering goes on from the number of records: after 12 loaded matches the next one is
        // 13.
        currentGameId = static_cast<int>(gameHistory.size());
        return;
    }
    auto loaded = ParseNewestRecords(text, MAX_GAME_HISTORY);
    // The unreadable text stays in the preferences until the next finished match overwrites it.
    if (!loaded) {
        engine::Log::Warning("[玩家行为学习] 无法加载游戏历史");
        gameHistory.clear();
        recordTexts.clear();
        return;
    }
    gameHistory = std::move(loaded->newest);
    recordTexts.clear();
    // The texts are written afresh from the parsed records, so HistoryText joins pieces in the
    // serializer's own form whatever the layout of the stored text.
    for (const PlayerGameRecord& record : gameHistory)
        recordTexts.push_back(engine::ToJson(record));
    currentGameId = static_cast<int>(gameHistory.size());
    if (loaded->found > MAX_GAME_HISTORY) {
        // Only the newest records are kept; the next save writes those alone.
        engine::Log::Warning(std::string("[玩家行为学习] ") + PLAYER_GAME_HISTORY_KEY + " 有 " +
                             std::to_string(loaded->found) + " 条记录，只保留最新的 " +
                             std::to_string(MAX_GAME_HISTORY) + " 条");
        // Leaves before the cache is filled: a cached text must stand for exactly the records
        // beside it, and this one holds more than were kept.
        return;
    }
    cache = {true, std::move(text), gameHistory, recordTexts};
}

void PlayerBehaviorLearner::SaveCharacteristics() {
    Prefs::SetString(PLAYER_CHARACTERISTICS_KEY, engine::ToJson(currentCharacteristics));
    Prefs::Save();
}

void PlayerBehaviorLearner::SaveGameHistory() {
    // An empty history is not written, so whatever is stored stays; removing it is left to
    // ResetPlayerData.
    if (gameHistory.empty()) return;
    // The same text as the serializer writes for the whole wrapper, from the records' own texts.
    std::string text = HistoryText(recordTexts);
    Prefs::SetString(PLAYER_GAME_HISTORY_KEY, text);
    Prefs::SetInt(PLAYER_GAME_COUNT_KEY, static_cast<int>(gameHistory.size()));
    // Has to follow SetString, because the text is moved away here. The next learner then finds
    // its stored text equal to the cached one and skips the parse.
    Cache() = {true, std::move(text), gameHistory, recordTexts};
    if (!Prefs::Save()) engine::Log::Warning("[玩家行为学习] 无法保存游戏历史");
}

// Replaces a record still open, which is lost unless FinalizeGame stored it. The two counters
// start over for each match, while positionFrequency goes on adding up over the matches of this
// learner.
void PlayerBehaviorLearner::StartNewGame(const std::string& boardSize) {
    ++currentGameId;
    PlayerGameRecord record;
    record.gameId = currentGameId;
    record.timestamp = engine::Calendar::Now().Ticks();
    record.boardSize = boardSize;
    currentGame = std::move(record);
    placementCount = 0;
    movementCount = 0;
}

void PlayerBehaviorLearner::RecordPlayerAction(const std::string& actionType, CellPos position,
                                               int boardState) {
    if (!currentGame) return;
    PlayerAction action;
    // Numbers run 1, 2, 3 without gaps, and totalMoves rises with them; RestoreOpenRecord refuses
    // a record that breaks either rule.
    action.moveNumber = static_cast<int>(currentGame->actions.size()) + 1;
    action.actionType = actionType;
    action.position = position;
    action.timestamp = engine::Calendar::Now().Ticks();
    action.boardState = boardState;
    currentGame->actions.push_back(std::move(action));
    ++currentGame->totalMoves;
    if (actionType == "Placement") {
        ++placementCount;
        ++positionFrequency[position];
    } else if (actionType == "Movement") {
        ++movementCount;
    }
}

// Does nothing without an open record. Call it once per match: the history receives a copy and the
// record stays open, so another call would append the match again.
void PlayerBehaviorLearner::FinalizeGame(bool playerWon, int playerScore, int aiScore) {
    if (!currentGame) return;
    // The record stays open until the next StartNewGame replaces it.
    currentGame->playerWon = playerWon;
    currentGame->playerScore = playerScore;
    currentGame->aiScore = aiScore;
    gameHistory.push_back(*currentGame);
    recordTexts.push_back(engine::ToJson(*currentGame));
    // Both lists lose their oldest entry together, which keeps text i belonging to record i.
    if (static_cast<int>(gameHistory.size()) > MAX_GAME_HISTORY) {
        gameHistory.erase(gameHistory.begin());
        recordTexts.erase(recordTexts.begin());
    }
    // Runs at sizes 5, 10, 15 and so on; once the history stays at its cap of 50, after each
    // match. It comes before the saves so that the new values are stored.
    if (gameHistory.size() % GAMES_BEFORE_ANALYSIS == 0) AnalyzePlayerBehavior();
    SaveCharacteristics();
    SaveGameHistory();
}

// Moves each characteristic 3 % of the way towards a target computed from the play so far, so a
// single analysis changes little. The win rate covers the last five matches, the movement ratio
// only the counters of the current one.
void PlayerBehaviorLearner::AnalyzePlayerBehavior() {
    if (gameHistory.empty()) return;
    const float r = PLAYER_BEHAVIOR_LEARNING_RATE;
    const int total = static_cast<int>(gameHistory.size());
    const int recent = std::min(GAMES_BEFORE_ANALYSIS, total);
    int wins = 0;
    for (int i = total - recent; i < total; ++i)
        wins += gameHistory[i].playerWon ? 1 : 0;
    const float winRate = static_cast<float>(wins) / static_cast<float>(recent);

    PlayerCharacteristics& c = currentCharacteristics;
    // Five wins out of five give a target of 0.9: from 0.5 the value moves by 0.4 * 0.03 to 0.512.
    // No wins at all pull it towards 0.3.
    c.aggressiveness += (Lerp(0.3f, 0.9f, winRate) - c.aggressiveness) * r;
    // Entropy is high when placements are spread evenly, so its complement grows as the player
    // returns to the same cells.
    c.positionPreference += ((1.f - CalculatePositionEntropy()) - c.positionPreference) * r;
    c.clusteringTendency += (CalculateClusteringTendency() - c.clusteringTendency) * r;
    // Nine placements and three movements give 3 / 12 = 0.25. Without a placement the neutral 0.5
    // is used, even if there were movements.
    const float movementRatio =
        placementCount > 0
            ? static_cast<float>(movementCount) / static_cast<float>(placementCount + movementCount)
            : 0.5f;
    c.movementTendency += (movementRatio - c.movementTendency) * r;
    // The targets lie in [0, 1] apart from rounding, so the clamps only trim tiny excesses.
    c.aggressiveness = Clamp01(c.aggressiveness);
    c.positionPreference = Clamp01(c.positionPreference);
    c.clusteringTendency = Clamp01(c.clusteringTendency);
    c.movementTendency = Clamp01(c.movementTendency);

    engine::Log::Debug([&] {
        return engine::Format("[玩家行为学习] 分析完成！激进性: {0:F2}, ", c.aggressiveness) +
               engine::Format("位置偏好: {0:F2}, ", c.positionPreference) +
               engine::Format("排列风格: {0:F2}, ", c.clusteringTendency) +
               engine::Format("移动倾向: {0:F2}", c.movementTendency);
    });
}

// Divides the entropy by the highest value possible for that many cells, so evenly used cells give
// 1. Counts of 3 and 1 give about 0.81 / 1 = 0.81.
float PlayerBehaviorLearner::CalculatePositionEntropy() const {
    if (positionFrequency.empty()) return 0.5f;
    double total = 0;
    for (const auto& [position, count] : positionFrequency)
        total += count;
    double entropy = 0;
    for (const auto& [position, count] : positionFrequency) {
        const double p = count / total;
        if (p > 0) entropy -= p * std::log2(p);
    }
    const double maxEntropy = std::log2(static_cast<double>(positionFrequency.size()));
    // A single cell makes the maximum log2(1) = 0; the neutral value avoids dividing by it.
    return maxEntropy > 0 ? static_cast<float>(entropy / maxEntropy) : 0.5f;
}

// Each distinct cell counts once, however often it was used. Cells (0,0), (1,1) and (4,4) lie 2, 8
// and 6 steps apart, so one pair of three is close and the result is 1/3.
float PlayerBehaviorLearner::CalculateClusteringTendency() const {
    // Two cells are needed for at least one pair, which keeps the division below from being by
    // zero.
    if (positionFrequency.size() < 2) return 0.5f;
    std::vector<CellPos> positions;
    for (const auto& [position, count] : positionFrequency)
        positions.push_back(position);
    int close = 0, pairs = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        for (std::size_t j = i + 1; j < positions.size(); ++j) {
            const int distance = std::abs(positions[i].x - positions[j].x) +
                                 std::abs(positions[i].y - positions[j].y);
            close += distance <= 2 ? 1 : 0;
            ++pairs;
        }
    }
    return static_cast<float>(close) / static_cast<float>(pairs);
}

// Each weight is a point between two bounds, chosen by one characteristic. protectionWeight has
// its bounds reversed, so it falls as threatWeight rises: an aggressiveness of 0.5 gives 1.0 and
// 1.05, a value of 1 gives 0.8 and 1.3.
std::map<std::string, float> PlayerBehaviorLearner::GetAdaptiveWeights() const {
    const PlayerCharacteristics& c = currentCharacteristics;
    return {
        {"threatWeight", Lerp(0.8f, 1.3f, c.aggressiveness)},
        {"centerControlWeight", Lerp(0.7f, 1.2f, c.positionPreference)},
        {"clusteringWeight", Lerp(0.6f, 1.4f, c.clusteringTendency)},
        {"searchDepthMultiplier", Lerp(0.8f, 1.2f, c.movementTendency)},
        {"protectionWeight", Lerp(1.2f, 0.8f, c.aggressiveness)},
    };
}

std::map<std::string, PlayerBehaviorLearner::StatisticValue> PlayerBehaviorLearner::GetStatistics()
    const {
    // The defaults fix the type held under each key, and the updates below keep it: a reader can
    // ask for int, float or a position list without checking for an empty history.
    std::map<std::string, StatisticValue> stats{{"totalGames", 0},
                                                {"winRate", 0.f},
                                                {"avgScore", 0},
                                                {"favoritePositions", std::vector<CellPos>{}}};
    if (!gameHistory.empty()) {
        const int total = static_cast<int>(gameHistory.size());
        int wins = 0, scoreSum = 0;
        for (const PlayerGameRecord& record : gameHistory) {
            wins += record.playerWon ? 1 : 0;
            scoreSum += record.playerScore;
        }
        stats["totalGames"] = total;
        stats["winRate"] = static_cast<float>(wins) / static_cast<float>(total);
        // Integer division drops the fraction: a sum of 7 over 2 matches gives 3.
        stats["avgScore"] = scoreSum / total;
    }
    // Highest counts first; equal counts in scan order.
    std::vector<std::pair<CellPos, int>> ranked(positionFrequency.begin(), positionFrequency.end());
    // The map yields cells in their own order, and only a stable sort preserves it among equal
    // counts.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<CellPos> favourites;
    for (std::size_t i = 0; i < ranked.size() && i < 5; ++i)
        favourites.push_back(ranked[i].first);
    // Placements made before any match is in the history are counted but not listed yet.
    if (!gameHistory.empty()) stats["favoritePositions"] = favourites;
    return stats;
}

// The cache needs no clearing: with the key gone, LoadGameHistory returns before looking at it,
// and later texts are compared in full.
void PlayerBehaviorLearner::ResetPlayerData() {
    currentCharacteristics = defaultCharacteristics;
    gameHistory.clear();
    recordTexts.clear();
    positionFrequency.clear();
    placementCount = 0;
    movementCount = 0;
    currentGameId = 0;
    Prefs::DeleteKey(PLAYER_CHARACTERISTICS_KEY);
    Prefs::DeleteKey(PLAYER_GAME_HISTORY_KEY);
    Prefs::DeleteKey(PLAYER_GAME_COUNT_KEY);
    Prefs::Save();
    engine::Log::Debug("[玩家行为学习] 玩家数据已重置");
}

// The cell counts and both counters are copied even when no match is open; isOpen then tells
// RestoreOpenRecord to ignore the empty game.
PlayerBehaviorLearner::OpenRecord PlayerBehaviorLearner::TakeOpenRecord() const {
    OpenRecord record;
    record.isOpen = currentGame.has_value();
    if (currentGame) record.game = *currentGame;
    for (const auto& [position, count] : positionFrequency)
        record.positionFrequency.push_back({position, count});
    record.placementCount = placementCount;
    record.movementCount = movementCount;
    return record;
}

// Checks everything against local variables first and touches the members only after the last
// check, so a refused record leaves the learner as it was.
bool PlayerBehaviorLearner::RestoreOpenRecord(const OpenRecord& record) {
    int placements = 0;
    int movements = 0;
    const auto& actions = record.game.actions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].moveNumber != static_cast<int>(i) + 1) return false;
        placements += actions[i].actionType == "Placement" ? 1 : 0;
        movements += actions[i].actionType == "Movement" ? 1 : 0;
    }
    // The counters are compared only for an open match, as a record without one carries no actions
    // to count. The cell counts are not compared with placements, because they may span several
    // matches.
    if (record.isOpen && (record.game.totalMoves != static_cast<int>(actions.size()) ||
                          placements != record.placementCount || movements != record.movementCount))
        return false;
    std::map<CellPos, int> frequency;
    // Refuses an unset cell, a count below 1 and a cell listed twice; emplace reports the last by
    // not inserting.
    for (const PositionCount& entry : record.positionFrequency) {
        if (!entry.position.IsSet() || entry.count < 1 ||
            !frequency.emplace(entry.position, entry.count).second)
            return false;
    }
    if (record.isOpen) {
        currentGame = record.game;
        // The larger number wins so that the next match is numbered above both: with 12 here and
        // 13 in the record, the next is 14.
        currentGameId = std::max(currentGameId, record.game.gameId);
    } else {
        currentGame.reset();
    }
    positionFrequency = std::move(frequency);
    placementCount = record.placementCount;
    movementCount = record.movementCount;
    return true;
}

}  // namespace game
