// The resume record's store: what sets a record aside, what deletes it, and a continued match
// that records its result and learning once, covering the whole match.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneHarness.h"
#include "ai/AILearningSystem.h"
#include "ai/HardAIStrategyWithMinimax.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Rng.h"
#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "match/ResumeRecord.h"
#include "match/ResumeRecordStore.h"
#include "support/MatchHarness.h"
#include "ui/ResumePrompt.h"

using namespace game;
using engine::Json;
using engine::Prefs;

namespace {

// A two-player 6x6 match in the middle of marking: Black's line owes two more marks.
struct ResumeFixture : ::testing::Test {
    MatchHarness h;
    // Null until SetUp has created the component in the harness's world.
    ResumePrompt* prompt = nullptr;

    void SetUp() override {
        // Set before the match starts, so that the match is recorded from its beginning.
        h.Game().recordUnfinishedMatch = true;
        prompt = h.World().World().CreateObject("prompt")->AddComponent<ResumePrompt>();
        h.PressStart();
        h.LoadBoard({"BBBBB.", "WW....", "W.....", "......", "......", "......"});
        // Fills the sixth cell of Black's row. The second tap then marks the white stone at row 1,
        // column 0, the first of three marks, and the step gives the game the chance to write its
        // record.
        EXPECT_TRUE(h.Tap(0, 5));
        EXPECT_TRUE(h.Tap(1, 0));
        h.Step();
    }
    std::string Stored() const { return Prefs::GetString(ResumeRecordStore::KEY); }
};

TEST_F(ResumeFixture, EachPointOfRestWritesTheRecordWhole) {
    const auto record = engine::FromJson<ResumeRecord>(Stored());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->state, GameState::Marking);
    EXPECT_EQ(record->allMarkedPieces, (std::vector<CellPos>{{1, 0}}));
    // Comparing digests of the stored and the live record covers more than the two members checked
    // above.
    EXPECT_EQ(ResumeRecordStore::Digest(*record),
              ResumeRecordStore::Digest(h.Game().TakeResumeRecord()));
    // Nothing happens, nothing is written.
    const int saves = h.Game().GetResumeSaveCount();
    h.Advance(0.5);
    EXPECT_EQ(h.Game().GetResumeSaveCount(), saves);
    ASSERT_TRUE(h.Tap(2, 0));
    h.Step();
    EXPECT_EQ(h.Game().GetResumeSaveCount(), saves + 1);
    // In a window the move is written as soon as its frame is on screen, once.
    const std::string beforeTap = Stored();
    // The third and last mark owed, after (1,0) and (2,0).
    ASSERT_TRUE(h.Tap(1, 1));
    // Raised by hand in place of a step, so the write can be traced to the shown frame. The step
    // after it must not save the same move again.
    h.World().World().FrameShown().Raise();
    EXPECT_EQ(h.Game().GetResumeSaveCount(), saves + 2);
    EXPECT_NE(Stored(), beforeTap);
    h.Step();
    EXPECT_EQ(h.Game().GetResumeSaveCount(), saves + 2);
}

