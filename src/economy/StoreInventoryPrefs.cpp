/*
 * Reads and writes the player's inventory as JSON text in the preference store. Loading salvages
 * what it can: text of the wrong shape gives an empty inventory, while one bad record costs only
 * itself. In both cases the original text is kept aside, because the next Save replaces the stored
 * value with what was loaded.
 */
#include "economy/StoreInventoryPrefs.h"

#include <string>

#include "engine/DamagedValueBackup.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace game::store {

namespace {

using engine::StoreLogger;

// The stored text, unchanged, under a backup key nothing else writes, so no later save of the
// inventory can lose it.
void KeepAside(const std::string& problem) {
    engine::DamagedValueBackup::Keep("[StoreInventory]", StoreInventoryPrefs::PREFS_KEY, problem);
}

}  // namespace

StoreInventorySave StoreInventoryPrefs::Load() {
    StoreInventorySave save;
    const std::string text = engine::Prefs::GetString(PREFS_KEY, "");
    // Nothing stored means an empty inventory, with no error and no backup.
    if (text.empty()) return save;

    engine::Json json;
    try {
        json = engine::Json::parse(text);
    } catch (const std::exception& error) {
        StoreLogger::Error(std::string("[StoreInventory] 解析存档失败: ") + error.what());
        KeepAside("不是 JSON");
        return save;
    }
    // Text such as "[]" or "5" parses as JSON, so the shape needs its own check.
    if (!json.is_object()) {
        StoreLogger::Error("[StoreInventory] 解析存档失败: 存档不是对象");
        KeepAside("不是对象");
        return save;
    }
    const auto records = json.find("records");
    if (records == json.end()) return save;
    if (!records->is_array()) {
        StoreLogger::Error("[StoreInventory] 解析存档失败: records 不是数组");
        KeepAside("records 不是数组");
        return save;
    }
    int skipped = 0;
    for (std::size_t i = 0; i < records->size(); ++i) {
        // Each record has its own try: if the second of three is unreadable, the other two are
        // still returned and skipped ends at 1.
        try {
            save.records.push_back((*records)[i].get<StoreInventoryRecord>());
        } catch (const std::exception& error) {
            ++skipped;
            StoreLogger::Error("[StoreInventory] 跳过无法读取的记录 " + std::to_string(i) + ": " +
                               error.what());
        }
    }
    // One backup holds the whole text, however many records failed.
    if (skipped > 0) KeepAside(std::to_string(skipped) + " 条记录无法读取");
    return save;
}

void StoreInventoryPrefs::Save(const StoreInventorySave& data) {
    engine::Prefs::SetString(PREFS_KEY, engine::ToJson(data));
    engine::Prefs::Save();
}

}  // namespace game::store
