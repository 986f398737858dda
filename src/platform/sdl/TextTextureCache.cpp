/*
 * Rasterises text runs into textures and finds them again by text, size and style. The slots sit
 * in a list ordered by use, and a map leads from each key to its place there; both must change
 * together, along with bytes_. Get moves a hit to the front or adds a new run there, and
 * EvictToBudget takes runs from the back.
 */
#include "platform/sdl/TextTextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>

#include "platform/sdl/SdlFontSet.h"

namespace platform {

std::size_t TextTextureCache::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<std::string>{}(key.text);
    // The addition is done before the xor, so the style adds 0 to 3 to the mixed size.
    h ^= static_cast<std::size_t>(key.pixelSize) * 0x9E3779B97F4A7C15ull +
         (key.style.bold ? 1 : 0) + (key.style.italic ? 2 : 0);
    return h;
}

TextTextureCache::TextTextureCache(SDL_Renderer* renderer, SdlFontSet& fonts,
                                   std::size_t budgetBytes, Trim trim)
    : renderer_(renderer), fonts_(fonts), budget_(budgetBytes), trim_(trim) {}

TextTextureCache::~TextTextureCache() { Clear(); }

void TextTextureCache::Clear() {
    for (Slot& slot : order_)
        SDL_DestroyTexture(slot.entry.texture);
    order_.clear();
    entries_.clear();
    bytes_ = 0;
}

const TextTextureCache::Entry* TextTextureCache::Get(std::string_view text, int pixelSize,
                                                     FontStyle style) {
    if (text.empty()) return nullptr;
    // Clamped before the key is built, so sizes that clamp to the same value share one texture.
    pixelSize = SdlFontSet::ClampSize(pixelSize);
    probe_.text.assign(text);
    probe_.pixelSize = pixelSize;
    probe_.style = style;
    if (auto found = entries_.find(probe_); found != entries_.end()) {
        ++counters_.hits;
        // Splicing relinks the node without moving it, so the iterators in the map and entries
        // handed out earlier stay valid.
        if (found->second != order_.begin()) order_.splice(order_.begin(), order_, found->second);
        found->second->lastFrame = frame_;
        return &found->second->entry;
    }

    TTF_Font* font = fonts_.Get(pixelSize, style);
    if (!font) return nullptr;
    fonts_.CheckCoverage(text);
    // Uses the copy in probe_, because a string_view need not end in a null character.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, probe_.text.c_str(), {255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++counters_.rasterised;

    order_.push_front(Slot{probe_, Entry{texture, width, height, TTF_FontAscent(font)}, frame_});
    entries_.emplace(probe_, order_.begin());
    bytes_ += static_cast<std::size_t>(width) * height * 4;
    // The new run is at the front and the last one is never evicted, so the entry returned below
    // survives the trim.
    if (trim_ == Trim::AtOnce) EvictToBudget();
    return &order_.front().entry;
}

void TextTextureCache::EndFrame() {
    EvictToBudget();
    ++frame_;
}

void TextTextureCache::EvictToBudget() {
    // The newest run stays even when it alone exceeds the budget.
    while (bytes_ > budget_ && order_.size() > 1) {
        Slot& oldest = order_.back();
        // Least recently used first: once the oldest was drawn in this frame, all were.
        if (trim_ == Trim::AtEndOfFrame && oldest.lastFrame == frame_) break;
        bytes_ -= static_cast<std::size_t>(oldest.entry.width) * oldest.entry.height * 4;
        SDL_DestroyTexture(oldest.entry.texture);
        // Erased while the slot still exists, since oldest.key is part of it.
        entries_.erase(oldest.key);
        order_.pop_back();
        ++counters_.evicted;
    }
}

}  // namespace platform