TEST_F(ResumeFixture, ADamagedRecordIsSetAsideWithItsReasonAndANewMatchStarts) {
    const std::string valid = Stored();
    std::vector<std::pair<std::string, std::string>> cases;  // (name, stored text)
    // Parses the valid text anew for each case, so every damaged record differs from a good one by
    // a single edit.
    auto edited = [&](const char* name, const std::function<void(Json&)>& edit) {
        Json json = Json::parse(valid);
        edit(json);
        cases.emplace_back(name, json.dump());
    };
    cases.emplace_back("empty text", "");
    cases.emplace_back("not JSON", "{\"version\":1,");
    edited("future version", [](Json& j) { j["version"] = 2; });
    edited("version as text", [](Json& j) { j["version"] = "1"; });
    edited("board size", [](Json& j) { j["boardSize"] = 2; });
    edited("mode", [](Json& j) { j["gameMode"] = 2; });
    edited("difficulty", [](Json& j) { j["aiDifficulty"] = -1; });
    edited("state", [](Json& j) { j["state"] = 11; });
    edited("cell value", [](Json& j) { j["rules"]["cells"][7] = 3; });
    // Coordinates on this board run from 0 to 5, so 6 is the first value outside.
    edited("stone off the board", [](Json& j) { j["stones"][0]["position"]["x"] = 6; });
    edited("stone of the other side", [](Json& j) { j["stones"][0]["owner"] = 2; });
    // The cells still contain the stone that the list now lacks, so the two descriptions of the
    // board disagree.
    edited("stone missing", [](Json& j) { j["stones"].erase(j["stones"].begin()); });
    edited("mark without its stone", [](Json& j) {
        // Row 5 is empty, so this mark lies on the board but has no stone under it.
        j["allMarkedPieces"].push_back({{"x", 5}, {"y", 5}});
    });
    edited("negative clock", [](Json& j) { j["totalGameTime"] = -1; });
    // JSON has no way to write infinity. 1e39 is a valid JSON number, but it exceeds the largest
    // 32-bit float, about 3.4e38.
    edited("clock not finite", [](Json& j) { j["currentTurnTime"] = 1e39; });
    edited("turn clock above the turn length", [](Json& j) { j["currentTurnTime"] = 31; });
    edited("marks owed", [](Json& j) { j["piecesToMarkCount"] = 9; });
    edited("last placed cell", [](Json& j) { j["lastPlacedPosition"] = {{"x", 9}, {"y", 0}}; });
    edited("pending wait", [](Json& j) { j["pendingWait"] = 7; });
    edited("hand-over flag", [](Json& j) { j["shouldEnterTransition"] = 2; });
    edited("placing on a full board",
           [](Json& j) { j["rules"]["cells"] = std::vector<int>(36, 1); });
    edited("computer state in a two-player match", [](Json& j) { j["hasStrategy"] = true; });
    // Every member of the wrong type.
    const Json members = Json::parse(valid);
    // Walks one object and edits a copy, so the iterator stays valid. Text members become a number
    // and the others become text, which gives each the wrong type.
    for (auto it = members.begin(); it != members.end(); ++it) {
        Json json = members;
        json[it.key()] = it->is_string() ? Json(5) : Json("x");
        cases.emplace_back("wrong type: " + it.key(), json.dump());
    }
    // The record cut at every byte.
    for (std::size_t length = 0; length < valid.size(); length += 1)
        cases.emplace_back("cut at " + std::to_string(length), valid.substr(0, length));

    // For each case the prompt must refuse, the key must be gone, the exact text must be kept
    // under the set-aside key and an error must be logged. Clearing the log first ties the error
    // to this case.
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        h.World().Log().Clear();
        Prefs::SetString(ResumeRecordStore::KEY, text);
        EXPECT_FALSE(prompt->OfferIfAny());
        EXPECT_FALSE(Prefs::HasKey(ResumeRecordStore::KEY));
        EXPECT_EQ(Prefs::GetString(ResumeRecordStore::SetAsideKey()), text);
        EXPECT_TRUE(h.World().Log().Contains(engine::LogLevel::Error, "[续局记录]"));
    }
    // The key holding an int.
    Prefs::SetInt(ResumeRecordStore::KEY, 4);
    EXPECT_FALSE(prompt->OfferIfAny());
    EXPECT_EQ(Prefs::GetInt(ResumeRecordStore::SetAsideKey()), 4);
    // After all these cases there is still no second numbered copy: each damaged record replaces
    // the one set aside before it.
    EXPECT_FALSE(Prefs::HasKey(ResumeRecordStore::KEY + std::string(".damaged.2")));

    h.Game().ExitToMenu();
    h.PressStart();
    EXPECT_EQ(h.State(), GameState::PlacingPieces);
}

