/*
 * Keeps one unfinished match in the preferences as JSON text and reads it back in stages, from
 * stored type through JSON shape and version to member types, stopping at the first that fails.
 * Only a value that passes all of them yields a record.
 */
#include "match/ResumeRecordStore.h"

#include <cstdint>
#include <cstdio>
#include <variant>

#include "engine/DamagedValueBackup.h"
#include "engine/Json.h"
#include "engine/Prefs.h"

namespace game {

using engine::Prefs;

std::string ResumeRecordStore::SetAsideKey() { return std::string(KEY) + ".damaged.1"; }

bool ResumeRecordStore::Exists() { return Prefs::HasKey(KEY); }

ResumeRecordStore::ReadResult ResumeRecordStore::Read() {
    ReadResult result;
    const std::optional<engine::PrefValue> raw = Prefs::GetValue(KEY);
    // No stored value is not a problem: both result fields stay empty.
    if (!raw) return result;
    const std::string* text = std::get_if<std::string>(&*raw);
    if (!text) {
        result.problem = "不是文本";
        return result;
    }
    // With exceptions turned off, bad text comes back as a discarded value, which the next test
    // catches.
    const engine::Json json = engine::Json::parse(text->begin(), text->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        result.problem = "不是JSON对象";
        return result;
    }
    // The version is read before the members, so another layout is reported as an unknown version
    // and not as a type error. A text "1" or a fraction 1.0 is refused too.
    const auto version = json.find("version");
    if (version == json.end() || !version->is_number_integer() ||
        version->get<std::int64_t>() != ResumeRecord::CURRENT_VERSION) {
        result.problem = "未知的版本";
        return result;
    }
    result.record = engine::FromJson<ResumeRecord>(*text);
    if (!result.record) result.problem = "成员类型错误";
    return result;
}

bool ResumeRecordStore::Write(const ResumeRecord& record) {
    Prefs::SetString(KEY, engine::ToJson(record));
    return Prefs::Save();
}

void ResumeRecordStore::Delete(bool save) {
    if (!Prefs::HasKey(KEY)) return;
    Prefs::DeleteKey(KEY);
    if (save) Prefs::Save();
}

void ResumeRecordStore::SetAside(const std::string& problem) {
    if (!Prefs::HasKey(KEY)) return;
    // The backup helper takes the first free slot: freeing it keeps one set-aside record only.
    Prefs::DeleteKey(SetAsideKey());
    // The helper is given the key and not the text, so this must come before the key is deleted.
    engine::DamagedValueBackup::Keep("[续局记录]", KEY, problem);
    Prefs::DeleteKey(KEY);
    Prefs::Save();
}

std::string ResumeRecordStore::Digest(const ResumeRecord& record) {
    // Works on a copy, so the caller's clocks stay as they are.
    ResumeRecord position = record;
    position.totalGameTime = 0.f;
    position.currentTurnTime = 0.f;
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (const unsigned char byte : engine::ToJson(position)) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    // Sixteen digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace game
