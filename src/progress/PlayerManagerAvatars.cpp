// The built-in avatar pictures of the player records.
#include <algorithm>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "progress/PlayerManager.h"

namespace game {

namespace {

// Every picture of the folder, in registration order (the avatar id); a single
// "Avatars/Avatars" picture is one of them.
constexpr const char* kAvatarFolder = "Avatars";

std::vector<const engine::Sprite*> LoadAvatarFolder() {
    std::vector<const engine::Sprite*> found;
    for (const engine::Sprite* sprite : engine::Resources::LoadAll<engine::Sprite>(kAvatarFolder))
        found.push_back(sprite);
    return found;
}

}  // namespace

void PlayerManager::EnsureAvatarSpritesLoaded() {
    if (!avatarSprites.empty()) return;
    avatarSprites = LoadAvatarFolder();
}

const engine::Sprite* PlayerManager::GetAvatarSprite(int avatarId) {
    EnsureAvatarSpritesLoaded();
    if (avatarId == CUSTOM_AVATAR_ID) {
        if (customAvatarCache) return customAvatarCache;
        engine::Log::Warning("[PlayerManager.GetAvatarSprite] 无法找到自定义头像，使用默认头像");
        avatarId = 0;
    }
    if (avatarSprites.empty()) {
        engine::Log::Warning("[PlayerManager.GetAvatarSprite] 头像列表为空，重新加载");
        avatarSprites = LoadAvatarFolder();
        if (avatarSprites.empty()) {
            engine::Log::Error("[PlayerManager.GetAvatarSprite] 没有可用的头像");
            return nullptr;
        }
    }
    const int index = std::clamp(avatarId, 0, static_cast<int>(avatarSprites.size()) - 1);
    if (const engine::Sprite* sprite = avatarSprites[index]) return sprite;
    engine::Log::Error(
        engine::Format("[PlayerManager.GetAvatarSprite] 索引 {0} 处的精灵为null！", index));
    for (const engine::Sprite* sprite : avatarSprites)
        if (sprite) return sprite;
    return nullptr;
}

}  // namespace game
