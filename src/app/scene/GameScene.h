#pragma once

#include "app/scene/AdsBuilder.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {
class AudioManager;
class BoardManager;
class CoinManager;
class ChatPanel;
class ComingSoonPanel;
class GameManager;
class GameSettings;
class NoticeBanner;
class PlayerManager;
class StatsManager;
class PopupMessage;
class ResumePrompt;
class RewardPopup;
class SignInPanel;
class SkinManager;
class StartupPage;
class UIManager;
}  // namespace game

namespace game::scene {

class SceneAssets;

struct SceneOptions {
    // The pictures and sounds to use; null: the process-wide generated set.
    const SceneAssets* assets = nullptr;
};

// The key objects of a built scene (all owned by the world).
struct GameScene {
    engine::SceneObject* canvas = nullptr;
    GameSettings* settings = nullptr;
    SkinManager* skins = nullptr;
    AudioManager* audio = nullptr;
    StatsManager* stats = nullptr;
    PlayerManager* players = nullptr;
    CoinManager* wallet = nullptr;
    BoardManager* board = nullptr;
    GameManager* game = nullptr;
    UIManager* ui = nullptr;
    StartupPage* startupPage = nullptr;
    ComingSoonPanel* comingSoon = nullptr;
    ResumePrompt* resumePrompt = nullptr;
    // The scene's one coin-reward popup and one message popup, for the panels that show them.
    RewardPopup* rewardPopup = nullptr;
    PopupMessage* popupMessage = nullptr;
    SignInPanel* signIn = nullptr;
    ChatPanel* chat = nullptr;
    // Tells the player what the game cannot do this time (save settings, for one).
    NoticeBanner* notice = nullptr;
    AdsBuilder::AdSystem ads;
};

// Builds the whole game into `world`: the managers, the canvas with every screen and overlay,
// and the screen controller wired to them. The managers come alive at once; the first frame
// runs their first-active steps (the board is created, the start-up page shows).
GameScene BuildGameScene(engine::World& world, const SceneOptions& options = {});

}  // namespace game::scene
