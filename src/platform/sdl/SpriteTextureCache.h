#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace platform {

// Textures of sprites, each size uploaded when first drawn, and again when the sprite's version
// or size changes. A picture supplied with SpriteSupply::Use::TextureOnly is painted when a
// texture of it is needed and lets its pixels go two seconds after the last texture was made
// from them. A sprite drawn much smaller than its pixels is drawn from a halved copy (made once,
// like a mipmap), since the renderer's filtering only looks at neighbouring pixels and would
// alias. Sprites are known only by address, so an entry also remembers the sprite's name and a
// sample of its pixels: a different picture that comes to live at the same address is noticed
// and uploaded. Entries not drawn for a while are dropped (their sprite may be gone), and so are
// full-size and halved textures that only fed copies at a drawn size for a while.
class SpriteTextureCache {
public:
    static constexpr std::uint64_t UNUSED_FRAMES_BEFORE_DROP = 600;
    // A full-size or halved texture that only fed copies at drawn sizes for this long goes.
    static constexpr std::uint64_t UNUSED_LEVEL_FRAMES_BEFORE_DROP = 120;
    // A picture painted on demand keeps its pixels this long after a texture was last made from
    // them: a screen coming in (a popup growing, a transition) draws it at several sizes.
    static constexpr std::uint64_t FRAMES_BEFORE_PIXELS_GO = 120;
    // Halved copies stop at this size.
    static constexpr int SMALLEST_LEVEL = 8;
    static constexpr std::size_t SECTOR_SIZES_PER_SPRITE = 4;
    static constexpr std::size_t SECTORS_PER_SIZE = 4;
    // Sectors within this many degrees of each other are drawn alike.
    static constexpr float SECTOR_DEGREES_STEP = 0.25f;
    static constexpr std::size_t SCALED_COPIES_PER_SPRITE = 12;
    // Larger drawings are scaled every time: a copy would cost more memory than it saves time.
    static constexpr int MAX_SCALED_COPY_PIXELS = 256 * 256;

    explicit SpriteTextureCache(SDL_Renderer* renderer);
    ~SpriteTextureCache();
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel fully opaque: may be drawn without blending
        // Changes whenever the picture is taken anew (its pixels may differ).
        std::uint64_t generation = 0;
    };

    // The texture for drawing `sprite` at `reduction` sprite pixels per screen pixel (1 or less:
    // full size). None for an empty or malformed sprite, or when the upload fails.
    Texture Get(const engine::Sprite& sprite, float reduction = 1);
    // The sprite resampled to exactly width x height pixels and cut to a sector of its
    // inscribed ellipse (see PixelOps::MaskSector), for drawing 1:1. Cut with soft edges on the
    // CPU: SDL's software renderer samples triangles without filtering, which leaves jagged
    // edges. A few sizes, and a few sectors of each, are kept per sprite.
    Texture GetSector(const engine::Sprite& sprite, int width, int height, float startDegrees,
                      float sweepDegrees);
    // Part `uv` of the picture as the renderer draws it at exactly width x height pixels
    // (scaled from the texture Get(sprite, reduction) gives), drawn once into a texture of that
    // size, so that drawing it again is a 1:1 copy with the same pixels. None the first frame a
    // size is asked for (a size that changes every frame, an animation, is drawn scaled) and
    // none larger than MAX_SCALED_COPY_PIXELS. Making
    // one changes the renderer's target and clip for a moment; the caller sets its clip again.
    Texture GetScaled(const engine::Sprite& sprite, engine::Rect uv, int width, int height,
                      float reduction);
    // The upload generation of the picture's textures (0: none), keeping them as if drawn: for
    // a picture drawn only when a layer holding it is composed again.
    std::uint64_t Keep(const engine::Sprite& sprite);
    // Part `uv` of a texture in its whole pixels; false when that is empty.
    static bool TexturePart(SDL_Texture* texture, engine::Rect uv, SDL_Rect& part);
    // Call once per frame, after drawing.
    void EndFrame();
    void Clear();
    // Drops the textures of one picture (it lost its pixels or is about to go).
    void Forget(const engine::Sprite* sprite);

    std::size_t Size() const { return entries_.size(); }
    // Bytes of the textures and of the resampled copies kept for cutting sectors.
    std::size_t Bytes() const;
    // Textures created or refreshed, halved copies included.
    std::uint64_t Uploads() const { return uploads_; }
    // Full-size and halved textures held now.
    std::size_t LevelTextures() const;
    // Copies made by GetScaled.
    std::uint64_t ScaledCopies() const { return scaledCopies_; }

