// Quick chat during a match, through the real scene: quota, costs, the shared cooldown, both
// pages, the bubble and its clearing, the emoji's pulse.
#include <gtest/gtest.h>

#include <string>

#include "SceneHarness.h"
#include "economy/ChatPanel.h"
#include "economy/CoinManager.h"
#include "economy/DailyCounter.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"

using namespace game;

namespace {

constexpr const char* kBubbleText = "GamePanel/Content/ChatDisplay/ChatBubble/chatMessageText";
constexpr const char* kBubbleEmoji = "GamePanel/Content/ChatDisplay/ChatBubble/chatEmojiImage";

// Each test begins inside a running local match, reached by tapping through the real menus. If a
// tap fails, the assertion ends the setup and the test body is not run.
struct ChatTest : ::testing::Test {
    SceneHarness h;

    void SetUp() override {
        h.PassStartupPage();
        ASSERT_TRUE(h.Tap("localModeButton"));
        ASSERT_TRUE(h.Tap("ingameStartButton"));
    }
    ChatPanel& Chat() { return *h.Scene().chat; }
    CoinManager& Wallet() { return *h.Scene().wallet; }
    // The tests count on an empty wallet at the start, so the amount given is the balance.
    void Give(int coins) { Wallet().AddCoins(coins, "Test"); }
    std::string Popup() { return h.TextOf("PopupMessage/Content/Panel/messageText"); }
    bool PhraseShown() { return h.Shown(kBubbleText); }
    bool EmojiShown() { return h.Shown(kBubbleEmoji); }
    // Counts the free phrases used today, not those left.
    int FreeCount() { return DailyCounter::GetCount(ChatPanel::TextChatCountKey); }
};

TEST_F(ChatTest, ThreeFreePhrasesADayThenFiveCoinsEach) {
    // Seven coins pay for one phrase at five and leave two, too few for a second.
    Give(7);
    for (int i = 0; i < 3; ++i) {
        Chat().SendMessage(i);
        EXPECT_EQ(FreeCount(), i + 1);
        // Ten seconds let the cooldown run out, so only quota and price decide the next send.
        h.Advance(10);
    }
    EXPECT_EQ(Wallet().Balance(), 7);
    Chat().SendMessage(3);
    EXPECT_EQ(Wallet().Balance(), 2);
    // A paid phrase does not add to the count of free ones.
    EXPECT_EQ(FreeCount(), 3);
    EXPECT_EQ(h.TextOf(kBubbleText), "轻松点下，别太认真，认真我就慌");
    h.Advance(10);
    Chat().SendMessage(4);
    EXPECT_EQ(Popup(), "金币不足，发送消息需要5金币");
    EXPECT_FALSE(PhraseShown());
    EXPECT_EQ(Wallet().Balance(), 2);

    // A new local day brings the free phrases back.
    h.World().SetUtcNow(engine::DateTime::FromParts(2026, 12, 24, 4, 0, 0, true));
    // Sent straight after the refusal above, which therefore started no cooldown.
    Chat().SendMessage(4);
    EXPECT_TRUE(PhraseShown());
    EXPECT_EQ(FreeCount(), 1);
}

TEST_F(ChatTest, OneSendEveryTenSecondsSharedByPhrasesAndEmoji) {
    Give(100);
    Chat().SendMessage(0);
    // 5.8 s remain, and the message rounds up to 6.
    h.Advance(4.2);
    Chat().SendEmoji(0);
    EXPECT_EQ(Popup(), "请等待6秒后再发送");
    EXPECT_EQ(Wallet().Balance(), 100);
    EXPECT_FALSE(EmojiShown());
    // At 9.9 s in all, 0.1 s remains and is shown as 1, so the player is never told to wait 0
    // seconds.
    h.Advance(5.7);
    Chat().SendMessage(1);
    EXPECT_EQ(Popup(), "请等待1秒后再发送");
    EXPECT_EQ(FreeCount(), 1);
    h.Advance(0.2);
    Chat().SendEmoji(0);
    EXPECT_TRUE(EmojiShown());
    // The phrase was free and the refused sends cost nothing, so only the emoji's eight coins are
    // gone.
    EXPECT_EQ(Wallet().Balance(), 92);
}

TEST_F(ChatTest, AnEmojiCostsEightCoinsAndPulsesTwiceForThreeSeconds) {
    Give(7);
    Chat().SendEmoji(0);
    EXPECT_EQ(Popup(), "金币不足，发送表情需要8金币");
    EXPECT_FALSE(EmojiShown());
    Give(1);
    Chat().SendEmoji(0);  // the refused send started no cooldown
    EXPECT_EQ(Wallet().Balance(), 0);
    ASSERT_TRUE(EmojiShown());
    engine::ui::RectTransform* t = h.Find(kBubbleEmoji)->Transform();
    int peaks = 0;
    float last = 1, maxScale = 1;
    bool rising = false;
    for (int frame = 0; frame < 90; ++frame) {
        h.Step();
        const float scale = t->localScale.x;
        EXPECT_EQ(t->localScale.y, scale);
        EXPECT_EQ(t->localScale.z, scale);
        if (scale > last) rising = true;
        // A peak is counted on the first frame that shrinks after growth. Clearing the flag keeps
        // the rest of the descent from counting again, and frames of equal scale change nothing.
        if (scale < last && rising) {
            ++peaks;
            rising = false;
        }
        maxScale = std::max(maxScale, scale);
        last = scale;
    }
    EXPECT_EQ(peaks, 2);
    EXPECT_FLOAT_EQ(maxScale, 1.2f);
    // Compared exactly: the pulse must end by setting the scale back to 1, or later emoji would
    // start slightly off size.
    EXPECT_EQ(t->localScale.x, 1.f);
    EXPECT_TRUE(EmojiShown());
    h.Advance(1.6);  // 3 s after sending
    EXPECT_FALSE(EmojiShown());
    // The picture is released as well as hidden, and the bubble around it goes too.
    EXPECT_EQ(h.Find(kBubbleEmoji)->GetComponent<engine::ui::Image>()->sprite, nullptr);
    EXPECT_FALSE(h.Shown("GamePanel/Content/ChatDisplay/ChatBubble"));
}

TEST_F(ChatTest, AMissingEmojiPictureCostsNothingAndStartsNoCooldown) {
    Give(20);
    Chat().emojiSprites[2] = nullptr;
    Chat().SendEmoji(2);
    EXPECT_TRUE(h.World().Log().Contains(engine::LogLevel::Error, "[ChatPanel]"));
    EXPECT_EQ(Wallet().Balance(), 20);
    EXPECT_FALSE(EmojiShown());
    // Sent without waiting, so a cooldown started by the failed send would refuse it. The price
    // takes 20 to 12.
    Chat().SendEmoji(3);
    EXPECT_TRUE(EmojiShown());
    EXPECT_EQ(Wallet().Balance(), 12);
}

TEST_F(ChatTest, APhraseHidesTheEmojiAndTheReverseWhileTheMatchLineIsLeftAlone) {
    Give(20);
    h.Ui().ShowGameMessage("轮到黑方");
    Chat().SendEmoji(1);
    // Waits out the cooldown so that the second emoji is really sent.
    h.Advance(10);
    Chat().SendEmoji(2);
    h.Advance(1);
    // The display call shows its text one second after a send, so the cooldown applies to sending
    // and not to displaying.
    Chat().DisplayMessageInGame("承让啦");
    EXPECT_TRUE(PhraseShown());
    EXPECT_FALSE(EmojiShown());
    Chat().DisplayEmojiInGame(Chat().emojiSprites[0]);
    EXPECT_FALSE(PhraseShown());
    EXPECT_TRUE(EmojiShown());
    // The match line and the chat bubble are separate, so clearing one must leave the other.
    h.Ui().ClearGameMessage();
    EXPECT_TRUE(EmojiShown());
    h.Ui().ShowGameMessage("轮到白方");
    // Past the emoji's three seconds, its timer may clear the bubble only, not the match line set
    // in the meantime.
    h.Advance(3.1);
    EXPECT_FALSE(EmojiShown());
    EXPECT_EQ(h.TextOf("gameMessageText"), "轮到白方");
}

TEST_F(ChatTest, TheEntryButtonsOpenTheirPageAndASendClosesThePanel) {
    Give(30);
    ASSERT_TRUE(h.Tap("messageButton"));
    EXPECT_TRUE(h.Shown("SocialPanel"));
    EXPECT_TRUE(h.Shown("messagePanel"));
    EXPECT_FALSE(h.Shown("emojiPanel"));
    EXPECT_EQ(h.TextOf("SocialPanel/Content/Panel/coinText"), "30");
    EXPECT_EQ(h.TextOf("messageButton23"), "落子成方阵，连线定乾坤！");
    ASSERT_TRUE(h.Tap("emojiTabButton"));
    EXPECT_TRUE(h.Shown("emojiPanel"));
    // A send from the panel charges eight coins and closes it, leaving 22.
    ASSERT_TRUE(h.Tap("emojiButton1"));
    EXPECT_FALSE(h.Shown("SocialPanel"));
    EXPECT_TRUE(EmojiShown());
    // The panel can be opened again during the cooldown; on opening it shows the balance after the
    // purchase.
    ASSERT_TRUE(h.Tap("emojiButton"));
    EXPECT_TRUE(h.Shown("emojiPanel"));
    EXPECT_FALSE(h.Shown("messagePanel"));
    EXPECT_EQ(h.TextOf("SocialPanel/Content/Panel/coinText"), "22");
    ASSERT_TRUE(h.Tap("closeSocialButton"));
    EXPECT_FALSE(h.Shown("SocialPanel"));
}

}  // namespace
