/*
 * Implements the untyped half of the resource registry: the templates in the header turn a type
 * into a type_index and cast the void pointers back. Entries live in one process-wide vector and
 * are searched linearly by path and exact type. ReadAsset supplies the text that Load parses when
 * no entry matches.
 */
#include "engine/Resources.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct Entry {
    std::string path;
    std::type_index type;
    std::unique_ptr<resources_detail::HolderBase> holder;
};

struct Registry {
    std::vector<Entry> entries;  // registration order
    std::filesystem::path assetsRoot = "assets";
};

Registry& State() {
    static Registry registry;
    return registry;
}

Entry* FindEntry(std::string_view path, std::type_index type) {
    for (Entry& entry : State().entries) {
        // Objects of different types can share a path, and a lookup by a base type does not find a
        // derived one.
        if (entry.type == type && entry.path == path) return &entry;
    }
    return nullptr;
}

}  // namespace

void Resources::Store(std::string path, std::type_index type, std::unique_ptr<HolderBase> holder) {
    if (Entry* existing = FindEntry(path, type)) {
        // Replacing keeps the entry's place in the order and destroys an owned predecessor, so
        // pointers to that one dangle.
        existing->holder = std::move(holder);
        return;
    }
    State().entries.push_back(Entry{std::move(path), type, std::move(holder)});
}

void* Resources::Find(std::string_view path, std::type_index type) {
    Entry* entry = FindEntry(path, type);
    return entry ? entry->holder->Get() : nullptr;
}

void Resources::Erase(std::string_view path, std::type_index type) {
    auto& entries = State().entries;
    std::erase_if(entries,
                  [&](const Entry& entry) { return entry.type == type && entry.path == path; });
}

std::vector<void*> Resources::FindUnder(std::string_view folder, std::type_index type) {
    std::string prefix(folder);
    // With the slash, "Avatars" matches "Avatars/avatar_3" but not "AvatarsOld/x". An empty folder
    // stays empty and matches every path.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<void*> found;
    for (Entry& entry : State().entries) {
        if (entry.type == type && entry.path.starts_with(prefix)) {
            found.push_back(entry.holder->Get());
        }
    }
    return found;
}

std::optional<std::string> Resources::ReadAsset(std::string_view path) {
    // With the default root, "Config/StoreCatalog" becomes "assets/Config/StoreCatalog.json".
    const std::filesystem::path file = State().assetsRoot / (std::string(path) + ".json");
    const auto bytes = Files::ReadBytes(file);
    if (!bytes) {
        Log::Error("[Resources] no resource '" + std::string(path) + "' (" + file.string() + ")");
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

void Resources::ReportMissing(std::string_view path) {
    Log::Error("[Resources] no resource '" + std::string(path) + "' of the requested type");
}

void Resources::ReportUnparsable(std::string_view path) {
    Log::Error("[Resources] resource '" + std::string(path) + "' could not be parsed");
}

void Resources::SetAssetsRoot(std::filesystem::path directory) {
    // Affects later reads only; assets already loaded stay registered and are still found first.
    State().assetsRoot = std::move(directory);
}

const std::filesystem::path& Resources::AssetsRoot() { return State().assetsRoot; }

void Resources::Clear() { State().entries.clear(); }

}  // namespace engine
