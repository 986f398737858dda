/*
 * Fills the engine's resource registry from the scene's art and audio libraries. Pictures go in by
 * raw pointer in two passes, numbered avatars and then the rest, while clips are moved out of
 * their library. Register and later callers both send clips through RegisterClip, so a clip's path
 * is built in one place.
 */
#include "app/ResourceCatalog.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/scene/SceneAssets.h"
#include "art/ArtLibrary.h"
#include "art/ArtNames.h"
#include "art/AudioLibrary.h"
#include "engine/AudioClip.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace app {

int ResourceCatalog::Register(game::scene::SceneAssets& assets) {
    // The pictures stay the library's (it paints them on demand): the registry borrows them.
    const auto& sprites = assets.Art().Sprites();
    int registered = 0;
    // Avatars first, in id order: the folder's registration order is the avatar id.
    std::vector<const engine::Sprite*> avatars;
    // No count is given: the walk stops at the first id without a sprite. If id 5 were missing,
    // avatars 6 and up would fall to the second loop and land under the sprite folder.
    for (int id = 0;; ++id) {
        const std::string name = game::art::names::Avatar(id);
        auto found = std::find_if(sprites.begin(), sprites.end(),
                                  [&](const auto& sprite) { return sprite->name == name; });
        if (found == sprites.end()) break;
        engine::Resources::RegisterBorrowed(std::string(kAvatarFolder) + "/" + name, found->get());
        avatars.push_back(found->get());
        ++registered;
    }
    for (const auto& sprite : sprites) {
        if (std::find(avatars.begin(), avatars.end(), sprite.get()) != avatars.end()) continue;
        const std::string path = sprite->name == game::art::names::kAvatarSheet
                                     ? std::string(kAvatarSheet)
                                     : std::string(kSpriteFolder) + "/" + sprite->name;
        engine::Resources::RegisterBorrowed(path, sprite.get());
        ++registered;
    }
    for (auto& clip : assets.MutableAudio().TakeClips()) {
        RegisterClip(std::move(clip));
        ++registered;
    }
    return registered;
}

const engine::AudioClip* ResourceCatalog::RegisterClip(std::unique_ptr<engine::AudioClip> clip) {
    // Built before the move below, which leaves clip null.
    const std::string path = std::string(kAudioFolder) + "/" + clip->name;
    return engine::Resources::Register(path, std::move(clip));
}

}  // namespace app
