/*
 * Draws one store row and wires its single button to the action that fits the item's state.
 * Inventory changes and the service's second tick both lead to Refresh, which rewrites the texts,
 * replaces the click handler and, for ad items on the shop pages, lets the ad cooldown override
 * the button. Taps go to StoreService, or to the ad panel for ad items. The item and the page flag
 * must be set before Refresh can show the right thing.
 */
#include "economy/StoreItemView.h"

#include <algorithm>

#include "ads/AdPanelController.h"
#include "ads/AdSlotConfig.h"
#include "ads/AdSlotManager.h"
#include "ads/AdSlotState.h"
#include "ads/CooldownText.h"
#include "economy/StoreInventoryRecord.h"
#include "economy/StoreItemDefinition.h"
#include "economy/StoreService.h"
#include "engine/DateTime.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace game {

using store::StoreAcquireType;
using store::StoreInventoryRecord;
using store::StoreItemState;
using store::StoreService;

namespace {

void SetText(engine::ui::Text* label, const std::string& text) {
    // Writes only a text that differs, so the refresh on each tick leaves unchanged labels alone.
    if (label && label->text != text) label->text = text;
}

std::string Joined(const std::vector<std::string>& candidates) {
    std::string text;
    for (const std::string& candidate : candidates)
        text += (text.empty() ? "" : ", ") + candidate;
    return text;
}

// The first candidate the ad slot manager has a configuration for; empty when none has.
std::string ConfiguredSlot(const std::vector<std::string>& candidates) {
    const ads::AdSlotManager* slots = ads::AdSlotManager::Instance();
    if (!slots) return {};
    for (const std::string& candidate : candidates) {
        if (slots->GetSlotConfig(candidate)) return candidate;
    }
    return {};
}

}  // namespace

// Lists the item's own slot, then "store_" plus its id, then the bare id, without empties or
// repeats. An item "b" with slot "b" gives "b" and "store_b". The prefixed name is never empty, so
// the list always has at least one entry.
std::vector<std::string> StoreItemView::AdSlotCandidates(const store::StoreItemDefinition& def) {
    std::vector<std::string> candidates;
    auto add = [&](std::string candidate) {
        if (candidate.empty()) return;
        if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end())
            candidates.push_back(std::move(candidate));
    };
    add(def.adSlotId);
    add("store_" + def.itemId);
    add(def.itemId);
    return candidates;
}

std::string StoreItemView::FormatRemaining(std::int64_t span) {
    // The permanent marker is the largest tick value and must be caught before it is split into a
    // huge number of days.
    if (span == StoreInventoryRecord::PERMANENT_TICKS) return "永久";
    if (span <= 0) return "已过期";
    constexpr std::int64_t minute = 60 * engine::DateTime::TicksPerSecond;
    constexpr std::int64_t hour = 60 * minute;
    const std::int64_t days = span / engine::DateTime::TicksPerDay;
    // The operators run left to right: for 26 hours, the remainder after one day is 2 hours of
    // ticks, which divided by an hour gives 2.
    const std::int64_t hours = span % engine::DateTime::TicksPerDay / hour;
    std::int64_t minutes = span % hour / minute;
    // Less than a minute left reads as 1 minute, so a running item does not show all zeros.
    if (days == 0 && hours == 0 && minutes == 0) minutes = 1;
    return engine::Format("剩余时间：{0}天{1}小时{2}分", days, hours, minutes);
}

void StoreItemView::OnEnable() {
    inventoryToken = StoreService::OnInventoryChanged.Subscribe([this] { Refresh(); });
    tickToken = StoreService::OnSecondTick.Subscribe([this] { Refresh(); });
}

void StoreItemView::Unsubscribe() {
    StoreService::OnInventoryChanged.Unsubscribe(inventoryToken);
    StoreService::OnSecondTick.Unsubscribe(tickToken);
    // OnDisable and OnDestroy both come here; zeroing the tokens keeps the second call from
    // passing spent ones.
    inventoryToken = tickToken = 0;
}

void StoreItemView::OnDisable() { Unsubscribe(); }

void StoreItemView::OnDestroy() { Unsubscribe(); }

void StoreItemView::Refresh() {
    // A view may be enabled, and so subscribed, before its item is set.
    if (!item) return;
    if (icon) icon->sprite = item->Icon();
    SetText(title, item->title);
    SetText(subtitle, item->subtitle);
    // Only provisional: the end of this method decides whether the price stays visible.
    if (priceGroup) priceGroup->SetActive(true);
    SetText(priceText, std::to_string(item->price));

    const StoreItemState state = StoreService::GetState(item);
    const std::int64_t remaining = StoreService::GetRemaining(item);
    const StoreInventoryRecord* record = StoreService::GetRecord(item->itemId);
    // A record that never expires (0 or less) has no remaining time to show: it is for ever.
    const bool forEver = item->IsPermanent() || (record && record->expireTicks <= 0);
    // A locked item shows the length on offer, not time left, and a durationDays of 0 or less
    // reads as 1 day.
    if (state == StoreItemState::Locked) {
        SetText(remainingText, item->IsPermanent()
                                   ? std::string("永久")
                                   : engine::Format("{0}天", std::max(item->durationDays, 1)));
    } else {
        // A record with expireTicks 0 has 0 ticks remaining by its own reckoning, which
        // FormatRemaining would call expired; forEver shows it as permanent instead.
        SetText(remainingText,
                forEver && state != StoreItemState::Expired ? "永久" : FormatRemaining(remaining));
    }

    const bool ad = item->acquireType == StoreAcquireType::Ad;
    switch (state) {
        case StoreItemState::Locked:
            if (ad) {
                SetAction("看广告", true, &StoreItemView::WatchAd);
            } else {
                SetAction("购买", true, &StoreItemView::Buy);
            }
            break;
        // Using and stopping are offered only on the player's own page; the shop pages show a held
        // item as bought, with a dead button.
        case StoreItemState::Owned:
            if (isMyPage) {
                SetAction("使用", true, &StoreItemView::UseItem);
            } else {
                SetAction("已购买", false, nullptr);
            }
            break;
        case StoreItemState::Active:
            if (isMyPage) {
                // The label names the state, but a tap ends the use.
                SetAction("正在使用", true, &StoreItemView::StopUsing);
            } else {
                SetAction("已购买", false, nullptr);
            }
            break;
        case StoreItemState::Expired:
            if (ad) {
                SetAction("重新获取", true, &StoreItemView::WatchAd);
            } else {
                SetAction("购买", true, &StoreItemView::Buy);
            }
            break;
    }
    // An ad item costs no coins: its price would only read "0".
    if (priceGroup) priceGroup->SetActive(state == StoreItemState::Locked && !ad);
    // Has to follow the switch, because SetAction enables the button and sets the plain label that
    // a cooldown must override.
    if (ad && !isMyPage) UpdateAdCooldownDisplay();
}

