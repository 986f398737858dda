/*
 * Runs the daily sign-in on three stored values: the date of the last claim, the index of the day
 * due and the length of the streak. Enabling the panel first drops a broken streak and then draws
 * the tiles. ClaimDay checks the date and the order, grants the coins through CoinService, writes
 * all three values and redraws. Progress is not cached in the object, so every refresh reads the
 * store again.
 */
#include "economy/SignInPanel.h"

#include <climits>
#include <cmath>

#include "economy/CoinManager.h"
#include "economy/CoinService.h"
#include "engine/Calendar.h"
#include "engine/CheckedPrefs.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/ParseNumber.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/AudioManager.h"

namespace game {

using engine::Format;
using engine::Log;

namespace {

constexpr const char* kTag = "[SignInPanel]";
constexpr const char* kNoRewards = "[SignInPanel] 未配置签到奖励（dayRewards 为空），无法签到";

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClickSFX();
}

// Nearest integer, exact halves to the even neighbour; saturates at the int range.
int RoundHalfToEven(double value) {
    // Written as a negation because NaN fails every comparison and so lands here. Both range tests
    // must precede the cast below, as converting an out-of-range double to int is undefined.
    if (!(value > INT_MIN)) return value > 0 ? INT_MAX : INT_MIN;  // NaN counts as the minimum
    if (value >= INT_MAX) return INT_MAX;
    const double floor = std::floor(value);
    const double rest = value - floor;
    double rounded = floor;
    // 2.5 has the even floor 2 and stays 2; 3.5 has the odd floor 3 and becomes 4. The test is !=
    // 0 because fmod gives -1 for negative odd floors.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0)) rounded = floor + 1;
    return static_cast<int>(std::min<double>(rounded, INT_MAX));
}

// Gives the same key form as TodayString, so the result can be stored as a last claim date.
std::string DayKeyDaysAgo(int days) { return engine::Calendar::Today().AddDays(-days).DayKey(); }

}  // namespace

// ---- Lifecycle -------------------------------------------------------------------------------

void SignInPanel::Awake() {
    ValidateUIComponents();
    for (int i = 0; i < static_cast<int>(dayButtons.size()); ++i) {
        if (!dayButtons[i]) continue;
        dayButtons[i]->onClick.Subscribe([this, i] {
            PlayClick();
            ClaimDay(i);
        });
    }
    if (closeButton) {
        closeButton->onClick.Subscribe([this] {
            PlayClick();
            Hide();
        });
    }
}

void SignInPanel::OnEnable() {
    // Must come before RefreshUI, or the tiles would be drawn from the index of a broken streak.
    CheckAndResetIfNeeded();
    RefreshUI();
    if (CoinManager* wallet = CoinManager::Instance()) {
        subscribedWallet = wallet;
        coinToken =
            wallet->OnBalanceChanged.Subscribe([this](int balance) { OnCoinChanged(balance); });
    }
}

void SignInPanel::OnDisable() {
    // Only a wallet that is still the current instance is dereferenced; a destroyed one no longer
    // matches.
    if (subscribedWallet && subscribedWallet == CoinManager::Instance())
        subscribedWallet->OnBalanceChanged.Unsubscribe(coinToken);
    subscribedWallet = nullptr;
    coinToken = 0;
}

void SignInPanel::Hide() { GetSceneObject()->SetActive(false); }

bool SignInPanel::IsShown() const { return GetSceneObject()->ActiveInHierarchy(); }

void SignInPanel::ValidateUIComponents() const {
    bool missingRequired = false;
    for (int i = 0; i < kTileCount; ++i) {
        // Treats a list that is too short and a null entry alike. Only a missing button counts as
        // an error; the other widgets merely give warnings.
        auto at = [i](const auto& list) { return i < static_cast<int>(list.size()) && list[i]; };
        if (!at(dayButtons)) {
            Log::Error(Format("[SignInPanel] dayButtons[{0}] 未配置！", i));
            missingRequired = true;
        }
        if (!at(dayTitleTexts)) Log::Warning(Format("[SignInPanel] dayTitleTexts[{0}] 未配置", i));
        if (!at(dayCoinAmounts))
            Log::Warning(Format("[SignInPanel] dayCoinAmounts[{0}] 未配置", i));
        if (!at(dayCheckedBadges))
            Log::Warning(Format("[SignInPanel] dayCheckedBadges[{0}] 未配置", i));
    }
    if (missingRequired) Log::Error("[SignInPanel] 存在必填UI组件未配置，功能可能无法正常工作！");
    if (!HasRewards()) Log::Error(kNoRewards);
}

