#pragma once

#include <string>
#include <string_view>

// The names of the generated pictures. A stone's picture name is its identity key, so every
// variant has its own.
namespace game::art::names {

inline constexpr std::string_view kBoard6x6 = "board_6x6";
inline constexpr std::string_view kBoard8x8 = "board_8x8";
inline constexpr std::string_view kCellBackground = "cell_background";

inline constexpr std::string_view kHighlightSelected = "highlight_selected";
inline constexpr std::string_view kHighlightValidMove = "highlight_valid_move";
inline constexpr std::string_view kHighlightLastPlaced = "highlight_last_placed";
inline constexpr std::string_view kHighlightMarked = "highlight_marked";
// The same overlays drawn for the 8x8 board, where the default scale shows them 2.25 cells wide.
inline constexpr std::string_view kHighlightSelected8x8 = "highlight_selected_8x8";
inline constexpr std::string_view kHighlightValidMove8x8 = "highlight_valid_move_8x8";
inline constexpr std::string_view kHighlightLastPlaced8x8 = "highlight_last_placed_8x8";
inline constexpr std::string_view kHighlightMarked8x8 = "highlight_marked_8x8";

inline constexpr std::string_view kPanelParchment = "panel_parchment";
inline constexpr std::string_view kPanelLacquer = "panel_lacquer";
inline constexpr std::string_view kButtonGold = "button_gold";
inline constexpr std::string_view kButtonRed = "button_red";
inline constexpr std::string_view kButtonJade = "button_jade";
inline constexpr std::string_view kButtonIvory = "button_ivory";
inline constexpr std::string_view kCasualTag = "casual_tag";
inline constexpr std::string_view kAvatarRing = "avatar_ring";
inline constexpr std::string_view kAvatarRingTrack = "avatar_ring_track";
inline constexpr std::string_view kTurnBadgeBlack = "turn_badge_black";
inline constexpr std::string_view kTurnBadgeWhite = "turn_badge_white";
inline constexpr std::string_view kTurnGlow = "turn_glow";

inline constexpr std::string_view kCoinIcon = "icon_coin";
inline constexpr std::string_view kGemIcon = "icon_gem";
inline constexpr std::string_view kCasualIcon = "icon_casual";
// The red seal on a claimed sign-in day.
inline constexpr std::string_view kSignedSeal = "icon_signed";
inline constexpr std::string_view kCameraIcon = "icon_camera";

inline constexpr std::string_view kVictory = "victory";
inline constexpr std::string_view kDefeat = "defeat";
inline constexpr std::string_view kLogo = "logo";
inline constexpr std::string_view kMenuBackground = "menu_background";
// The 18 avatars side by side, 6 columns by 3 rows, avatar i at row i / 6, column i % 6.
inline constexpr std::string_view kAvatarSheet = "avatar_sheet";

inline std::string Stone(bool black, int variant) {
    return std::string(black ? "stone_black_" : "stone_white_") + std::to_string(variant);
}
// The chat's emoji, in button order.
inline std::string Emoji(int index) { return "emoji_" + std::to_string(index); }
inline std::string Avatar(int index) { return "avatar_" + std::to_string(index); }
inline std::string TitleIcon(int rank) { return "title_icon_" + std::to_string(rank); }
inline std::string Board(int dimension) {
    return "board_" + std::to_string(dimension) + "x" + std::to_string(dimension);
}

}  // namespace game::art::names
