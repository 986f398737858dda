#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sdl/SdlFontSet.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Rendered text runs as textures, so a screen that does not change never rasterises text again.
// Runs are rendered white and coloured when drawn (colour modulation gives the same pixels), so
// a colour change or a fade does not rasterise either. Least recently used runs go first when
// the cache exceeds its byte budget: at once, or (Trim::AtEndOfFrame) at the end of the frame
// keeping every run drawn in it, so a screen with more text than the budget is not rasterised
// again every frame, and the cache shrinks back to the budget once such a screen is left.
class TextTextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int ascent = 0;  // the baseline, from the texture's top
    };
    struct Counters {
        std::uint64_t hits = 0;
        std::uint64_t rasterised = 0;
        std::uint64_t evicted = 0;
    };

    // Enough for every run of the wordiest screen with its overlays (about 1 MB).
    static constexpr std::size_t DEFAULT_BUDGET_BYTES = std::size_t{2} << 20;

    enum class Trim { AtOnce, AtEndOfFrame };

    TextTextureCache(SDL_Renderer* renderer, SdlFontSet& fonts,
                     std::size_t budgetBytes = DEFAULT_BUDGET_BYTES, Trim trim = Trim::AtOnce);
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The run's texture, rasterised on first use; nullptr for empty text or a failure.
    const Entry* Get(std::string_view text, int pixelSize, FontStyle style);
    // Call once per frame, after drawing.
    void EndFrame();
    void Clear();

    std::size_t Size() const { return entries_.size(); }
    std::size_t Bytes() const { return bytes_; }
    const Counters& Stats() const { return counters_; }

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        FontStyle style;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Slot {
        Key key;
        Entry entry;
        std::uint64_t lastFrame = 0;
    };

    void EvictToBudget();

    SDL_Renderer* renderer_;
    SdlFontSet& fonts_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    Trim trim_;
    std::uint64_t frame_ = 0;
    std::list<Slot> order_;  // most recently used first
    std::unordered_map<Key, std::list<Slot>::iterator, KeyHash> entries_;
    Key probe_;  // reused for lookups so a hit allocates nothing
    Counters counters_;
};

}  // namespace platform
