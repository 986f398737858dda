/*
 * Fills one row of the match history from a record. Setup writes to whichever widgets are present,
 * takes the mode and time wording from the two static helpers, and keeps no pointer to the record,
 * so the caller may drop it afterwards.
 */
#include "ui/RecordItem.h"

#include <cstdio>

#include "engine/DateTime.h"
#include "engine/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GameRecord.h"
#include "progress/PlayerManager.h"

namespace game {

namespace {

constexpr int kWinCoins = 5;
constexpr int kLossCoins = 1;

void SetText(engine::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

std::string RecordItem::TimeText(const std::string& timestamp) {
    const std::optional<engine::DateTime> parsed = engine::DateTime::ParseIso8601(timestamp);
    if (!parsed) return timestamp;
    // A stamp marked as UTC or with a nonzero offset is converted; one without either is taken as
    // local time already and shown unchanged.
    const engine::DateTime local =
        parsed->isUtc || parsed->offsetMinutes != 0 ? parsed->ToLocalTime() : *parsed;
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", local.Month(), local.Day(),
                  local.Hour(), local.Minute());
    return text;
}

std::string RecordItem::ModeText(int gameMode) {
    // There is no default case: a number that matches no mode leaves the switch and gets the
    // unknown-mode text.
    switch (static_cast<GameMode>(gameMode)) {
        case GameMode::LocalVsAI:
            return "AI 对战";
        case GameMode::LocalVsLocal:
            return "人人对战";
        case GameMode::NetworkMatch:
            return "网络对战";
    }
    return "未知模式";
}

void RecordItem::Setup(const GameRecord* record) {
    if (!record) return;
    if (iconImage) {
        const engine::Sprite* avatar = nullptr;
        // An id of 0 or less, no player manager or no sprite for the id all end in
        // defaultPlayerIcon.
        if (record->playerAvatarId > 0) {
            if (PlayerManager* players = PlayerManager::Existing())
                avatar = players->GetAvatarSprite(record->playerAvatarId);
        }
        iconImage->sprite = avatar ? avatar : defaultPlayerIcon;
    }
    if (resultTagText) {
        resultTagText->text = record->isWin ? "胜利" : "失败";
        resultTagText->color = record->isWin ? winColor : loseColor;
    }
    // The amounts follow from the result alone and are not read from the record: +5 for a win, +1
    // for a loss.
    SetText(coinAmountText, engine::Format("+{0}", record->isWin ? kWinCoins : kLossCoins));
    SetText(scoreDeltaText, record->isWin ? "+1" : "-1");
    SetText(modeLabelText, ModeText(static_cast<int>(record->gameMode)));
    SetText(timeStampText, TimeText(record->timestamp));
}

}  // namespace game
