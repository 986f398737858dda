/*
 * Creates the manager objects in `world` and hands each component to the caller. Where a manager
 * has fields to fill, its object is switched off first, the component added and configured, and
 * the object switched on last, so the component never starts with half its fields set. The skin
 * and statistics managers take no fields and go straight onto an active object. The builder
 * remembers nothing between calls, so the order of the managers is up to the caller, and calling
 * one of the object-creating methods twice makes a second object.
 */
#include "app/scene/ManagersBuilder.h"

#include "app/scene/BoardGridBuilder.h"
#include "app/scene/SkinAssets.h"
#include "art/ArtLibrary.h"
#include "art/ArtNames.h"
#include "art/AudioLibrary.h"
#include "board/BoardManager.h"
#include "economy/CoinManager.h"
#include "economy/SkinManager.h"
#include "engine/AudioSource.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "match/GameManager.h"
#include "progress/GameSettings.h"
#include "progress/PlayerManager.h"
#include "progress/StatsManager.h"
#include "ui/AudioManager.h"

namespace game::scene {

GameSettings* ManagersBuilder::BuildSettings() const {
    // The settings object the world already has, or a new one.
    return GameSettings::Instance();
}

SkinManager* ManagersBuilder::BuildSkinManager(const SkinAssets& skins) const {
    // Registration has to come first: the new object is active, so the manager can start as soon
    // as it is added and must find the skins in place.
    skins.Register();
    engine::SceneObject* object = world.CreateObject("SkinManager");
    return object->AddComponent<SkinManager>();
}

AudioManager* ManagersBuilder::BuildAudio() const {
    engine::SceneObject* object = world.CreateObject("AudioManager");
    object->SetActive(false);
    // Two sources on one object let an effect play without taking over the source that carries the
    // music.
    engine::AudioSource* music = object->AddComponent<engine::AudioSource>();
    engine::AudioSource* effects = object->AddComponent<engine::AudioSource>();
    AudioManager* audio = object->AddComponent<AudioManager>();
    audio->bgmSource = music;
    audio->sfxSource = effects;
    // Each row pairs a clip field of AudioManager, as a pointer to member, with the name to look
    // up. A further sound needs just one more row.
    const struct {
        const engine::AudioClip* AudioManager::*clip;
        const char* name;
    } clips[] = {
        {&AudioManager::backgroundMusic, "bgm_guzheng"},
        {&AudioManager::buttonClickSFX, "sfx_button_click"},
        {&AudioManager::placePieceSFX, "sfx_place_stone"},
        {&AudioManager::movePieceSFX, "sfx_move_stone"},
        {&AudioManager::rewardTriggerSFX, "sfx_reward_trigger"},
        {&AudioManager::removePieceSFX, "sfx_remove_stone"},
        {&AudioManager::gameWinSFX, "sfx_game_win"},
        {&AudioManager::gameLoseSFX, "sfx_game_lose"},
        {&AudioManager::form2x2MatrixSFX, "sfx_form_2x2"},
        {&AudioManager::formSixLineMatrixSFX, "sfx_form_six_line"},
        {&AudioManager::transitionPhaseSFX, "sfx_transition_phase"},
        {&AudioManager::move2x2BreakSFX, "sfx_2x2_break"},
        {&AudioManager::sixLineBreakSFX, "sfx_six_line_break"},
    };
    // The fields receive pointers, not copies, so the clips must live as long as the manager uses
    // them.
    for (const auto& entry : clips)
        audio->*entry.clip = sounds.Find(entry.name);
    object->SetActive(true);
    return audio;
}

StatsManager* ManagersBuilder::BuildStatistics() const {
    return world.CreateObject("StatsManager")->AddComponent<StatsManager>();
}

PlayerManager* ManagersBuilder::BuildPlayers() const {
    engine::SceneObject* object = world.CreateObject("PlayerManager");
    object->SetActive(false);
    PlayerManager* players = object->AddComponent<PlayerManager>();
    // The avatar id is the index: the generated avatars in order, up to the first missing one.
    for (int id = 0;; ++id) {
        const engine::Sprite* avatar = art.Find(art::names::Avatar(id));
        // Stopping at the gap keeps index and id equal. With avatars 0, 1 and 3 present and 2
        // missing, the list is 0 and 1; skipping the gap instead would put avatar 3 at index 2.
        if (!avatar) break;
        players->avatarSprites.push_back(avatar);
    }
    object->SetActive(true);
    return players;
}

CoinManager* ManagersBuilder::BuildWallet() const {
    engine::SceneObject* object = world.CreateObject("CoinManager");
    object->SetActive(false);
    CoinManager* wallet = object->AddComponent<CoinManager>();
    wallet->initialCoins = 0;
    // Zero stands for "no cap" here, not for a wallet that can hold nothing.
    wallet->maxCoins = 0;
    object->SetActive(true);
    return wallet;
}

BoardManager* ManagersBuilder::BuildBoardManager() const {
    engine::SceneObject* object = world.CreateObject("BoardManager");
    object->SetActive(false);
    BoardManager* board = object->AddComponent<BoardManager>();
    // The factors come from the class that builds the grids, so a change there reaches the board
    // view as well.
    board->highlightScaleFactor6x6 = BoardGridBuilder::kHighlightFactor6x6;
    board->highlightScaleFactor8x8 = BoardGridBuilder::kHighlightFactor8x8;
    object->SetActive(true);
    return board;
}

GameManager* ManagersBuilder::BuildGameManager() const {
    engine::SceneObject* object = world.CreateObject("GameManager");
    object->SetActive(false);
    GameManager* game = object->AddComponent<GameManager>();
    game->defaultTurnDuration = 30;
    game->casualTurnDuration = 120;
    game->defaultAIThinkingTime = 1;
    // Casual mode has a range for the computer's thinking time where the default mode has one
    // value; keep the minimum no larger than the maximum.
    game->casualAIThinkingTimeMin = 5;
    game->casualAIThinkingTimeMax = 10;
    game->blackPieceSprites = art.BlackStones();
    game->whitePieceSprites = art.WhiteStones();
    object->SetActive(true);
    return game;
}

}  // namespace game::scene
