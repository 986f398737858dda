#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"

namespace engine {
struct AudioClip;
class SceneObject;
struct Sprite;
class World;
}  // namespace engine

namespace game {

class AudioManager;
class BoardManager;
class CoinManager;
class GameManager;
class GameSettings;
class PlayerManager;
class StatsManager;
class UIManager;

// The objects a match needs, built in a world without a window: the settings, the audio
// channels, the statistics, the player registry (with named avatar pictures) and the coin
// wallet, which record every finished match in the world's preference store, the screen
// controller, the board view with a 6x6 and an 8x8 grid, and the match
// controller with named stone pictures. It owns the pictures and sounds the objects show and
// play, so it must outlive them: its destructor removes the objects it built.
class MatchScene {
public:
    struct Options {
        // Pictures per colour ("black_0", "black_1", ...); a stone's identity key is its name.
        int stoneVariants = 3;
    };

    explicit MatchScene(engine::World& world);
    MatchScene(engine::World& world, Options options);
    ~MatchScene();
    MatchScene(const MatchScene&) = delete;
    MatchScene& operator=(const MatchScene&) = delete;

    GameManager& Game() const { return *game; }
    BoardManager& Board() const { return *board; }
    GameSettings& Settings() const { return *settings; }
    AudioManager& Audio() const { return *audio; }
    UIManager& Ui() const { return *ui; }
    StatsManager& Stats() const { return *stats; }
    PlayerManager& Players() const { return *players; }
    CoinManager& Wallet() const { return *wallet; }

    static constexpr int kAvatarCount = 4;

    // The overlay picture of a highlight type (named after the type), null for None.
    const engine::Sprite* HighlightSprite(HighlightType type) const;
    // The highlight a picture stands for; None for any other picture.
    HighlightType HighlightOf(const engine::Sprite* sprite) const;

private:
    const engine::Sprite* MakeSprite(std::string name);
    const engine::AudioClip* MakeClip(std::string name);
    void BuildAudio();
    void BuildProgress();
    void BuildBoard();
    void BuildGame(const Options& options);

    engine::World& world;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    std::vector<const engine::Sprite*> highlights;  // indexed by HighlightType
    std::vector<engine::SceneObject*> roots;
    GameSettings* settings = nullptr;
    AudioManager* audio = nullptr;
    UIManager* ui = nullptr;
    StatsManager* stats = nullptr;
    PlayerManager* players = nullptr;
    CoinManager* wallet = nullptr;
    BoardManager* board = nullptr;
    GameManager* game = nullptr;
};

}  // namespace game
