#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "match/ResumeRecord.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class StartupPage;

// Offers to continue an unfinished match once the start-up page gives way to the main menu:
// "上局未完成" with what the match was, and the buttons 继续上局 and 新开一局. A record that cannot
// continue a match is set aside with a log line and no prompt appears.
class ResumePrompt : public engine::Component {
public:
    engine::SceneObject* panelRoot = nullptr;
    engine::ui::Text* detailText = nullptr;
    engine::ui::Button* continueButton = nullptr;
    engine::ui::Button* newButton = nullptr;
    StartupPage* startupPage = nullptr;

    // Reads and checks the stored record; shows the prompt when it can be continued.
    bool OfferIfAny();
    void Continue();
    void StartNew();
    bool IsShown() const;

    // "人机对战 · 8×8 · 走棋阶段 · 已用时 05分12秒"
    static std::string DescribeMatch(const ResumeRecord& record);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::optional<ResumeRecord> offered;
    engine::EventToken enterToken = 0;
};

}  // namespace game