// ---- The cycle ---------------------------------------------------------------------------

bool SignInPanel::HasRewards() const { return !dayRewards.empty(); }

int SignInPanel::GetCurrentSignDay() const {
    // Also keeps the modulo below from dividing by zero.
    if (!HasRewards()) return 0;
    const int stored = engine::CheckedPrefs::GetInt(kTag, DayIndexKey, 0);
    const int n = CycleLength();
    // C++ % keeps the sign of the dividend, hence the second step: with n = 7 a stored -1 becomes
    // 6, and a stored 9 becomes 2.
    return ((stored % n) + n) % n;
}

int SignInPanel::GetConsecutiveDays() const {
    return engine::CheckedPrefs::GetInt(kTag, ConsecutiveDaysKey, 0);
}

bool SignInPanel::AlreadySignedToday() const {
    return engine::CheckedPrefs::GetString(kTag, LastSignDateKey) == TodayString();
}

bool SignInPanel::IsWeekend() {
    const int day = engine::Calendar::Now().DayOfWeek();
    return day == 0 || day == 6;
}

std::string SignInPanel::TodayString() { return engine::Calendar::Today().DayKey(); }

bool SignInPanel::IsConsecutiveDay(const std::string& last) const {
    // The length and digit tests come first: substr would throw on a string that is too short, and
    // signs or blanks must not reach the parser.
    if (last.size() != 8) return false;
    for (char c : last) {
        if (c < '0' || c > '9') return false;
    }
    const auto year = engine::ParseNumber<int>(std::string_view(last).substr(0, 4));
    const auto month = engine::ParseNumber<int>(std::string_view(last).substr(4, 2));
    const auto day = engine::ParseNumber<int>(std::string_view(last).substr(6, 2));
    if (!year || !month || !day) return false;
    const engine::DateTime date = engine::DateTime::FromParts(*year, *month, *day);
    // Out-of-range parts give 0001-01-01, which is no real last date.
    if (date.ticks == 0) return false;
    // Measured in ticks, so month and year ends need no special case: 31 December and 1 January
    // lie one day apart.
    return engine::Calendar::Today().ticks - date.ticks == engine::DateTime::TicksPerDay;
}

void SignInPanel::CheckAndResetIfNeeded() {
    const std::string last = engine::CheckedPrefs::GetString(kTag, LastSignDateKey);
    // Progress survives in three cases: no claim yet, claimed today, or claimed yesterday.
    if (last.empty() || last == TodayString() || IsConsecutiveDay(last)) return;
    Log::Debug("[SignInPanel] 检测到断签，上次签到日期：" + last + "，重置签到进度");
    ResetSignInProgress();
}

// Leaves the last claim date in place, so a reset does not open a second claim on the same day.
void SignInPanel::ResetSignInProgress() {
    engine::Prefs::SetInt(DayIndexKey, 0);
    engine::Prefs::SetInt(ConsecutiveDaysKey, 0);
    engine::Prefs::Save();
}

int SignInPanel::RewardFor(int dayIndex) const {
    if (!HasRewards()) return 0;
    // An index outside the list takes the nearest end, so this is safe to call with any day once
    // rewards exist.
    const int amount = dayRewards[std::clamp(dayIndex, 0, CycleLength() - 1)];
    // A base of 30 at factor 2 gives 60; a base of 15 at factor 1.5 gives 22.5, which rounds to
    // the even 22.
    if (weekendBonus && IsWeekend())
        return RoundHalfToEven(static_cast<double>(weekendMultiplier) * amount);
    return amount;
}

std::string SignInPanel::RewardReason() const {
    return weekendBonus && IsWeekend() ? "SignInWeekend" : "SignIn";
}

