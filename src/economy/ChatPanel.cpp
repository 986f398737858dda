/*
 * Turns a click on a phrase or emoji button into a short display in the match bubble. SendMessage
 * and SendEmoji check the index, the cooldown and then the payment; only after that do they
 * display the item, stamp lastSendTime and close the picker. The display methods hand timed
 * sequences to GameManager, which later hide the item again. Phrase and emoji share one bubble, so
 * showing either hides the other first, and the bubble's state is worked out from both. Between
 * OnEnable and OnDisable a wallet subscription keeps the coin label current.
 */
#include "economy/ChatPanel.h"

#include <algorithm>
#include <cmath>

#include "economy/CoinManager.h"
#include "economy/DailyCounter.h"
#include "economy/PopupMessage.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"

namespace game {

using engine::Format;
using engine::Log;

namespace {

// A pulse is one growing and one shrinking phase, so the whole effect lasts about 2 * 2 * 0.25 = 1
// second and must stay shorter than DISPLAY_DURATION.
constexpr float PULSE_PHASE_SECONDS = 0.25f;
constexpr int PULSE_COUNT = 2;
constexpr float PULSE_GROWTH = 0.2f;

void SetObjectShown(engine::Component* widget, bool shown) {
    if (widget) widget->GetSceneObject()->SetActive(shown);
}

// An unassigned widget counts as hidden, so the bubble can be worked out with either display
// missing.
bool ObjectShown(engine::Component* widget) {
    return widget && widget->GetSceneObject()->ActiveSelf();
}

}  // namespace

void ChatPanel::Awake() {
    if (messageButton) messageButton->onClick.Subscribe([this] { ShowSocialPanel(true, true); });
    if (emojiButton) emojiButton->onClick.Subscribe([this] { ShowSocialPanel(true, false); });
    if (closeSocialButton)
        closeSocialButton->onClick.Subscribe([this] { ShowSocialPanel(false, false); });
    // The shorter list sets the bound: with 8 buttons and 5 texts, the last 3 buttons get neither
    // a label nor a handler.
    const std::size_t phrases = std::min(messageButtons.size(), messageTexts.size());
    for (std::size_t i = 0; i < phrases; ++i) {
        engine::ui::Button* button = messageButtons[i];
        if (!button) continue;
        const int index = static_cast<int>(i);
        button->onClick.Subscribe([this, index] { SendMessage(index); });
        if (auto* label = button->GetSceneObject()->GetComponentInChildren<engine::ui::Text>(true))
            label->text = messageTexts[i];
    }
    // Not bounded by emojiSprites: SendEmoji checks the index itself, so a button beyond the
    // sprites does nothing.
    for (std::size_t i = 0; i < emojiButtons.size(); ++i) {
        if (!emojiButtons[i]) continue;
        const int index = static_cast<int>(i);
        emojiButtons[i]->onClick.Subscribe([this, index] { SendEmoji(index); });
    }
}

void ChatPanel::OnEnable() {
    if (CoinManager* wallet = CoinManager::Instance()) {
        subscribedWallet = wallet;
        coinToken = wallet->OnBalanceChanged.Subscribe([this](int b) { UpdateCoinDisplay(b); });
        // The event reports only later changes, so the present balance is written once by hand.
        UpdateCoinDisplay(wallet->Balance());
    }
}

void ChatPanel::OnDisable() {
    // The pointer is compared before it is used: a destroyed wallet has cleared Instance() in its
    // OnDestroy, so a stale pointer fails the test and is never dereferenced.
    if (subscribedWallet && subscribedWallet == CoinManager::Instance())
        subscribedWallet->OnBalanceChanged.Unsubscribe(coinToken);
    subscribedWallet = nullptr;
    coinToken = 0;
}

void ChatPanel::UpdateCoinDisplay(int balance) {
    if (coinText) coinText->text = std::to_string(balance);
}

void ChatPanel::ShowSocialPanel(bool show, bool isMessagePanel) {
    if (socialPanelRoot) socialPanelRoot->SetActive(show);
    if (!show) return;
    if (messagePanel) messagePanel->SetActive(isMessagePanel);
    if (emojiPanel) emojiPanel->SetActive(!isMessagePanel);
    if (CoinManager* wallet = CoinManager::Instance()) UpdateCoinDisplay(wallet->Balance());
}

void ChatPanel::ShowPopup(const std::string& message) const {
    if (popupMessage) popupMessage->Show(message);
}

bool ChatPanel::CoolingDown(double now) const {
    const double waited = now - lastSendTime;
    if (waited >= SEND_COOLDOWN) return false;
    // Rounded up, so the popup never announces 0 seconds: 3.2 s after a send, 6.8 s remain and it
    // says 7.
    const int remaining = static_cast<int>(std::ceil(SEND_COOLDOWN - waited));
    ShowPopup(Format("请等待{0}秒后再发送", remaining));
    return true;
}

void ChatPanel::SendMessage(int index) {
    if (index < 0 || index >= static_cast<int>(messageTexts.size())) return;
    const double now = engine::Time::time;
    if (CoolingDown(now)) return;
    // With a quota of 3, counts 0, 1 and 2 pass free and need no wallet; the fourth phrase is
    // paid. Paid phrases do not raise the count.
    if (DailyCounter::GetCount(TextChatCountKey) < freeTextPerDay) {
        DailyCounter::Increment(TextChatCountKey, 1);
    } else {
        CoinManager* wallet = CoinManager::Instance();
        // Tested ahead of SpendCoins so that a short balance gets a popup; SpendCoins itself only
        // logs the refusal.
        if (!wallet || !wallet->HasEnough(textCost)) {
            ShowPopup(Format("金币不足，发送消息需要{0}金币", textCost));
            return;
        }
        if (!wallet->SpendCoins(textCost, "ChatText")) return;
    }
    DisplayMessageInGame(messageTexts[index]);
    // Stamped only after a completed send, so a refused attempt does not prolong the wait.
    lastSendTime = now;
    ShowSocialPanel(false, false);
}

void ChatPanel::SendEmoji(int index) {
    if (index < 0 || index >= static_cast<int>(emojiSprites.size())) return;
    const double now = engine::Time::time;
    if (CoolingDown(now)) return;
    // Checked before anything is spent: a missing picture costs nothing and starts no cooldown.
    const engine::Sprite* picture = emojiSprites[index];
    if (!picture) {
        Log::Error(Format("[ChatPanel] 表情图片缺失：emojiSprites[{0}]", index));
        return;
    }
    // Emojis have no free quota, so a wallet is required for each one.
    CoinManager* wallet = CoinManager::Instance();
    if (!wallet || !wallet->HasEnough(emojiCost)) {
        ShowPopup(Format("金币不足，发送表情需要{0}金币", emojiCost));
        return;
    }
    if (!wallet->SpendCoins(emojiCost, "Emoji")) return;
    DisplayEmojiInGame(picture);
    lastSendTime = now;
    ShowSocialPanel(false, false);
}

void ChatPanel::DisplayMessageInGame(const std::string& message) {
    // The emoji goes first, so the bubble does not hold both items.
    SetEmojiShown(false);
    if (!gameMessageText) {
        Log::Error("[ChatPanel] gameMessageText 为 null！");
        UpdateBubble();
        return;
    }
    gameMessageText->text = message;
    SetMessageShown(true);
    RunOnMatch(ClearGameMessageAfterDelay(DISPLAY_DURATION));
}

void ChatPanel::DisplayEmojiInGame(const engine::Sprite* picture) {
    SetMessageShown(false);
    if (!gameEmojiImage) {
        Log::Error("[ChatPanel] gameEmojiImage 为 null！");
        UpdateBubble();
        return;
    }
    gameEmojiImage->sprite = picture;
    // A pulse that did not reach its end may have left another scale behind.
    gameEmojiImage->GetSceneObject()->Transform()->localScale = {1, 1, 1};
    SetEmojiShown(true);
    // Both sequences run side by side: the pulse settles after about a second, and the clear
    // follows at 3 seconds.
    RunOnMatch(EmojiPulseEffect());
    RunOnMatch(ClearGameEmojiAfterDelay(DISPLAY_DURATION));
}

void ChatPanel::RunOnMatch(engine::Sequence sequence) {
    if (GameManager* match = GameManager::Instance()) match->StartSequence(std::move(sequence));
}

engine::Sequence ChatPanel::EmojiPulseEffect() {
    auto setScale = [this](float scale) {
        if (gameEmojiImage)
            gameEmojiImage->GetSceneObject()->Transform()->localScale = {scale, scale, scale};
    };
    for (int pulse = 0; pulse < PULSE_COUNT; ++pulse) {
        for (const bool growing : {true, false}) {
            float elapsed = 0;
            while (elapsed < PULSE_PHASE_SECONDS) {
                elapsed += engine::Time::deltaTime;
                // Capped at 1 so that a long frame cannot overshoot the phase. With 0.1 s frames t
                // runs 0.4, 0.8, 1, giving scales 1.08, 1.16, 1.2 while growing and 1.12, 1.04, 1
                // while shrinking.
                const float t = std::min(elapsed / PULSE_PHASE_SECONDS, 1.f);
                setScale(growing ? 1 + PULSE_GROWTH * t : 1 + PULSE_GROWTH - PULSE_GROWTH * t);
                co_await engine::NextFrame();
            }
        }
    }
    setScale(1);
}

// Clears without checking whose text is shown. That relies on DISPLAY_DURATION (3 s) being shorter
// than SEND_COOLDOWN (10 s): the timer of one send is over before the next send can display
// anything.
engine::Sequence ChatPanel::ClearGameMessageAfterDelay(float delay) {
    co_await engine::WaitSeconds(delay);
    if (gameMessageText) gameMessageText->text.clear();
    SetMessageShown(false);
}

engine::Sequence ChatPanel::ClearGameEmojiAfterDelay(float delay) {
    co_await engine::WaitSeconds(delay);
    if (gameEmojiImage) gameEmojiImage->sprite = nullptr;
    SetEmojiShown(false);
}

void ChatPanel::SetMessageShown(bool shown) {
    SetObjectShown(gameMessageText, shown);
    UpdateBubble();
}

void ChatPanel::SetEmojiShown(bool shown) {
    SetObjectShown(gameEmojiImage, shown);
    UpdateBubble();
}

// Derived from both widgets rather than set directly, so hiding one item cannot remove the bubble
// from around the other.
void ChatPanel::UpdateBubble() {
    if (displayBubble)
        displayBubble->SetActive(ObjectShown(gameMessageText) || ObjectShown(gameEmojiImage));
}

}  // namespace game
