#include "platform/sdl/SpriteTextureCache.h"

#include <SDL.h>

#include <cstring>
#include <vector>

namespace platform {
namespace {

bool IsWellFormed(const engine::Sprite& sprite) {
    return sprite.width > 0 && sprite.height > 0 &&
           sprite.pixels.size() >= static_cast<std::size_t>(sprite.width) * sprite.height * 4;
}

bool IsOpaque(const engine::Sprite& sprite) {
    const std::size_t bytes = static_cast<std::size_t>(sprite.width) * sprite.height * 4;
    for (std::size_t i = 3; i < bytes; i += 4)
        if (sprite.pixels[i] != 255) return false;
    return true;
}

// Fully transparent pixels take the colour of their visible neighbours. Filtering mixes in the
// colour of transparent pixels too, and black ones would give every soft edge a dark fringe.
std::vector<std::uint8_t> BleedIntoTransparent(const engine::Sprite& sprite) {
    const int w = sprite.width;
    const int h = sprite.height;
    const std::uint8_t* src = sprite.pixels.data();
    std::vector<std::uint8_t> out(src, src + static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = &out[(static_cast<std::size_t>(y) * w + x) * 4];
            if (px[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const std::uint8_t* q = &src[(static_cast<std::size_t>(ny) * w + nx) * 4];
                    if (q[3] == 0) continue;
                    r += q[0];
                    g += q[1];
                    b += q[2];
                    ++n;
                }
            }
            if (n == 0) continue;
            px[0] = static_cast<std::uint8_t>(r / n);
            px[1] = static_cast<std::uint8_t>(g / n);
            px[2] = static_cast<std::uint8_t>(b / n);
        }
    }
    return out;
}

}  // namespace

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SpriteTextureCache::~SpriteTextureCache() { Clear(); }

void SpriteTextureCache::Clear() {
    for (auto& [sprite, entry] : entries_)
        SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

std::uint64_t SpriteTextureCache::Sample(const engine::Sprite& sprite) {
    // 64 pixels spread over the picture, FNV-1a over their bytes.
    const std::size_t count = static_cast<std::size_t>(sprite.width) * sprite.height;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t k = 0; k < 64; ++k) {
        const std::size_t index = (count * (2 * k + 1)) / 128;
        std::uint32_t px;
        std::memcpy(&px, &sprite.pixels[index * 4], 4);
        hash = (hash ^ px) * 0x100000001b3ull;
    }
    return hash;
}

bool SpriteTextureCache::SameIdentity(const Entry& entry, const engine::Sprite& sprite) {
    return entry.version == sprite.version && entry.width == sprite.width &&
           entry.height == sprite.height && entry.name == sprite.name;
}

bool SpriteTextureCache::Upload(const engine::Sprite& sprite, Entry& entry) {
    if (entry.texture && (entry.width != sprite.width || entry.height != sprite.height)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
        if (!entry.texture) return false;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    const std::vector<std::uint8_t> pixels = BleedIntoTransparent(sprite);
    if (SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), sprite.width * 4) != 0)
        return false;
    entry.version = sprite.version;
    entry.width = sprite.width;
    entry.height = sprite.height;
    entry.name = sprite.name;
    entry.sample = Sample(sprite);
    entry.opaque = IsOpaque(sprite);
    ++uploads_;
    return true;
}

SpriteTextureCache::Texture SpriteTextureCache::Get(const engine::Sprite& sprite) {
    if (!IsWellFormed(sprite)) return {};
    auto [it, inserted] = entries_.try_emplace(&sprite);
    Entry& entry = it->second;
    // A sprite drawn many times in a frame is checked once.
    if (!inserted && entry.lastUsed == frame_ && SameIdentity(entry, sprite))
        return {entry.texture, entry.opaque};
    if (inserted || !SameIdentity(entry, sprite) || entry.sample != Sample(sprite)) {
        if (!Upload(sprite, entry)) {
            if (entry.texture) SDL_DestroyTexture(entry.texture);
            entries_.erase(it);
            return {};
        }
    }
    entry.lastUsed = frame_;
    return {entry.texture, entry.opaque};
}

void SpriteTextureCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > UNUSED_FRAMES_BEFORE_DROP) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace platform
