// The avatar pictures of the player records: the built-in list and the main player's own.
#include <algorithm>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "progress/AvatarManager.h"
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
    // A configured list is kept. When a load finds nothing the list stays empty, so the next call
    // tries again.
    if (!avatarSprites.empty()) return;
    avatarSprites = LoadAvatarFolder();
}

// Tries the custom picture first, then the built-in one at the clamped index, then the first
// usable entry of the list.
const engine::Sprite* PlayerManager::GetAvatarSprite(int avatarId) {
    EnsureAvatarSpritesLoaded();
    if (avatarId == CUSTOM_AVATAR_ID) {
        // Only a found picture is remembered; after a miss the cache is still null and the next
        // request asks the store again.
        if (customAvatarCache) return customAvatarCache;
        // The custom avatar is always the main player's, whichever record carries the id.
        if (mainPlayer) {
            if (AvatarManager* avatars = AvatarManager::Instance())
                customAvatarCache = avatars->GetCustomAvatar(mainPlayer->playerId);
            if (customAvatarCache) return customAvatarCache;
        }
        engine::Log::Warning("[PlayerManager.GetAvatarSprite] 无法找到自定义头像，使用默认头像");
        // Continues below as an ordinary request for the first built-in picture.
        avatarId = 0;
    }
    // Reached only when the load at the top found nothing, so this is a second attempt.
    if (avatarSprites.empty()) {
        engine::Log::Warning("[PlayerManager.GetAvatarSprite] 头像列表为空，重新加载");
        avatarSprites = LoadAvatarFolder();
        if (avatarSprites.empty()) {
            engine::Log::Error("[PlayerManager.GetAvatarSprite] 没有可用的头像");
            return nullptr;
        }
    }
    // Needs a non-empty list, as the upper bound would otherwise be -1, below the lower one, which
    // std::clamp does not allow. With 8 pictures, id 12 gives 7 and id -1 gives 0.
    const int index = std::clamp(avatarId, 0, static_cast<int>(avatarSprites.size()) - 1);
    if (const engine::Sprite* sprite = avatarSprites[index]) return sprite;
    engine::Log::Error(
        engine::Format("[PlayerManager.GetAvatarSprite] 索引 {0} 处的精灵为null！", index));
    // A list may hold null entries, so the first real picture stands in for a missing one.
    for (const engine::Sprite* sprite : avatarSprites)
        if (sprite) return sprite;
    return nullptr;
}

void PlayerManager::SetAvatarSprites(std::optional<std::vector<const engine::Sprite*>> sprites) {
    if (!sprites) {
        engine::Log::Error("[PlayerManager.SetAvatarSprites] 传入的头像精灵数组为null");
        return;
    }
    if (sprites->empty()) {
        engine::Log::Warning("[PlayerManager.SetAvatarSprites] 传入的头像精灵数组长度为0");
        return;
    }
    avatarSprites = std::move(*sprites);
    const int count = static_cast<int>(avatarSprites.size());
    // The custom id is not an index and must be left out of the range test, or a new list would
    // reset it to 0. With 6 pictures id 5 stays and id 6 is corrected.
    if (mainPlayer && mainPlayer->avatarId != CUSTOM_AVATAR_ID &&
        (mainPlayer->avatarId < 0 || mainPlayer->avatarId >= count)) {
        engine::Log::Warning(engine::Format(
            "[PlayerManager.SetAvatarSprites] 主玩家头像ID({0})超出有效范围[0-{1}]，正在修正",
            mainPlayer->avatarId, count - 1));
        mainPlayer->avatarId = 0;
        SaveMainPlayer();
    }
}

bool PlayerManager::SetCustomAvatar(const engine::Sprite* customSprite) {
    if (!customSprite) return false;
    if (!mainPlayer) {
        engine::Log::Error("[PlayerManager.SetCustomAvatar] 主玩家数据为空");
        return false;
    }
    AvatarManager* avatars = AvatarManager::Instance();
    // Only a picture that reached its file becomes the avatar: the earlier one stays otherwise.
    if (!avatars || !avatars->SaveCustomAvatar(mainPlayer->playerId, customSprite)) return false;
    // Replaces the cached picture; otherwise GetAvatarSprite would go on returning the previous
    // one.
    customAvatarCache = avatars->GetCustomAvatar(mainPlayer->playerId);
    mainPlayer->avatarId = CUSTOM_AVATAR_ID;
    SaveMainPlayer();
    return true;
}

// Drops only the remembered pointer; the main player's avatar id and the stored picture are
// untouched.
void PlayerManager::ClearCustomAvatarCache() { customAvatarCache = nullptr; }

}  // namespace game
