#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Textures of sprites, uploaded on first use and again when the sprite's version or size
// changes. A sprite drawn much smaller than its pixels is drawn from a halved copy (made once,
// like a mipmap), since the renderer's filtering only looks at neighbouring pixels and would
// alias. Sprites are known only by address, so an entry also remembers the sprite's name and a
// sample of its pixels: a different picture that comes to live at the same address is noticed
// and uploaded. Entries not drawn for a while are dropped (their sprite may be gone).
class SpriteTextureCache {
public:
    static constexpr std::uint64_t UNUSED_FRAMES_BEFORE_DROP = 600;
    // Halved copies stop at this size.
    static constexpr int SMALLEST_LEVEL = 8;

    explicit SpriteTextureCache(SDL_Renderer* renderer);
    ~SpriteTextureCache();
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel fully opaque: may be drawn without blending
    };

    // The texture for drawing `sprite` at `reduction` sprite pixels per screen pixel (1 or less:
    // full size). None for an empty or malformed sprite, or when the upload fails.
    Texture Get(const engine::Sprite& sprite, float reduction = 1);
    // Call once per frame, after drawing.
    void EndFrame();
    void Clear();

    std::size_t Size() const { return entries_.size(); }
    // Textures created or refreshed, halved copies included.
    std::uint64_t Uploads() const { return uploads_; }

private:
    struct Entry {
        std::vector<SDL_Texture*> levels;  // [0] full size, [k] halved k times; null: not yet
        std::uint32_t version = 0;
        int width = 0;
        int height = 0;
        std::string name;
        std::uint64_t sample = 0;
        std::uint64_t lastUsed = 0;
        bool opaque = false;
    };

    bool Refresh(const engine::Sprite& sprite, Entry& entry);
    SDL_Texture* Level(const engine::Sprite& sprite, Entry& entry, int level);
    SDL_Texture* Upload(engine::Sprite picture);
    static void Release(Entry& entry);
    static int LevelFor(const engine::Sprite& sprite, float reduction);
    static std::uint64_t Sample(const engine::Sprite& sprite);
    static bool SameIdentity(const Entry& entry, const engine::Sprite& sprite);

    SDL_Renderer* renderer_;
    std::unordered_map<const engine::Sprite*, Entry> entries_;
    std::uint64_t frame_ = 1;
    std::uint64_t uploads_ = 0;
};

}  // namespace platform
