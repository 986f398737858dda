/*
 * Checks the match history list inside the profile panel, from the statistics manager that records
 * a game to the text in each row. Matches are recorded on a clock moved by hand, so row times can
 * be predicted exactly. The list is filled when the profile opens and follows new games through an
 * event while it is visible, so the tests also count that event's subscribers across opening,
 * closing and destruction. Row formatting is tested apart from this, on a single row filled
 * directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneHarness.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GameRecord.h"
#include "progress/PlayerManager.h"
#include "progress/StatsManager.h"
#include "ui/PlayerProfilePanel.h"
#include "ui/RecordItem.h"
#include "ui/RecordPanel.h"

using namespace game;

namespace {

struct RecordPanelTest : ::testing::Test {
    SceneHarness h;

    RecordPanelTest() { h.PassStartupPage(); }
    StatsManager& Stats() { return *StatsManager::Existing(); }
    RecordPanel& Records() { return *h.Find("recordPanel")->GetComponent<RecordPanel>(); }
    // A match a minute after the one before.
    void Play(bool win, GameMode mode = GameMode::LocalVsAI) {
        // The clock moves first, so the first match is stamped one minute after the start and no
        // two matches share a time. Black stands for the player, so a loss names White as the
        // winner.
        h.World().AdvanceClock(60);
        Stats().RecordGame(win, win ? Player::Black : Player::White, mode, 60, 1, 1, 3, 3, "AI",
                           std::nullopt);
    }
    void Open() {
        ASSERT_TRUE(h.Tap("profileButton"));
        h.Advance(0.3);
    }
    // The index is not checked, so tests assert the number of rows before calling this.
    std::string TimeOfRow(int i) { return Records().recordItemInstances[i]->timeStampText->text; }
};

TEST_F(RecordPanelTest, ShowsTheNewestFiftyNewestFirstAndAMatchRecordedMeanwhileOnTop) {
    for (int i = 0; i < 80; ++i)
        Play(i % 2 == 0);
    Open();
    ASSERT_EQ(Records().recordItemInstances.size(), 50u);
    // The clock stands at 12:00 + 80 minutes: the newest match was at 13:20 local time.
    EXPECT_EQ(TimeOfRow(0), "12-23 13:20");
    EXPECT_EQ(TimeOfRow(1), "12-23 13:19");
    // Row 49 holds match 80 - 49 = 31, stamped 12:31. The 30 older matches are left out.
    EXPECT_EQ(TimeOfRow(49), "12-23 12:31");
    EXPECT_FALSE(h.Shown("recordPanel/EmptyHint"));

    // Recorded while the panel is open, with no reopening or step afterwards, so the new row can
    // come only from the event. The count stays at 50 because the oldest row drops out. The mode
    // differs from the other 80 matches, which identifies the row.
    Play(true, GameMode::LocalVsLocal);
    ASSERT_EQ(Records().recordItemInstances.size(), 50u);
    EXPECT_EQ(TimeOfRow(0), "12-23 13:21");
    EXPECT_EQ(Records().recordItemInstances[0]->modeLabelText->text, "人人对战");
}

TEST_F(RecordPanelTest, AnEmptyHistoryShowsItsHint) {
    Open();
    EXPECT_TRUE(Records().recordItemInstances.empty());
    EXPECT_TRUE(h.Shown("recordPanel/EmptyHint"));
}

TEST_F(RecordPanelTest, RowTextsFollowTheRecord) {
    Open();
    PlayerManager* players = PlayerManager::Existing();
    // The template is a callable that builds a row in the container, so Setup can be tested
    // without recording a match.
    RecordItem* row = Records().recordItemTemplate(Records().contentContainer, "probe");
    struct Case {
        bool isWin;
        // A plain int, so that 99 can be cast to a mode that has no label.
        int mode;
        const char* timestamp;
        int avatarId;
        const char* result;
        const char* coins;
        const char* score;
        const char* modeText;
        const char* timeText;
    };
    // A readable timestamp is cut to month, day, hour and minute. Text that is no date is shown
    // unchanged, and an empty one stays empty.
    const Case cases[] = {
        {true, 0, "2026-03-05T07:08:09.1234567+08:00", 3, "胜利", "+5", "+1", "AI 对战",
         "03-05 07:08"},
        {false, 1, "2026-11-30T23:59:00.0000000+08:00", 0, "失败", "+1", "-1", "人人对战",
         "11-30 23:59"},
        {false, 2, "yesterday", 0, "失败", "+1", "-1", "网络对战", "yesterday"},
        {true, 99, "", 999, "胜利", "+5", "+1", "未知模式", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeText);
        GameRecord record;
        record.isWin = c.isWin;
        record.gameMode = static_cast<GameMode>(c.mode);
        record.timestamp = c.timestamp;
        record.playerAvatarId = c.avatarId;
        row->Setup(&record);
        EXPECT_EQ(row->resultTagText->text, c.result);
        EXPECT_EQ(row->resultTagText->color, c.isWin ? row->winColor : row->loseColor);
        EXPECT_EQ(row->coinAmountText->text, c.coins);
        EXPECT_EQ(row->scoreDeltaText->text, c.score);
        EXPECT_EQ(row->modeLabelText->text, c.modeText);
        EXPECT_EQ(row->timeStampText->text, c.timeText);
        // Id 0 falls back to the row's default icon, while higher ids, 999 included, are looked up
        // in the player manager.
        EXPECT_EQ(row->iconImage->sprite,
                  c.avatarId > 0 ? players->GetAvatarSprite(c.avatarId) : row->defaultPlayerIcon);
    }
    const std::string before = row->modeLabelText->text;
    // A null record must leave the row with its earlier texts.
    row->Setup(nullptr);
    EXPECT_EQ(row->modeLabelText->text, before);
}

TEST_F(RecordPanelTest, AHiddenOrDestroyedListKeepsNoSubscription) {
    // Measured with the panel closed, since other parts of the scene may subscribe as well.
    const std::size_t alone = Stats().OnGameRecorded.SubscriberCount();
    Open();
    EXPECT_EQ(Stats().OnGameRecorded.SubscriberCount(), alone + 1);
    ASSERT_TRUE(h.Tap("closeButton"));
    EXPECT_EQ(Stats().OnGameRecorded.SubscriberCount(), alone);
    Play(true);  // nothing shows it

    Open();
    // The match was played while nothing listened, so opening has to read the history afresh.
    EXPECT_EQ(Records().recordItemInstances.size(), 1u);
    // Destroyed while still open, so the subscription must end without the close button. The match
    // after it raises the event once more, which would reach a destroyed panel if a subscription
    // were left.
    h.World().World().DestroyImmediate(h.Find("PlayerProfilePanel"));
    EXPECT_EQ(Stats().OnGameRecorded.SubscriberCount(), alone);
    Play(false);
}

}  // namespace
