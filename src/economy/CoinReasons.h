#pragma once

namespace game {

// Why coins move; written to the information log with every change of the balance.
struct CoinReasons {
    static constexpr const char* MatchWin = "MatchWin";  // the end-of-match grant, win or loss
    static constexpr const char* SignIn = "SignIn";
    static constexpr const char* SignInWeekend = "SignInWeekend";
    static constexpr const char* AchievementTitle = "AchievementTitle";
    // The watch-an-ad coin button; also its daily-counter feature key.
    static constexpr const char* AdReward = "AdReward";
    static constexpr const char* ChatText = "ChatText";
    static constexpr const char* Emoji = "Emoji";
    static constexpr const char* SkinNormal = "SkinNormal";  // a stone skin
    static constexpr const char* SkinRare = "SkinRare";      // a board skin
};

}  // namespace game
