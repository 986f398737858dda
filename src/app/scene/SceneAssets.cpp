/*
 * Creates the art, audio and skins, and manages the optional background composing of music. The
 * constructor builds sounds on a temporary thread while the calling thread builds the pictures,
 * and joins before returning. In Later mode the order is StartCompletion, then repeated
 * TakeCompletion calls until pending clears; the worker passes its clip through composedMusic and
 * signals with workerDone.
 */
#include "app/scene/SceneAssets.h"

#include <algorithm>

#include "app/scene/MatchScreenBuilder.h"
#include "app/scene/SceneStyle.h"
#include "app/scene/SkinAssets.h"
#include "art/ArtLibrary.h"
#include "art/ArtNames.h"
#include "art/AudioLibrary.h"
#include "art/SkinArt.h"
#include "engine/AudioClip.h"
#include "engine/Sprite.h"

namespace game::scene {

SceneAssets::SceneAssets(Completion completion, int boardSize, Sound sound,
                         std::vector<std::unique_ptr<engine::Sprite>> firstScreen)
    : pending(completion == Completion::Later) {
    const bool silent = sound == Sound::Silent;
    // Silent with AtOnce also selects Later here, but pending is false, so StartCompletion returns
    // at once and no music is composed.
    const auto music =
        pending || silent ? art::AudioLibrary::Music::Later : art::AudioLibrary::Music::Composed;
    const auto effects =
        silent ? art::AudioLibrary::Effects::None : art::AudioLibrary::Effects::Rendered;
    const auto painting =
        pending ? art::ArtLibrary::Painting::OnDemand : art::ArtLibrary::Painting::AtOnce;
    // This thread writes only audio and the code below never touches it, so the two sides need no
    // lock before the join.
    std::thread sounds([this, music, effects] {
        audio =
            std::make_unique<art::AudioLibrary>(art::AudioLibrary::kDefaultSeed, music, effects);
    });
    art = std::make_unique<art::ArtLibrary>(art::ArtLibrary::kDefaultSeed, 0, painting, boardSize,
                                            std::move(firstScreen));
    skinArt = std::make_unique<art::SkinArt>(boardSize);
    // Needs both skinArt and art, so it comes after them.
    skins = std::make_unique<SkinAssets>(*skinArt, art->Find(art::names::kCellBackground));
    sounds.join();
}

SceneAssets::~SceneAssets() {
    // Destroying a joinable std::thread terminates the program, and the worker still writes to
    // members of this object.
    if (worker.joinable()) worker.join();
}

void SceneAssets::StartCompletion(bool composeMusic) {
    // A repeated call does nothing while the first worker is unjoined, even if it has already
    // finished.
    if (!pending || worker.joinable()) return;
    worker = std::thread([this, composeMusic] {
        if (composeMusic) composedMusic = art::AudioLibrary::ComposeMusic();
        // Set last, so a reader that sees true also sees the finished clip. It is set without
        // music too, which lets TakeCompletion clear pending and return null.
        workerDone = true;
    });
}

std::unique_ptr<engine::AudioClip> SceneAssets::TakeCompletion() {
    if (!pending || !workerDone) return nullptr;
    worker.join();
    pending = false;
    return std::move(composedMusic);
}

int SceneAssets::BoardPictureSize(float windowWidth, float windowHeight) {
    // The screens are laid out on the reference canvas and scaled to fit the window.
    const float scale = std::min(windowWidth / style::kWidth, windowHeight / style::kHeight);
    // The tighter side decides: a 1080 by 960 window gives min(1, 0.5), so the board is sized at
    // half its reference side.
    return art::BoardGeometry::PictureSizeFor(MatchScreenBuilder::kBoardSide * scale);
}

const SceneAssets& SceneAssets::Shared() {
    static const SceneAssets assets;
    return assets;
}

}  // namespace game::scene
