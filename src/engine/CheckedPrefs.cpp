#include "engine/CheckedPrefs.h"

#include <variant>

namespace engine {

int CheckedPrefs::GetInt(std::string_view owner, const std::string& key, int defaultValue,
                         int minValue, int maxValue) {
    const std::optional<PrefValue> raw = Prefs::GetValue(key);
    if (!raw) return defaultValue;
    const int* value = std::get_if<int>(&*raw);
    if (!value) {
        DamagedValueBackup::Keep(owner, key, "不是整数");
        return defaultValue;
    }
    if (*value < minValue || *value > maxValue) {
        DamagedValueBackup::Keep(owner, key,
                                 "超出范围 " + std::to_string(minValue) + ".." +
                                     std::to_string(maxValue) + ": " + std::to_string(*value));
        return defaultValue;
    }
    return *value;
}

std::string CheckedPrefs::GetString(std::string_view owner, const std::string& key,
                                    const std::string& defaultValue) {
    const std::optional<PrefValue> raw = Prefs::GetValue(key);
    if (!raw) return defaultValue;
    const std::string* value = std::get_if<std::string>(&*raw);
    if (!value) {
        DamagedValueBackup::Keep(owner, key, "不是文本");
        return defaultValue;
    }
    return *value;
}

std::optional<std::string> CheckedPrefs::RecordText(std::string_view owner,
                                                    const std::string& key) {
    std::string text = GetString(owner, key);
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace engine