TEST_F(ResumeFixture, RandomByteFlipsAreSetAsideOrRestoreAndNeverCrash) {
    const std::string valid = Stored();
    // A fixed seed gives the same flips on each run, so a failure can be repeated.
    engine::Rng rng(5);
    int setAside = 0;
    for (int i = 0; i < 400; ++i) {
        std::string text = valid;
        // Flips a single bit of one byte. Some results are still valid records, for example when
        // one digit turns into another, so both outcomes are allowed. A record that is offered
        // must really lead into a match.
        text[rng.Next(static_cast<int>(text.size()))] ^= static_cast<char>(1 << rng.Next(8));
        Prefs::SetString(ResumeRecordStore::KEY, text);
        if (prompt->OfferIfAny()) {
            prompt->Continue();
            EXPECT_NE(h.State(), GameState::WaitingToStart);
        } else {
            ++setAside;
            EXPECT_FALSE(Prefs::HasKey(ResumeRecordStore::KEY));
        }
    }
    // Guards the test itself: if almost all flips were accepted, the refusing branch would hardly
    // have been tried.
    EXPECT_GT(setAside, 100);
}

TEST_F(ResumeFixture, ResigningResettingLeavingEndingAndStartingAnewDeleteTheRecord) {
    const std::string valid = Stored();
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"resign", [&] { h.PressResign(); }},
        {"reset", [&] { h.Game().ResetGame(); }},
        {"leave", [&] { h.Game().ExitToMenu(); }},
        {"new match", [&] { h.PressStart(); }},
        {"新开一局",
         [&] {
             // A failed ASSERT leaves only this lambda, and the loop goes on with its own checks.
             ASSERT_TRUE(prompt->OfferIfAny());
             prompt->StartNew();
         }},
    };
    for (const auto& [name, action] : actions) {
        SCOPED_TRACE(name);
        // The prompt shows over the main menu: no match runs then.
        const bool fromMenu = std::string(name) == "新开一局";
        if (fromMenu) h.Game().ExitToMenu();
        // Each action deletes the record, so it is put back for every round. Resuming from it also
        // gives each action the same match in progress.
        Prefs::SetString(ResumeRecordStore::KEY, valid);
        if (!fromMenu) {
            ASSERT_TRUE(h.Game().ResumeMatch(*engine::FromJson<ResumeRecord>(valid)));
        }
        // The deletion has to be committed at once. HasKey shows the current value, so the
        // committed entries and the commit count are checked too; a deletion held in memory alone
        // would bring the record back after a sudden exit.
        const int savesBefore = h.World().Prefs().CommitCount();
        action();
        EXPECT_FALSE(Prefs::HasKey(ResumeRecordStore::KEY));
        EXPECT_FALSE(h.World().Prefs().Stored().count(ResumeRecordStore::KEY));
        EXPECT_GT(h.World().Prefs().CommitCount(), savesBefore);
        h.Advance(0.2);
        // A new match writes its own record; the others leave none behind.
        if (std::string(name) != "new match") {
            EXPECT_FALSE(Prefs::HasKey(ResumeRecordStore::KEY));
        }
        h.Game().ExitToMenu();
    }
}

// A free cell for a tap, row-major.
CellPos FreeCell(MatchHarness& h) {
    const std::vector<std::string> rows = h.BoardRows();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            // The row goes into x and the column into y, the order in which Tap takes them.
            if (rows[r][c] == '.') return {r, c};
        }
    }
    // Reached when the board has no free cell. The caller taps the result without checking for
    // this.
    return CellPos::None();
}