void StoreItemView::SetAction(const std::string& label, bool tappable,
                              void (StoreItemView::*action)()) {
    SetText(actionLabel, label);
    if (!actionButton) return;
    // Refresh runs again and again; without clearing, each run would add a handler and one tap
    // would trigger the action several times.
    actionButton->onClick.Clear();
    actionButton->interactable = tappable;
    if (!tappable || !action) return;
    actionButton->onClick.Subscribe([this, action] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClickSFX();
        (this->*action)();
    });
}

void StoreItemView::Buy() { StoreService::Purchase(item, popupMessage); }

void StoreItemView::UseItem() { StoreService::Use(item, popupMessage); }

void StoreItemView::StopUsing() {
    // The active item is cleared by type, which is read through the pointer, hence the null check
    // here.
    if (item) StoreService::ClearActive(item->itemType, popupMessage);
}

void StoreItemView::WatchAd() { RequestAdForItem(item); }

void StoreItemView::RequestAdForItem(const store::StoreItemDefinition* def) {
    if (!def) return;
    const std::vector<std::string> candidates = AdSlotCandidates(*def);
    std::string slot = ConfiguredSlot(candidates);
    if (slot.empty()) {
        engine::StoreLogger::Warning("[StoreItemView.RequestAdForItem] 未找到广告位配置，候选: " +
                                     Joined(candidates));
        // Even an unconfigured slot goes to the panel. The first entry exists because
        // AdSlotCandidates never returns an empty list.
        slot = candidates.front();
    }
    // The ad panel shows the slot (and reports a missing one); the slot's reward grants the
    // skin, and the inventory's change rebuilds the store.
    if (ads::AdPanelController* panel = ads::AdPanelController::Instance()) {
        panel->Show(slot);
        return;
    }
    engine::StoreLogger::Warning("[StoreItemView.RequestAdForItem] 广告面板不存在，候选: " +
                                 Joined(candidates));
    // Without a panel the tap still gets a visible answer, if there is a UI manager.
    if (UIManager* ui = UIManager::Instance()) ui->ShowComingSoon("看广告");
}

void StoreItemView::Update() {
    ++updateCounter;
    // Limits the cooldown check to once per unit of engine time: after a check at 10.4, the next
    // runs at 11.4 or later.
    if (engine::Time::time - lastUpdateTime < 1) return;
    lastUpdateTime = static_cast<float>(engine::Time::time);
    if (!isMyPage && item && item->acquireType == StoreAcquireType::Ad && actionButton &&
        actionLabel) {
        UpdateAdCooldownDisplay();
    }
}

void StoreItemView::UpdateAdCooldownDisplay() {
    if (!item || !actionButton || !actionLabel) return;
    ads::AdSlotManager* slots = ads::AdSlotManager::Instance();
    if (!slots) return;  // no ad system: the state's own label stays
    const std::vector<std::string> candidates = AdSlotCandidates(*item);
    const std::string slot = ConfiguredSlot(candidates);
    if (slot.empty()) {
        engine::StoreLogger::Warning(
            "[StoreItemView.UpdateAdCooldownDisplay] 未找到广告位配置，候选: " +
            Joined(candidates));
        // The label and the button stay as Refresh left them.
        return;
    }
    // An item held now keeps "已购买": the cooldown only matters to the watch action.
    const StoreItemState state = StoreService::GetState(item);
    const bool tappable = state == StoreItemState::Locked || state == StoreItemState::Expired;
    if (!tappable) return;
    const ads::AdSlotConfig* config = slots->GetSlotConfig(slot);
    const ads::AdSlotState* slotState = slots->GetSlotState(slot);
    // A slot without a state counts as not cooling down, so the button is enabled below.
    if (config && slotState && slotState->IsInCooldown(config->Cooldown())) {
        SetText(actionLabel, "冷却中 " + ads::FormatCooldown(
                                             slotState->GetRemainingCooldown(config->Cooldown())));
        // Only the button's interactable flag changes. The click handler from SetAction stays
        // subscribed, so enabling the button later is enough to make it work.
        actionButton->interactable = false;
        return;
    }
    actionButton->interactable = true;
    // Puts back the label that the cooldown text replaced, without waiting for a full Refresh.
    if (state == StoreItemState::Locked) SetText(actionLabel, "看广告");
    if (state == StoreItemState::Expired) SetText(actionLabel, "重新获取");
}

}  // namespace game
