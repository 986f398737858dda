#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class CoinManager;
class RewardPopup;

// The daily sign-in: a seven-day cycle of coin rewards, one claim per local calendar day, in
// order, doubled at weekends; a missed day sends the cycle back to day 1. The panel is both the
// screen and the logic, and keeps its progress only in three preference keys, read whenever it
// is shown or refreshed.
class SignInPanel : public engine::Component {
public:
    static constexpr const char* LastSignDateKey = "SignIn_LastDate";
    static constexpr const char* DayIndexKey = "SignIn_DayIndex";
    static constexpr const char* ConsecutiveDaysKey = "SignIn_ConsecutiveDays";
    static constexpr int kTileCount = 7;

    // Coins of day 1 .. day n; n is the cycle length.
    std::vector<int> dayRewards{10, 10, 10, 20, 20, 30, 30};
    bool weekendBonus = true;
    float weekendMultiplier = 2;

    // Index 0 is day 1.
    std::vector<engine::ui::Button*> dayButtons;
    std::vector<engine::ui::Text*> dayTitleTexts;
    std::vector<engine::ui::Text*> dayCoinAmounts;
    std::vector<engine::SceneObject*> dayCheckedBadges;
    engine::ui::Button* closeButton = nullptr;
    RewardPopup* rewardPopup = nullptr;
    engine::ui::Text* coinText = nullptr;

    void ClaimDay(int dayIndex);
    // The day due next (0-based); the stored index modulo the cycle length.
    int GetCurrentSignDay() const;
    bool AlreadySignedToday() const;
    // Resets the cycle when the last claim lies two or more days back, in the future, or cannot
    // be read.
    void CheckAndResetIfNeeded();
    // The stored "yyyyMMdd" is exactly yesterday.
    bool IsConsecutiveDay(const std::string& lastDateStr) const;
    void ResetSignInProgress();
    int GetConsecutiveDays() const;
    void RefreshUI();
    void UpdateCoinDisplay();
    void OnCoinChanged(int newBalance);
    static bool IsWeekend();
    static std::string TodayString();

    // Maintenance, offered outside the game's screens: each saves the store and refreshes the
    // panel when it is visible.
    void ResetSignInDataForTesting();
    void SimulateSignedYesterday();
    void SimulateBreakStreak();

    // What a claim of `dayIndex` grants today (the weekend factor applied), and the wallet's
    // reason for it.
    int RewardFor(int dayIndex) const;
    std::string RewardReason() const;
    bool IsShown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ValidateUIComponents() const;
    bool HasRewards() const;
    int CycleLength() const { return static_cast<int>(dayRewards.size()); }
    void WriteProgress(const std::string& lastDate, int dayIndex, int consecutiveDays);
    void Hide();

    CoinManager* subscribedWallet = nullptr;
    engine::EventToken coinToken = 0;
};

}  // namespace game
