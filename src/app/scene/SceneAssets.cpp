#include "app/scene/SceneAssets.h"

#include <thread>

#include "art/ArtLibrary.h"
#include "art/AudioLibrary.h"

namespace game::scene {

SceneAssets::SceneAssets() {
    std::thread sounds([this] { audio = std::make_unique<art::AudioLibrary>(); });
    art = std::make_unique<art::ArtLibrary>();
    sounds.join();
}

SceneAssets::~SceneAssets() = default;

const SceneAssets& SceneAssets::Shared() {
    static const SceneAssets assets;
    return assets;
}

}  // namespace game::scene