private:
    struct Sector {
        int start = 0;  // in steps of SECTOR_DEGREES_STEP
        int sweep = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    struct SizedCopy {
        int width = 0;
        int height = 0;
        engine::Sprite pixels;
        std::vector<Sector> sectors;
        std::uint64_t lastUsed = 0;
    };
    struct Scaled {
        engine::Rect uv;
        int width = 0;
        int height = 0;
        SDL_Texture* texture = nullptr;  // null: asked for once so far, or failed
        bool opaque = false;
        bool failed = false;
        std::uint64_t firstAsked = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Entry {
        std::vector<SDL_Texture*> levels;  // [0] full size, [k] halved k times; null: not yet
        std::vector<std::uint64_t> levelUsed;
        std::vector<SizedCopy> sized;
        std::vector<Scaled> scaled;
        std::uint32_t version = 0;
        int width = 0;
        int height = 0;
        std::string name;
        std::uint64_t sample = 0;
        std::uint64_t lastUsed = 0;
        std::uint64_t generation = 0;
        bool opaque = false;
    };

    // The entry for `sprite`, refreshed when the sprite changed; null for a malformed sprite.
    Entry* Find(const engine::Sprite& sprite);
    void Refresh(const engine::Sprite& sprite, Entry& entry);
    // Makes sure the sprite has its pixels (painting a picture supplied on demand); false when
    // it cannot have them.
    bool Pixels(const engine::Sprite& sprite);
    SDL_Texture* Level(const engine::Sprite& sprite, Entry& entry, int level);
    // `filtered`: the texture may be drawn scaled, so its transparent pixels take the colour of
    // their neighbours first (no dark fringe where the filter mixes them in).
    SDL_Texture* Upload(const engine::Sprite& picture, bool filtered = true);
    SizedCopy* Sized(const engine::Sprite& sprite, Entry& entry, int width, int height);
    static void Release(Entry& entry);
    static void Release(SizedCopy& copy);
    void DropUnusedLevels(Entry& entry) const;
    SDL_Texture* DrawScaled(SDL_Texture* source, engine::Rect uv, int width, int height);
    static bool IsOpaqueWithin(const engine::Sprite& sprite, engine::Rect uv);
    static int LevelFor(const engine::Sprite& sprite, float reduction);
    static std::uint64_t Sample(const engine::Sprite& sprite);
    static bool SameIdentity(const Entry& entry, const engine::Sprite& sprite);

    SDL_Renderer* renderer_;
    std::unordered_map<const engine::Sprite*, Entry> entries_;
    std::uint64_t frame_ = 1;
    std::uint64_t uploads_ = 0;
    std::uint64_t scaledCopies_ = 0;
    engine::Sprite sectorScratch_;  // a sector being cut, kept for its buffer
    std::uint64_t refreshes_ = 0;
    engine::EventToken droppedToken_ = 0;
    // Pictures that only feed textures, with the last frame a texture was made from their
    // pixels: they let them go FRAMES_BEFORE_PIXELS_GO frames later (painted again should a
    // texture of theirs be needed after that).
    std::unordered_map<const engine::Sprite*, std::uint64_t> pixelsInUse_;
};

}  // namespace platform
