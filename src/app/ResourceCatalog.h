#pragma once

#include <memory>
#include <string>

#include "engine/AudioClip.h"

namespace game::scene {
class SceneAssets;
}

namespace app {

// Hands the generated pictures and clips to engine::Resources (the pictures lent, the clips
// owned from then on):
// the 18 avatars under "Avatars/" in id order (the folder the player records load), the avatar
// sheet as "AvatarSheets/Avatars", every other picture under "Sprites/" and every clip under
// "Audio/", each by its own name. The objects do not move, so pointers the scene took while it
// was built stay valid.
class ResourceCatalog {
public:
    static constexpr const char* kAvatarFolder = "Avatars";
    static constexpr const char* kAvatarSheet = "AvatarSheets/Avatars";
    static constexpr const char* kSpriteFolder = "Sprites";
    static constexpr const char* kAudioFolder = "Audio";

    // Returns the number of objects registered.
    static int Register(game::scene::SceneAssets& assets);
    // A clip made after Register (the deferred music), under the same folder.
    static const engine::AudioClip* RegisterClip(std::unique_ptr<engine::AudioClip> clip);
};

}  // namespace app
