/*
 * Reads typed values from the preference store and decides what a caller gets when the stored
 * content does not fit. Each getter fetches the raw variant once, returns the default if it is
 * absent, and then checks type and range. Content that cannot be used is backed up before the
 * default is returned, because the caller may later overwrite the key.
 */
#include "engine/CheckedPrefs.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/Log.h"

namespace engine {

int CheckedPrefs::GetInt(std::string_view owner, const std::string& key, int defaultValue,
                         int minValue, int maxValue) {
    const std::optional<PrefValue> raw = Prefs::GetValue(key);
    if (!raw) return defaultValue;
    // A stored float is refused too, even a whole one; only GetFloat converts between number
    // kinds.
    const int* value = std::get_if<int>(&*raw);
    if (!value) {
        DamagedValueBackup::Keep(owner, key, "不是整数");
        return defaultValue;
    }
    // Unlike GetFloat, an integer outside the range is not clamped but treated as damage.
    if (*value < minValue || *value > maxValue) {
        DamagedValueBackup::Keep(owner, key,
                                 "超出范围 " + std::to_string(minValue) + ".." +
                                     std::to_string(maxValue) + ": " + std::to_string(*value));
        return defaultValue;
    }
    return *value;
}

float CheckedPrefs::GetFloat(std::string_view owner, const std::string& key, float defaultValue,
                             float minValue, float maxValue) {
    const std::optional<PrefValue> raw = Prefs::GetValue(key);
    if (!raw) return defaultValue;
    float value = 0;
    if (const float* stored = std::get_if<float>(&*raw)) {
        value = *stored;
    } else if (const int* whole = std::get_if<int>(&*raw)) {
        value = static_cast<float>(*whole);
    } else {
        DamagedValueBackup::Keep(owner, key, "不是数字");
        return defaultValue;
    }
    // This has to come before the range check: NaN compares false with both bounds and would be
    // returned as good.
    if (!std::isfinite(value)) {
        DamagedValueBackup::Keep(owner, key, "不是有限的数字");
        return defaultValue;
    }
    // Only the returned number is clamped, the store is left alone: 1.5 in 0..1 gives 1, with a
    // warning on each read.
    if (value < minValue || value > maxValue) {
        const float clamped = std::clamp(value, minValue, maxValue);
        Log::Warning(std::string(owner) + " 存储值 \"" + key + "\" 超出范围 " +
                     std::to_string(minValue) + ".." + std::to_string(maxValue) + ": " +
                     std::to_string(value) + "，按 " + std::to_string(clamped) + " 使用");
        return clamped;
    }
    return value;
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

// GetString's default is the empty string, so missing, empty and wrongly typed values all end as
// none here.
std::optional<std::string> CheckedPrefs::RecordText(std::string_view owner,
                                                    const std::string& key) {
    std::string text = GetString(owner, key);
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace engine
