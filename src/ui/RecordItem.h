#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
struct Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct GameRecord;

// One row of the match history: the player's avatar, the result, the coins and title points it
// brought, the mode and when it was played.
class RecordItem : public engine::Component {
public:
    engine::ui::Image* iconImage = nullptr;
    engine::ui::Text* resultTagText = nullptr;
    engine::ui::Image* coinIcon = nullptr;
    engine::ui::Text* coinAmountText = nullptr;
    engine::ui::Image* scoreIcon = nullptr;
    engine::ui::Text* scoreDeltaText = nullptr;
    engine::ui::Text* modeLabelText = nullptr;
    engine::ui::Text* timeStampText = nullptr;
    engine::Color winColor{0.2f, 0.8f, 0.35f, 1};
    engine::Color loseColor{1, 0.23f, 0.19f, 1};
    const engine::Sprite* defaultPlayerIcon = nullptr;

    // Nothing is shown for no record.
    void Setup(const GameRecord* record);

    // "MM-dd HH:mm" of a time stamp that parses, else the text itself.
    static std::string TimeText(const std::string& timestamp);
    static std::string ModeText(int gameMode);
};

}  // namespace game
