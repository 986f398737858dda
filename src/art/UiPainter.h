#pragma once

#include <memory>

#include "art/StonePainter.h"
#include "engine/Sprite.h"
#include "engine/ui/RectOffset.h"

namespace game::art {

enum class PanelStyle { Parchment, Lacquer };
enum class ButtonStyle { Gold, Red, Jade, Ivory };

// Panels, buttons, rings, badges and glows of the screens. Panels, buttons and the casual tag are
// meant to be stretched as nine slices with the borders given next to them.
class UiPainter {
public:
    static constexpr int kPanelSize = 192;
    static constexpr engine::ui::RectOffset kPanelBorder = {
        .left = 56, .right = 56, .top = 56, .bottom = 56};
    static constexpr int kButtonWidth = 256;
    static constexpr int kButtonHeight = 104;
    static constexpr engine::ui::RectOffset kButtonBorder = {
        .left = 52, .right = 52, .top = 48, .bottom = 52};
    static constexpr int kTagWidth = 160;
    static constexpr int kTagHeight = 64;
    static constexpr engine::ui::RectOffset kTagBorder = {
        .left = 32, .right = 32, .top = 30, .bottom = 30};

    // "panel_parchment" (rice paper with a gold frame line) or "panel_lacquer" (dark red lacquer).
    static std::unique_ptr<engine::Sprite> PaintPanel(PanelStyle style);
    // "button_gold", "button_red", "button_jade" or "button_ivory".
    static std::unique_ptr<engine::Sprite> PaintButton(ButtonStyle style);
    // "casual_tag": a small jade pill for the casual-mode label.
    static std::unique_ptr<engine::Sprite> PaintCasualTag();
    // "avatar_ring": a gold ring around an avatar, drawn with a radial fill for the turn clock;
    // "avatar_ring_track": the dim ring under it.
    static std::unique_ptr<engine::Sprite> PaintAvatarRing(bool track, int size = 256);
    // "turn_badge_black" / "turn_badge_white": a gold medallion holding a small stone.
    static std::unique_ptr<engine::Sprite> PaintTurnBadge(StoneKind kind, std::uint32_t seed,
                                                          int size = 128);
    // "turn_glow": a soft warm radial glow that pulses behind the side to move.
    static std::unique_ptr<engine::Sprite> PaintTurnGlow(int size = 256);
};

}  // namespace game::art
