/*
 * Serves two sets of avatars: cells cut from a shared sheet, and players' own pictures held in a
 * map and backed by PNG files. Awake prepares the folder and the sheet list, which the other calls
 * rely on. Paths come from FileOf, which checks the id before building one. Saving and loading
 * both overwrite the Sprite that EntryOf made once for the player, so a pointer handed out earlier
 * shows the new pixels.
 */
#include "progress/AvatarManager.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/SpriteSupply.h"
#include "engine/World.h"

namespace game {

using engine::Log;
using engine::Sprite;

AvatarManager* AvatarManager::instance = nullptr;

namespace {

constexpr int PLAIN_AVATAR_SIDE = 64;

std::unique_ptr<Sprite> PlainWhiteAvatar() {
    auto sprite = std::make_unique<Sprite>("AvatarSheet_0", PLAIN_AVATAR_SIDE, PLAIN_AVATAR_SIDE);
    std::fill(sprite->pixels.begin(), sprite->pixels.end(), std::uint8_t{255});
    return sprite;
}

std::unique_ptr<Sprite> Cut(const Sprite& sheet, int index, int x0, int y0, int width, int height) {
    auto cell = std::make_unique<Sprite>("AvatarSheet_" + std::to_string(index), width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // The row's start in the sheet, at four bytes a pixel: in a sheet 600 wide with 100 x 100
        // cells, cell 8 has x0 = 200 and y0 = 100, so its first row starts at byte (100 * 600 +
        // 200) * 4 = 240800.
        const std::uint8_t* from =
            sheet.pixels.data() + (static_cast<std::size_t>(y0 + y) * sheet.width + x0) * 4;
        std::memcpy(cell->pixels.data() + y * rowBytes, from, rowBytes);
    }
    return cell;
}

}  // namespace

AvatarManager* AvatarManager::Instance() {
    if (instance) return instance;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    return world->CreateObject("AvatarManager")->AddComponent<AvatarManager>();
}

bool AvatarManager::IsValidPlayerId(std::string_view playerId) {
    static constexpr std::size_t GROUPS[] = {8, 4, 4, 4, 12};
    std::size_t at = 0;
    for (std::size_t group = 0; group < std::size(GROUPS); ++group) {
        // The bounds test comes before the read, and `at` steps over the hyphen only when there is
        // a character to look at.
        if (group > 0 && (at >= playerId.size() || playerId[at++] != '-')) return false;
        for (std::size_t i = 0; i < GROUPS[group]; ++i, ++at) {
            if (at >= playerId.size() || !std::isxdigit(static_cast<unsigned char>(playerId[at])))
                return false;
        }
    }
    // Refuses trailing characters: 32 digits and 4 hyphens make exactly 36.
    return at == playerId.size();
}

void AvatarManager::Awake() {
    // A second manager removes its own object and stops before it touches the folder or the sheet.
    // Its OnDestroy then leaves the first one's pointer alone.
    if (instance && instance != this) {
        Object().GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    const std::string dataPath = engine::Application::PersistentDataPath();
    if (!dataPath.empty()) {
        customAvatarPath = std::filesystem::path(dataPath) / CUSTOM_AVATAR_FOLDER;
        // An existing folder is the usual case after the first run, so EEXIST is no error. mkdir
        // makes one level only: the data directory itself must already exist.
        if (::mkdir(customAvatarPath.c_str(), 0700) != 0 && errno != EEXIST)
            Log::Error("[AvatarManager] 无法创建自定义头像目录: " + customAvatarPath.string() +
                       ": " + std::strerror(errno));
    } else {
        Log::Error("[AvatarManager] 没有数据目录，无法保存自定义头像");
    }
    BuildSheetList();
}

void AvatarManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Clearing sheetPictures frees the old cells, so pointers from an earlier GetAvatar would not
// survive another call.
void AvatarManager::BuildSheetList() {
    sheetPictures.clear();
    avatarList.clear();
    const Sprite* sheet = engine::Resources::Load<Sprite>(AVATAR_SHEET);
    // A sheet painted on demand is painted for this and lets its pixels go afterwards.
    if (sheet) engine::SpriteSupply::EnsurePixels(sheet);
    // Each cell needs at least one pixel, and the buffer must hold exactly four bytes per pixel,
    // or Cut would copy from outside it.
    const bool usable =
        sheet && sheet->width >= SHEET_COLUMNS && sheet->height >= SHEET_ROWS &&
        sheet->pixels.size() == static_cast<std::size_t>(sheet->width) * sheet->height * 4;
    if (!usable) {
        Log::Error(sheet ? "[AvatarManager] 头像图集太小，无法切成6x3个头像"
                         : "[AvatarManager] 找不到头像图集 " + std::string(AVATAR_SHEET));
        sheetPictures.push_back(PlainWhiteAvatar());
    } else {
        // Division drops the remainder: a sheet 605 wide gives cells of 100 and leaves its last 5
        // pixel columns unused.
        const int width = sheet->width / SHEET_COLUMNS;
        const int height = sheet->height / SHEET_ROWS;
        for (int row = 0; row < SHEET_ROWS; ++row) {
            for (int column = 0; column < SHEET_COLUMNS; ++column)
                sheetPictures.push_back(Cut(*sheet, row * SHEET_COLUMNS + column, column * width,
                                            row * height, width, height));
        }
        // Must come after the last Cut, which copies straight out of these pixels.
        engine::SpriteSupply::ReleasePixels(sheet);
    }
    for (const auto& picture : sheetPictures)
        avatarList.push_back(picture.get());
    initialized = true;
}

// An id outside the list, such as 999 with 18 cells, gets the first picture; null comes back only
// while the list is empty.
const Sprite* AvatarManager::GetAvatar(int id) const {
    if (avatarList.empty()) return nullptr;
    return id >= 0 && id < GetAvatarCount() ? avatarList[id] : avatarList.front();
}

std::optional<std::filesystem::path> AvatarManager::FileOf(const std::string& playerId) const {
    if (!IsValidPlayerId(playerId)) {
        Log::Error("[AvatarManager] 玩家ID格式无效，拒绝访问头像文件: \"" + playerId + "\"");
        return std::nullopt;
    }
    // Not logged here, since Awake has already reported the absent data directory.
    if (customAvatarPath.empty()) return std::nullopt;
    return customAvatarPath / (playerId + ".png");
}

// Creates the entry on first use but leaves `kept` false; the caller sets it once the pixels are
// in place. The Sprite is never replaced, only assigned to.
AvatarManager::CustomAvatar& AvatarManager::EntryOf(const std::string& playerId) {
    CustomAvatar& entry = customAvatars[playerId];
    if (!entry.picture) entry.picture = std::make_unique<Sprite>();
    return entry;
}

bool AvatarManager::SaveCustomAvatar(const std::string& playerId, const Sprite* customSprite) {
    if (!customSprite) {
        Log::Error("自定义头像 Sprite 为空");
        return false;
    }
    const std::optional<std::filesystem::path> file = FileOf(playerId);
    if (!file) {
        Log::Error("保存自定义头像失败: 无效的玩家ID或数据目录");
        return false;
    }
    const engine::PngEncodeResult encoded = engine::ImageCodec::EncodePng(*customSprite);
    if (!encoded.success) {
        Log::Error("保存自定义头像失败: " + encoded.error);
        return false;
    }
    // The file is written before the kept picture changes, so a failed write leaves both as they
    // were.
    if (!engine::Files::WriteBytes(*file, encoded.bytes)) {
        Log::Error("保存自定义头像失败: 无法写入 " + file->string());
        return false;
    }
    CustomAvatar& entry = EntryOf(playerId);
    // The assignment below overwrites the version too, so the old one is set aside and raised by
    // one: a picture at 4 becomes 5 whatever number the source carried.
    const std::uint32_t version = entry.picture->version;
    *entry.picture = *customSprite;
    entry.picture->name = "CustomAvatar_" + playerId;
    entry.picture->version = version + 1;
    entry.kept = true;
    return true;
}

const Sprite* AvatarManager::GetCustomAvatar(const std::string& playerId) {
    // A kept picture is returned without a look at the disk. An entry whose picture was deleted
    // falls through to the file.
    if (auto found = customAvatars.find(playerId);
        found != customAvatars.end() && found->second.kept)
        return found->second.picture.get();
    const std::optional<std::filesystem::path> file = FileOf(playerId);
    if (!file || !engine::Files::Exists(*file)) return nullptr;
    std::string why;
    const auto bytes = engine::Files::ReadRegularFile(*file, MAX_FILE_BYTES, &why);
    if (!bytes) {
        Log::Error("加载自定义头像失败: " + why);
        return nullptr;
    }
    engine::ImageDecodeResult decoded =
        engine::ImageCodec::DecodeToFit(*bytes, MAX_PICTURE_SIDE, MAX_PICTURE_SIDE);
    if (!decoded.success) {
        // The file is left where it is: it may be the only copy of the player's picture.
        Log::Error("加载自定义头像失败: " + decoded.error);
        return nullptr;
    }
    // The entry is made only after a successful decode, so a failed load adds nothing to the map.
    CustomAvatar& entry = EntryOf(playerId);
    const std::uint32_t version = entry.picture->version;
    *entry.picture = std::move(decoded.sprite);
    entry.picture->name = "CustomAvatar_" + playerId;
    entry.picture->version = version + 1;
    entry.kept = true;
    return entry.picture.get();
}

void AvatarManager::DeleteCustomAvatar(const std::string& playerId) {
    // The picture object stays (screens may show it); it is just no longer the player's.
    if (auto found = customAvatars.find(playerId); found != customAvatars.end())
        found->second.kept = false;
    const std::optional<std::filesystem::path> file = FileOf(playerId);
    if (!file || !engine::Files::Exists(*file)) return;
    // With an error_code, remove reports a failure here instead of throwing.
    std::error_code error;
    if (!std::filesystem::remove(*file, error))
        Log::Error("删除自定义头像失败: " + error.message());
}

// Looks only for the file and does not decode it, so GetCustomAvatar can still return null after a
// true answer.
bool AvatarManager::HasCustomAvatar(const std::string& playerId) {
    if (auto found = customAvatars.find(playerId);
        found != customAvatars.end() && found->second.kept)
        return true;
    const std::optional<std::filesystem::path> file = FileOf(playerId);
    return file && engine::Files::Exists(*file);
}

}  // namespace game
