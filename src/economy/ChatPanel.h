#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Sequence.h"

namespace engine {
class SceneObject;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class CoinManager;
class PopupMessage;

// Quick chat during a match: a preset phrase or an emoji, shown for a few seconds in the match
// screen's own chat bubble (never the match's message line). Phrases are free up to a daily
// quota and then cost coins; every emoji costs coins; one send every 10 seconds. Nothing is sent
// anywhere: the item only shows on this screen.
class ChatPanel : public engine::Component {
public:
    static constexpr const char* TextChatCountKey = "ChatTextCount";
    static constexpr float SEND_COOLDOWN = 10.0f;
    static constexpr float DISPLAY_DURATION = 3.0f;

    int freeTextPerDay = 3;
    int textCost = 5;
    int emojiCost = 8;
    std::vector<std::string> messageTexts{"你好鸭",
                                          "来吧，看看今天谁的脑子先短路",
                                          "啊这……",
                                          "轻松点下，别太认真，认真我就慌",
                                          "这步有点狠",
                                          "我先声明啊，我走的都是\"感觉流\"",
                                          "下得不好请见谅，下得好纯属运气",
                                          "表面很稳，内心已经开始慌了",
                                          "完了，我好像已经被你安排明白了",
                                          "我这步不太行",
                                          "防是防了，但感觉防了个寂寞",
                                          "没看清",
                                          "啊这……我刚刚在干嘛",
                                          "我宣布这是一手\"娱乐棋\"",
                                          "这局稳了",
                                          "不行了，脑力条见底",
                                          "可以可以，输得心服口服",
                                          "不亏，玩得挺开心",
                                          "再来一局，我还能再送一盘",
                                          "先撤了，脑子需要冷却",
                                          "这步我自己都没看懂",
                                          "承让啦",
                                          "落子成方阵，连线定乾坤！"};
    std::vector<const engine::Sprite*> emojiSprites;

    engine::ui::Button* messageButton = nullptr;
    engine::ui::Button* emojiButton = nullptr;
    engine::SceneObject* socialPanelRoot = nullptr;
    engine::ui::Button* closeSocialButton = nullptr;
    engine::SceneObject* messagePanel = nullptr;
    std::vector<engine::ui::Button*> messageButtons;
    engine::SceneObject* emojiPanel = nullptr;
    std::vector<engine::ui::Button*> emojiButtons;
    engine::ui::Text* coinText = nullptr;
    engine::ui::Text* gameMessageText = nullptr;
    engine::ui::Image* gameEmojiImage = nullptr;
    // The bubble drawn around the display; shown while the phrase or the emoji is.
    engine::SceneObject* displayBubble = nullptr;
    PopupMessage* popupMessage = nullptr;

    void ShowSocialPanel(bool show, bool isMessagePanel);
    void UpdateCoinDisplay(int balance);
    void SendMessage(int index);
    void SendEmoji(int index);
    void DisplayMessageInGame(const std::string& message);
    void DisplayEmojiInGame(const engine::Sprite* picture);

    engine::Sequence EmojiPulseEffect();
    engine::Sequence ClearGameMessageAfterDelay(float delay);
    engine::Sequence ClearGameEmojiAfterDelay(float delay);

    double LastSendTime() const { return lastSendTime; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Shows the wait message and answers true while the cooldown runs.
    bool CoolingDown(double now) const;
    void ShowPopup(const std::string& message) const;
    void SetMessageShown(bool shown);
    void SetEmojiShown(bool shown);
    void UpdateBubble();
    // Runs a display sequence on the match controller, so it completes with this panel hidden.
    static void RunOnMatch(engine::Sequence sequence);

    // Game time of the last send; double, as the clock is, so that 10 s later is never short.
    double lastSendTime = -999;
    CoinManager* subscribedWallet = nullptr;
    engine::EventToken coinToken = 0;
};

}  // namespace game
