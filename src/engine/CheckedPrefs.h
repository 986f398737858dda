#pragma once

#include <cfloat>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DamagedValueBackup.h"
#include "engine/Json.h"
#include "engine/Prefs.h"

namespace engine {

// Reads of the preference store that check what they find. A missing key gives the default
// silently; a value of the wrong kind, out of range or (for records) not the record's JSON is
// handed to DamagedValueBackup and the caller gets the default. `owner` is the log tag of the
// reader ("[CoinManager]").
class CheckedPrefs {
public:
    static int GetInt(std::string_view owner, const std::string& key, int defaultValue,
                      int minValue = INT_MIN, int maxValue = INT_MAX);
    // A finite number (a stored int counts as one). Anything else goes through the backup and
    // gives the default; a number outside [minValue, maxValue] is clamped into it, with a warning
    // naming the key (the value itself is still good to read).
    static float GetFloat(std::string_view owner, const std::string& key, float defaultValue,
                          float minValue = -FLT_MAX, float maxValue = FLT_MAX);
    static std::string GetString(std::string_view owner, const std::string& key,
                                 const std::string& defaultValue = "");

    // What is wrong with a record that parsed (empty: nothing).
    template <typename T>
    using RecordCheck = std::function<std::string(const T&)>;

    // The record stored as JSON text under `key`. None, silently, when the key is missing or
    // empty; none, through the backup, when the text is not JSON, not an object, has a member
    // of the wrong type, or fails `check`.
    template <typename T>
    static std::optional<T> GetRecord(std::string_view owner, const std::string& key,
                                      const RecordCheck<T>& check = nullptr) {
        const std::optional<std::string> text = RecordText(owner, key);
        if (!text) return std::nullopt;
        std::string problem;
        std::optional<T> record = ParseRecord<T>(*text, problem, check);
        if (!record) DamagedValueBackup::Keep(owner, key, problem);
        return record;
    }

    // The record in `text`; none, with what is wrong in `problem`, when the text is not JSON,
    // not an object, has a member of the wrong type or fails `check`.
    template <typename T>
    static std::optional<T> ParseRecord(std::string_view text, std::string& problem,
                                        const RecordCheck<T>& check = nullptr) {
        const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
        if (json.is_discarded()) {
            problem = "不是JSON";
            return std::nullopt;
        }
        T record{};
        try {
            json.get_to(record);
        } catch (const std::exception& error) {
            problem = error.what();
            return std::nullopt;
        }
        if (check) problem = check(record);
        if (!problem.empty()) return std::nullopt;
        return record;
    }

private:
    // The non-empty string under `key`; none when missing, empty or (through the backup) not a
    // string.
    static std::optional<std::string> RecordText(std::string_view owner, const std::string& key);
};

}  // namespace engine
