#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Json.h"

namespace engine {

namespace resources_detail {
struct HolderBase {
    virtual ~HolderBase() = default;
    virtual void* Get() = 0;
};
template <typename T>
struct Borrowed : HolderBase {
    explicit Borrowed(T* o) : object(o) {}
    void* Get() override { return object; }
    T* object;
};
template <typename T>
struct Holder : HolderBase {
    explicit Holder(std::unique_ptr<T> o) : object(std::move(o)) {}
    void* Get() override { return object.get(); }
    std::unique_ptr<T> object;
};
}  // namespace resources_detail

// The registry of resources by path ("Avatars/avatar_3", "Config/StoreCatalog"). It owns what is
// registered; callers keep plain pointers, valid until the path is registered again or Clear.
// Data assets with a from_json are read on first Load from "<assets root>/<path>.json".
class Resources {
public:
    // Registers (or replaces) the object of type T under the path.
    template <typename T>
    static T* Register(std::string path, std::unique_ptr<T> object) {
        T* raw = object.get();
        Store(std::move(path), typeid(T), std::make_unique<Holder<T>>(std::move(object)));
        return raw;
    }

    // Registers (or replaces) an object someone else owns and keeps alive while it is
    // registered (pictures painted on demand, which stay where their library keeps them).
    template <typename T>
    static T* RegisterBorrowed(std::string path, T* object) {
        Store(std::move(path), typeid(T), std::make_unique<resources_detail::Borrowed<T>>(object));
        return object;
    }

    // The object of type T under the path; else, for a JSON record type, the parsed asset file
    // (kept for later loads). Null, with an error line, when there is neither.
    template <typename T>
    static T* Load(std::string_view path) {
        if (void* found = Find(path, typeid(T))) return static_cast<T*>(found);
        if constexpr (requires(const Json& json, T& value) { from_json(json, value); }) {
            const auto text = ReadAsset(path);
            if (!text) return nullptr;
            auto parsed = FromJson<T>(*text);
            if (!parsed) {
                ReportUnparsable(path);
                return nullptr;
            }
            return Register(std::string(path), std::make_unique<T>(std::move(*parsed)));
        } else {
            ReportMissing(path);
            return nullptr;
        }
    }

    // Every object of type T registered under "folder/...", in registration order.
    template <typename T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> found;
        for (void* object : FindUnder(folder, typeid(T)))
            found.push_back(static_cast<T*>(object));
        return found;
    }

    // Forgets (and destroys, when owned) the object of type T under the path.
    template <typename T>
    static void Remove(std::string_view path) {
        Erase(path, typeid(T));
    }

    static void SetAssetsRoot(std::filesystem::path directory);
    static const std::filesystem::path& AssetsRoot();
    // Destroys every registered object.
    static void Clear();

private:
    using HolderBase = resources_detail::HolderBase;
    template <typename T>
    using Holder = resources_detail::Holder<T>;

    static void Store(std::string path, std::type_index type, std::unique_ptr<HolderBase> holder);
    static void* Find(std::string_view path, std::type_index type);
    static void Erase(std::string_view path, std::type_index type);
    static std::vector<void*> FindUnder(std::string_view folder, std::type_index type);
    static std::optional<std::string> ReadAsset(std::string_view path);
    static void ReportMissing(std::string_view path);
    static void ReportUnparsable(std::string_view path);
};

}  // namespace engine
