/*
 * Builds a player's card inside a given rectangle and returns the handles of its changing parts by
 * value. The caller decides where to keep them, since nothing is written to a shared object here.
 * The side picks the starting avatar and name, the side text and the badge picture; the layout is
 * the same for both sides.
 */
#include "app/scene/PlayerCardBuilder.h"

#include "app/scene/SceneStyle.h"
#include "app/scene/UiKit.h"
#include "art/ArtNames.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace game::scene {

namespace names = art::names;
using engine::ui::TextAnchor;

UIManager::PlayerCard PlayerCardBuilder::Build(engine::SceneObject* parent, std::string name,
                                               Player side, engine::Rect r) const {
    const bool black = side == Player::Black;
    UIManager::PlayerCard card;
    engine::SceneObject* panel =
        kit.Panel(parent, std::move(name), PanelLook::Lacquer, r)->GetSceneObject();
    card.infoPanel = panel;
    // The turn glow spreads beyond the avatar; the card keeps it within its own edges.
    panel->AddComponent<engine::ui::RectMask2D>();

    // Avatar, centred in a square at the card's left end.
    const float middle = r.height / 2;
    const float cx = 40 + 75;
    // Gives a square of the wanted size around one shared centre, so glow, ring and avatar stay
    // concentric. In a card 190 high the centre is (115, 95): the 170 ring covers x 30 to 200 and
    // y 10 to 180, while the 400 glow starts at (-85, -105) and needs the mask.
    auto centred = [cx, middle](float size) {
        return engine::Rect{cx - size / 2, middle - size / 2, size, size};
    };
    card.turnGlow = kit.Image(panel, "TurnGlow", names::kTurnGlow, centred(400));
    kit.Image(panel, "RingTrack", names::kAvatarRingTrack, centred(170));
    card.avatarImage = kit.Image(panel, "Avatar", names::Avatar(black ? 0 : 1), centred(136));
    card.avatarImage->preserveAspect = true;
    card.avatarRing = kit.Image(panel, "AvatarRing", names::kAvatarRing, centred(170));
    // The ring works as a gauge: it fills clockwise from the top, and an amount of 0.25 would
    // paint the first quarter. It starts empty, with just the track visible.
    card.avatarRing->type = engine::ui::ImageType::Filled;
    card.avatarRing->fillMethod = engine::ui::FillMethod::Radial360;
    card.avatarRing->fillOrigin = static_cast<int>(engine::ui::Origin360::Top);
    card.avatarRing->fillClockwise = true;
    card.avatarRing->fillAmount = 0;

    card.nameText = UiKit::Label(panel, "NameText", black ? "玩家" : "AI", {230, 26, 480, 70},
                                 style::kBodySize + 8, style::kIvory, TextAnchor::MiddleLeft, true);
    // Names are shown as typed, never read as markup.
    card.nameText->supportRichText = false;
    card.titleText = UiKit::Label(panel, "TitleText", "学徒", {230, 104, 230, 56},
                                  style::kBodySize - 2, style::kGold, TextAnchor::MiddleLeft);
    card.winRateText = UiKit::Label(panel, "WinRateText", "胜率: 0%", {470, 104, 260, 56},
                                    style::kBodySize - 2, style::kIvory, TextAnchor::MiddleLeft);
    // This label has no handle in the card because a card's side does not change after building.
    UiKit::Label(panel, "SideText", black ? "执黑" : "执白", {730, 67, 130, 56},
                 style::kBodySize - 2, style::kGold, TextAnchor::MiddleRight, true);
    card.turnBadge =
        kit.Image(panel, "TurnBadge", black ? names::kTurnBadgeBlack : names::kTurnBadgeWhite,
                  {r.width - 40 - 110, middle - 55, 110, 110});
    return card;
}

}  // namespace game::scene