void SignInPanel::ClaimDay(int dayIndex) {
    if (!HasRewards()) {
        Log::Error(kNoRewards);
        return;
    }
    // Tested here as well as through the disabled buttons, because ClaimDay is public and can be
    // called directly.
    if (AlreadySignedToday()) {
        Log::Debug("[SignInPanel] 今日已签到");
        return;
    }
    const int due = GetCurrentSignDay();
    if (dayIndex != due) {
        Log::Debug(Format("[SignInPanel] 签到顺序错误，当前应签到第{0}天", due + 1));
        return;
    }
    CoinService::Grant(RewardFor(dayIndex), RewardReason(), rewardPopup,
                       Format("第{0}天签到", dayIndex + 1));
    const int previous = GetConsecutiveDays();
    const int consecutive = previous < INT_MAX ? previous + 1 : INT_MAX;
    // The index wraps while the streak does not: claiming day 7 stores (6 + 1) % 7 = 0, and the
    // streak goes on to 8 the next day.
    WriteProgress(TodayString(), (dayIndex + 1) % CycleLength(), consecutive);
    Log::Debug(Format("[SignInPanel] 签到成功！连续签到{0}天", consecutive));
    RefreshUI();
}

// One Save follows all three writes, so the date, index and streak belong to the same claim.
void SignInPanel::WriteProgress(const std::string& lastDate, int dayIndex, int consecutiveDays) {
    engine::Prefs::SetInt(DayIndexKey, dayIndex);
    engine::Prefs::SetString(LastSignDateKey, lastDate);
    engine::Prefs::SetInt(ConsecutiveDaysKey, consecutiveDays);
    engine::Prefs::Save();
}

// ---- Display -----------------------------------------------------------------------------

void SignInPanel::RefreshUI() {
    const bool done = AlreadySignedToday();
    // The index already points past the last claim. After claiming day 3 it is 3: tiles 0 to 2
    // carry badges, no button is active today, and tile 3 becomes active tomorrow.
    const int c = GetCurrentSignDay();
    const bool claimable = HasRewards();
    for (int i = 0; i < kTileCount; ++i) {
        const bool claimed = claimable && (i < c || (done && c > 0 && i == c - 1));
        if (i < static_cast<int>(dayButtons.size()) && dayButtons[i])
            dayButtons[i]->interactable = claimable && !done && i == c;
        if (i < static_cast<int>(dayTitleTexts.size()) && dayTitleTexts[i])
            dayTitleTexts[i]->text = Format("第{0}天", i + 1);
        if (i < static_cast<int>(dayCoinAmounts.size()) && dayCoinAmounts[i]) {
            // Shows the base amount without the weekend factor, which enters in RewardFor. The min
            // keeps the index valid when fewer than seven rewards are set.
            dayCoinAmounts[i]->text =
                claimable ? std::to_string(dayRewards[std::min(i, CycleLength() - 1)]) : "";
        }
        if (i < static_cast<int>(dayCheckedBadges.size()) && dayCheckedBadges[i])
            dayCheckedBadges[i]->SetActive(claimed);
    }
    UpdateCoinDisplay();
}

void SignInPanel::UpdateCoinDisplay() {
    CoinManager* wallet = CoinManager::Instance();
    // Without a wallet the label keeps its previous text.
    if (wallet && coinText) coinText->text = std::to_string(wallet->Balance());
}

// The argument can be ignored because the wallet updates its balance before raising the event.
void SignInPanel::OnCoinChanged(int) { UpdateCoinDisplay(); }

// ---- Maintenance -------------------------------------------------------------------------

void SignInPanel::ResetSignInDataForTesting() {
    // Removing the date too makes a claim possible again today, unlike ResetSignInProgress.
    engine::Prefs::DeleteKey(LastSignDateKey);
    engine::Prefs::DeleteKey(DayIndexKey);
    engine::Prefs::DeleteKey(ConsecutiveDaysKey);
    engine::Prefs::Save();
    if (IsShown()) RefreshUI();
}

void SignInPanel::SimulateSignedYesterday() {
    // Leaves day 2 due with a streak of 1, a state that CheckAndResetIfNeeded keeps.
    WriteProgress(DayKeyDaysAgo(1), 1, 1);
    if (IsShown()) RefreshUI();
}

void SignInPanel::SimulateBreakStreak() {
    // A claim three days back counts as broken, so the check below sets both 3s to 0. With the
    // panel hidden, that happens at the next OnEnable.
    WriteProgress(DayKeyDaysAgo(3), 3, 3);
    if (IsShown()) {
        CheckAndResetIfNeeded();
        RefreshUI();
    }
}

}  // namespace game
