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

SceneAssets::SceneAssets(Completion completion, int boardSize)
    : pending(completion == Completion::Later), boardSize(boardSize) {
    const auto music =
        pending ? art::AudioLibrary::Music::Later : art::AudioLibrary::Music::Composed;
    const auto boards = pending ? art::ArtLibrary::Boards::Blank : art::ArtLibrary::Boards::Painted;
    std::thread sounds([this, music] {
        audio = std::make_unique<art::AudioLibrary>(art::AudioLibrary::kDefaultSeed, music);
    });
    art = std::make_unique<art::ArtLibrary>(art::ArtLibrary::kDefaultSeed, 0, boards, boardSize);
    skinArt = std::make_unique<art::SkinArt>(boardSize);
    skins = std::make_unique<SkinAssets>(*skinArt, art->Find(art::names::kCellBackground));
    sounds.join();
    blankBoards = art->BlankBoards();
}

SceneAssets::~SceneAssets() {
    if (worker.joinable()) worker.join();
}

void SceneAssets::StartCompletion(bool composeMusic) {
    if (!pending || worker.joinable()) return;
    worker = std::thread([this, composeMusic] {
        paintedBoards = art::ArtLibrary::PaintBoards(art::ArtLibrary::kDefaultSeed, boardSize);
        if (composeMusic) composedMusic = art::AudioLibrary::ComposeMusic();
        workerDone = true;
    });
}

std::unique_ptr<engine::AudioClip> SceneAssets::TakeCompletion() {
    if (!pending || !workerDone) return nullptr;
    worker.join();
    art::ArtLibrary::FillBlankBoards(blankBoards, std::move(paintedBoards));
    pending = false;
    return std::move(composedMusic);
}

int SceneAssets::BoardPictureSize(float windowWidth, float windowHeight) {
    // The screens are laid out on the reference canvas and scaled to fit the window.
    const float scale = std::min(windowWidth / style::kWidth, windowHeight / style::kHeight);
    return art::BoardGeometry::PictureSizeFor(MatchScreenBuilder::kBoardSide * scale);
}

const SceneAssets& SceneAssets::Shared() {
    static const SceneAssets assets;
    return assets;
}

}  // namespace game::scene
