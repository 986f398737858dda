#include "economy/StoreInventoryPrefs.h"

#include <string>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace game::store {

namespace {

using engine::StoreLogger;

// The stored text, unchanged, under a key nothing else writes, so a later save cannot lose it.
void KeepAside(const std::string& text, const std::string& problem) {
    const std::string base = std::string(StoreInventoryPrefs::PREFS_KEY) + ".damaged.";
    int n = 1;
    while (engine::Prefs::HasKey(base + std::to_string(n)))
        ++n;
    const std::string backup = base + std::to_string(n);
    engine::Prefs::SetString(backup, text);
    engine::Prefs::Save();
    StoreLogger::Error("[StoreInventory] 存档未能完整读取（" + problem + "），原内容已备份到 \"" +
                       backup + "\"");
}

}  // namespace

StoreInventorySave StoreInventoryPrefs::Load() {
    StoreInventorySave save;
    const std::string text = engine::Prefs::GetString(PREFS_KEY, "");
    if (text.empty()) return save;

    engine::Json json;
    try {
        json = engine::Json::parse(text);
    } catch (const std::exception& error) {
        StoreLogger::Error(std::string("[StoreInventory] 解析存档失败: ") + error.what());
        KeepAside(text, "不是 JSON");
        return save;
    }
    if (!json.is_object()) {
        StoreLogger::Error("[StoreInventory] 解析存档失败: 存档不是对象");
        KeepAside(text, "不是对象");
        return save;
    }
    const auto records = json.find("records");
    if (records == json.end()) return save;
    if (!records->is_array()) {
        StoreLogger::Error("[StoreInventory] 解析存档失败: records 不是数组");
        KeepAside(text, "records 不是数组");
        return save;
    }
    int skipped = 0;
    for (std::size_t i = 0; i < records->size(); ++i) {
        try {
            save.records.push_back((*records)[i].get<StoreInventoryRecord>());
        } catch (const std::exception& error) {
            ++skipped;
            StoreLogger::Error("[StoreInventory] 跳过无法读取的记录 " + std::to_string(i) + ": " +
                               error.what());
        }
    }
    if (skipped > 0) KeepAside(text, std::to_string(skipped) + " 条记录无法读取");
    return save;
}

void StoreInventoryPrefs::Save(const StoreInventorySave& data) {
    engine::Prefs::SetString(PREFS_KEY, engine::ToJson(data));
    engine::Prefs::Save();
}

}  // namespace game::store
