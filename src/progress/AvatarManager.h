#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace game {

// Stores the players' own avatar pictures, one PNG file per player id in the "CustomAvatars"
// folder of the data directory, and keeps the pictures it has read. It also cuts the avatar
// sheet into its 6 x 3 pictures. Only ids of the 8-4-4-4-12 hexadecimal form name files; any
// other id is refused, so a stored id can never lead outside that folder.
class AvatarManager : public engine::Component {
public:
    static constexpr int CUSTOM_AVATAR_ID = 999;
    static constexpr const char* CUSTOM_AVATAR_FOLDER = "CustomAvatars";
    static constexpr const char* AVATAR_SHEET = "AvatarSheets/Avatars";
    static constexpr int SHEET_COLUMNS = 6;
    static constexpr int SHEET_ROWS = 3;
    // Larger files are never read; larger pictures are scaled down to fit.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{32} << 20;
    static constexpr int MAX_PICTURE_SIDE = 512;

    // The current instance; created on a new "AvatarManager" object of the current world when
    // there is none (null only without a world).
    static AvatarManager* Instance();

    static bool IsValidPlayerId(std::string_view playerId);

    // Writes the picture as the player's file (a temporary file renamed over the old one) and
    // keeps it. False, with the reason logged, when nothing was written: the kept picture and
    // the old file stay as they were.
    bool SaveCustomAvatar(const std::string& playerId, const engine::Sprite* customSprite);
    // The kept picture, else the one read from the player's file, else null. The picture stays
    // valid, and shows a later save of the same player, as long as this manager exists.
    const engine::Sprite* GetCustomAvatar(const std::string& playerId);
    void DeleteCustomAvatar(const std::string& playerId);
    bool HasCustomAvatar(const std::string& playerId);

    // The sheet's pictures, left to right from the top row.
    const engine::Sprite* GetAvatar(int id) const;
    const std::vector<const engine::Sprite*>& GetAllAvatars() const { return avatarList; }
    int GetAvatarCount() const { return static_cast<int>(avatarList.size()); }

    // The folder of the files; empty without a data directory.
    const std::filesystem::path& CustomAvatarPath() const { return customAvatarPath; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // A player's picture. The object lives as long as the manager, so pointers handed out stay
    // valid; `kept` says whether its pixels are the player's current picture.
    struct CustomAvatar {
        std::unique_ptr<engine::Sprite> picture;
        bool kept = false;
    };

    // The player's file, or none (with an error logged) for an id that names no file.
    std::optional<std::filesystem::path> FileOf(const std::string& playerId) const;
    CustomAvatar& EntryOf(const std::string& playerId);
    void BuildSheetList();

    std::map<std::string, CustomAvatar> customAvatars;
    std::filesystem::path customAvatarPath;
    std::vector<std::unique_ptr<engine::Sprite>> sheetPictures;
    std::vector<const engine::Sprite*> avatarList;
    bool initialized = false;

    static AvatarManager* instance;
};

}  // namespace game
