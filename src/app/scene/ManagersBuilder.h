#pragma once

namespace engine {
class World;
}

namespace game {
class AudioManager;
class BoardManager;
class CoinManager;
class GameManager;
class GameSettings;
class PlayerManager;
class SkinManager;
class StatsManager;
}  // namespace game

namespace game::art {
class ArtLibrary;
class AudioLibrary;
}  // namespace game::art

namespace game::scene {

class SkinAssets;

// The managers of the scene, each on a root object of its own, configured before they come
// alive: settings, audio with the generated clips, the statistics, the player registry with
// the generated avatars, the coin wallet, the board view and the match controller with its
// timing and the generated stones. The statistics come before the players (a fresh install
// then writes no statistics before its first match) and the wallet after them. The screen
// controller is built with the screens, after the wallet (it follows the balance from its
// creation on).
class ManagersBuilder {
public:
    ManagersBuilder(engine::World& world, const art::ArtLibrary& art,
                    const art::AudioLibrary& sounds)
        : world(world), art(art), sounds(sounds) {}

    GameSettings* BuildSettings() const;
    // Lends the skins to the resources registry and starts the skin system on them: before the
    // managers that show skins.
    SkinManager* BuildSkinManager(const SkinAssets& skins) const;
    AudioManager* BuildAudio() const;
    StatsManager* BuildStatistics() const;
    PlayerManager* BuildPlayers() const;
    // No starting coins and no cap.
    CoinManager* BuildWallet() const;
    BoardManager* BuildBoardManager() const;
    // The board grids must be in place: the controller creates its board when first active.
    GameManager* BuildGameManager() const;

private:
    engine::World& world;
    const art::ArtLibrary& art;
    const art::AudioLibrary& sounds;
};

}  // namespace game::scene
