#pragma once

#include <string>
#include <string_view>

namespace engine {

// A stored value that cannot be read is not thrown away: before its owner falls back to the
// default (and a later save overwrites the key), the raw content is copied to a backup key of
// its own, "<key>.damaged.<n>" with the first free n, which nothing in the game ever writes
// again. Every reader of the preference store reports damage through this one function.
class DamagedValueBackup {
public:
    // Copies the value under `key` (of whatever type) to a new backup key, saves the store and
    // logs the error "<owner> 存储值 "<key>" 已损坏（<problem>），使用默认值；原内容已备份到
    // "<backup>"". Returns the backup key; empty (and nothing logged) when the key is absent.
    static std::string Keep(std::string_view owner, const std::string& key,
                            std::string_view problem);

    // The backup key the next Keep of `key` would use.
    static std::string NextBackupKey(const std::string& key);
};

}  // namespace engine