TEST(ResumedMatch, RecordsItsResultAndLearningOnceCoveringTheWholeMatch) {
    MatchHarness::Options options;
    options.mode = GameMode::LocalVsAI;
    options.difficulty = AIDifficulty::Hard;
    MatchHarness h(options);
    h.Game().recordUnfinishedMatch = true;
    h.Game().SetPlayerFirstTurn(false);
    h.PressStart();
    // The test plays Black by hand. Running until this holds lets the computer finish its turns
    // and ends at a moment when a tap places a stone.
    auto blackToPlace = [&] {
        return h.Current() == Player::Black && h.State() == GameState::PlacingPieces;
    };
    ASSERT_TRUE(h.RunUntil(blackToPlace));
    CellPos cell = FreeCell(h);
    ASSERT_TRUE(h.Tap(cell.x, cell.y));
    ASSERT_TRUE(h.RunUntil(blackToPlace));
    // One more step, so that the position just reached is written before it is read.
    h.Step();
    const auto record = engine::FromJson<ResumeRecord>(Prefs::GetString(ResumeRecordStore::KEY));
    ASSERT_TRUE(record && record->hasLearningRecord && record->hasBehaviorRecord);
    // Black has made one move so far. The count must grow to 2 after the restart, not begin again
    // at 1.
    EXPECT_EQ(record->behaviorRecord.game.actions.size(), 1u);
    // Taken before leaving the match, so a result recorded on the way out would also break the
    // count of one new entry below.
    const std::size_t historyBefore = h.Game().GetLearningSystem()->GetGameHistory().size();

    h.Game().ExitToMenu();  // as if the app had been closed
    // Leaving deletes the stored record, so the match continues from the copy parsed earlier.
    ASSERT_TRUE(h.Game().ResumeMatch(*record));
    cell = FreeCell(h);
    ASSERT_TRUE(h.Tap(cell.x, cell.y));
    ASSERT_TRUE(h.RunUntil(blackToPlace));
    h.PressResign();
    h.Advance(1);
    EXPECT_FALSE(Prefs::HasKey(ResumeRecordStore::KEY));
    const auto& history = h.Game().GetLearningSystem()->GetGameHistory();
    ASSERT_EQ(history.size(), historyBefore + 1);
    // The same id and time as before the restart show that the entry continues the old match and
    // is not a new one for its second half.
    EXPECT_EQ(history.back().gameId, record->learningRecord.gameId);
    EXPECT_EQ(history.back().timestamp, record->learningRecord.timestamp);
    const auto* hard = dynamic_cast<const HardAIStrategyWithMinimax*>(h.Game().GetAIStrategy());
    ASSERT_TRUE(hard);
    const auto& behaviour = hard->GetBehaviorLearner()->GetGameHistory();
    ASSERT_FALSE(behaviour.empty());
    EXPECT_EQ(behaviour.back().actions.size(), 2u);  // before and after the restart
    // More time passes after the end, to catch a result recorded a second time by something
    // delayed.
    h.Advance(2);
    EXPECT_EQ(h.Game().GetLearningSystem()->GetGameHistory().size(), historyBefore + 1);
}

TEST(ResumePromptScene, AppearsOverTheMainMenuAfterTheStartUpPageAndContinuesTheMatch) {
    SceneHarness s;
    s.Step();
    s.Game().recordUnfinishedMatch = true;
    s.Game().StartGame();
    ResumeRecord record = s.Game().TakeResumeRecord();
    // 312.5 seconds are 5 minutes and 12.5 seconds, shown as 05分12秒 with the fraction dropped. The
    // value is exact in a float.
    record.totalGameTime = 312.5f;
    s.Game().ExitToMenu();
    // Stored after leaving, because leaving the match deletes the record.
    Prefs::SetString(ResumeRecordStore::KEY, engine::ToJson(record));

    s.PassStartupPage();
    ASSERT_TRUE(s.Shown("resumePrompt"));
    EXPECT_TRUE(s.Shown("MainMenuPanel"));
    EXPECT_EQ(s.TextOf("resumeTitleText"), "上局未完成");
    EXPECT_EQ(s.TextOf("resumeDetailText"), "人机对战 · 8×8 · 放置阶段 · 已用时 05分12秒");
    ASSERT_TRUE(s.Tap("resumeContinueButton"));
    EXPECT_FALSE(s.Shown("resumePrompt"));
    EXPECT_TRUE(s.Shown("GamePanel"));
    // The match is already running, so there must be nothing left to start.
    EXPECT_FALSE(s.Shown("ingameStartButton"));
    EXPECT_EQ(s.Game().GetCurrentState(), GameState::PlacingPieces);
    // The game clock takes over the full value, including the half second that the prompt's text
    // leaves out.
    EXPECT_FLOAT_EQ(s.Game().GetTotalGameTime(), 312.5f);
}

}  // namespace
