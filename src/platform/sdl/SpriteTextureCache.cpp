/*
 * Makes SDL textures from sprites and keeps them under the sprite's address, as halved levels,
 * sectors cut at a given size and copies at a drawn size. Get, GetSector, GetScaled and Keep go
 * through Find first, which checks that the entry still describes the sprite and otherwise empties
 * it; missing textures are then made from the pixels or from a level. All ages are measured in
 * frame_: use stamps an item with it, and EndFrame, run after the drawing, removes what is too old
 * and then advances it. The cache owns every texture it hands out.
 */
#include "platform/sdl/SpriteTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/SpriteSupply.h"
#include "platform/sdl/PixelOps.h"

namespace platform {
namespace {

// The width is widened to size_t before multiplying, so the product is not computed in int. Sample
// relies on this test, as it indexes the pixels without checking.
bool IsWellFormed(const engine::Sprite& sprite) {
    return sprite.width > 0 && sprite.height > 0 &&
           sprite.pixels.size() >= static_cast<std::size_t>(sprite.width) * sprite.height * 4;
}

}  // namespace

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // A picture painted on demand that lost its pixels takes its textures with it at once.
    droppedToken_ = engine::SpriteSupply::OnDropped().Subscribe(
        [this](const engine::Sprite* sprite) { Forget(sprite); });
}

// The subscription holds this pointer, so it has to end with the object. The renderer must still
// exist here, because destroying an SDL renderer frees its textures too.
SpriteTextureCache::~SpriteTextureCache() {
    engine::SpriteSupply::OnDropped().Unsubscribe(droppedToken_);
    Clear();
}

void SpriteTextureCache::Forget(const engine::Sprite* sprite) {
    // Done even when there is no entry: otherwise EndFrame would later pass this address to
    // ReleasePixels, when the sprite may be gone.
    pixelsInUse_.erase(sprite);
    const auto it = entries_.find(sprite);
    if (it == entries_.end()) return;
    Release(it->second);
    entries_.erase(it);
}

// Empties the entry but leaves its identity fields, which Refresh fills in again. Null textures
// are normal here: a level not made yet, or a scaled copy asked for only once.
void SpriteTextureCache::Release(Entry& entry) {
    for (SDL_Texture* texture : entry.levels)
        if (texture) SDL_DestroyTexture(texture);
    entry.levels.clear();
    entry.levelUsed.clear();
    for (SizedCopy& copy : entry.sized)
        Release(copy);
    entry.sized.clear();
    for (Scaled& copy : entry.scaled)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    entry.scaled.clear();
}

void SpriteTextureCache::Release(SizedCopy& copy) {
    for (Sector& sector : copy.sectors)
        SDL_DestroyTexture(sector.texture);
    copy.sectors.clear();
}

void SpriteTextureCache::Clear() {
    for (auto& [sprite, entry] : entries_)
        Release(entry);
    entries_.clear();
}

std::uint64_t SpriteTextureCache::Sample(const engine::Sprite& sprite) {
    // 64 pixels spread over the picture, FNV-1a over their bytes.
    const std::size_t count = static_cast<std::size_t>(sprite.width) * sprite.height;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t k = 0; k < 64; ++k) {
        // Takes the middle of each of 64 equal slices. With 6400 pixels the first index is 50 and
        // the last 6350; since 2k + 1 is at most 127, the index stays below count. A picture of
        // fewer than 64 pixels has some of them read more than once. A change that misses the
        // sampled pixels is noticed only through the sprite's version.
        const std::size_t index = (count * (2 * k + 1)) / 128;
        std::uint32_t px;
        std::memcpy(&px, &sprite.pixels[index * 4], 4);
        hash = (hash ^ px) * 0x100000001b3ull;
    }
    return hash;
}

// Needs no pixels, so it also works for a picture that has let them go. Find adds the pixel sample
// when it can.
bool SpriteTextureCache::SameIdentity(const Entry& entry, const engine::Sprite& sprite) {
    return entry.version == sprite.version && entry.width == sprite.width &&
           entry.height == sprite.height && entry.name == sprite.name;
}

int SpriteTextureCache::LevelFor(const engine::Sprite& sprite, float reduction) {
    // Written as a negation so that NaN also gives full size.
    if (!(reduction >= 2)) return 0;
    int level = static_cast<int>(std::floor(std::log2(reduction)));
    // The level steps back until both sides are large enough. A 64 x 20 sprite at reduction 5
    // starts at level 2, which would be 16 x 5; as 5 is below 8, it settles on level 1, 32 x 10.
    while (level > 0 && ((sprite.width >> level) < SMALLEST_LEVEL ||
                         (sprite.height >> level) < SMALLEST_LEVEL)) {
        --level;
    }
    return level;
}

SDL_Texture* SpriteTextureCache::Upload(const engine::Sprite& picture, bool filtered) {
    SDL_Texture* texture = SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const std::optional<engine::Sprite> bled =
        filtered ? PixelOps::BleedIntoTransparent(picture) : std::nullopt;
    // The bled copy lives in the optional until the function ends; without one, the picture's own
    // pixels are uploaded and nothing is copied.
    const engine::Sprite& pixels = bled ? *bled : picture;
    if (SDL_UpdateTexture(texture, nullptr, pixels.pixels.data(), pixels.width * 4) != 0) {
        // A texture without its contents must not reach the caller, who would keep it as a
        // finished one.
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    ++uploads_;
    return texture;
}

void SpriteTextureCache::Refresh(const engine::Sprite& sprite, Entry& entry) {
    // Each size is uploaded when first drawn: a picture only ever drawn reduced has no
    // full-size texture.
    Release(entry);
    entry.version = sprite.version;
    entry.width = sprite.width;
    entry.height = sprite.height;
    entry.name = sprite.name;
    // This and the opacity test read the pixels, so Find calls Pixels before coming here.
    entry.sample = Sample(sprite);
    entry.opaque = PixelOps::IsOpaque(sprite);
    // Counted up before use, so a generation is never 0, the value Keep returns for no entry. The
    // counter is shared by all sprites, so an entry dropped and made again gets a new number too.
    entry.generation = ++refreshes_;
}

SDL_Texture* SpriteTextureCache::Level(const engine::Sprite& sprite, Entry& entry, int level) {
    // Asking for level 2 first makes three slots, with 0 and 1 left null until they are drawn
    // themselves.
    if (static_cast<int>(entry.levels.size()) <= level) {
        entry.levels.resize(level + 1, nullptr);
        entry.levelUsed.resize(level + 1, 0);
    }
    // Stamped on a hit as well, which is what keeps DropUnusedLevels from freeing a level still
    // being drawn.
    entry.levelUsed[level] = frame_;
    if (entry.levels[level]) return entry.levels[level];
    if (!Pixels(sprite)) return nullptr;
    SDL_Texture* texture = nullptr;
    if (level == 0) {
        texture = Upload(sprite);
    } else {
        // Each level is halved from the sprite itself, not from a cached level, because those
        // exist only as textures. The steps in between are not uploaded.
        engine::Sprite reduced = PixelOps::Halve(sprite);
        for (int k = 2; k <= level; ++k)
            reduced = PixelOps::Halve(reduced);
        texture = Upload(reduced);
    }
    if (!texture) return nullptr;
    entry.levels[level] = texture;
    return texture;
}

bool SpriteTextureCache::Pixels(const engine::Sprite& sprite) {
    // A picture painted on demand gets its pixels here and lets them go once no texture of it
    // has been made for a while.
    if (!engine::SpriteSupply::EnsurePixels(&sprite)) return false;
    // Each call restarts the countdown that EndFrame checks. Pictures that are not texture-only
    // are not listed, so their pixels are never released from here.
    if (engine::SpriteSupply::IsTextureOnly(&sprite)) pixelsInUse_[&sprite] = frame_;
    return true;
}

// Find stamps the entry, and the loop stamps the levels that exist, without making any. Find may
// also empty a changed entry; the caller sees that as a different generation.
std::uint64_t SpriteTextureCache::Keep(const engine::Sprite& sprite) {
    Entry* entry = Find(sprite);
    if (!entry) return 0;
    for (std::size_t k = 0; k < entry->levels.size(); ++k)
        if (entry->levels[k]) entry->levelUsed[k] = frame_;
    return entry->generation;
}

std::size_t SpriteTextureCache::LevelTextures() const {
    std::size_t count = 0;
    for (const auto& [sprite, entry] : entries_)
        for (SDL_Texture* texture : entry.levels)
            count += texture ? 1 : 0;
    return count;
}

SpriteTextureCache::Entry* SpriteTextureCache::Find(const engine::Sprite& sprite) {
    const bool whole = IsWellFormed(sprite);
    // A picture without usable pixels is accepted only if it can be painted on demand.
    if (!whole && !engine::SpriteSupply::IsTextureOnly(&sprite)) return nullptr;
    auto [it, inserted] = entries_.try_emplace(&sprite);
    Entry& entry = it->second;
    // A sprite drawn many times in a frame is checked once. A picture that let its pixels go
    // after an upload is known by its version: its textures show it as long as that holds.
    const bool same = !inserted && SameIdentity(entry, sprite);
    // The order matters: an entry already used in this frame skips the sampling, and a picture
    // without its pixels must not reach Sample, which would read past them.
    const bool checked =
        same && (entry.lastUsed == frame_ || !whole || entry.sample == Sample(sprite));
    if (!checked) {
        if (!Pixels(sprite)) {
            // An entry that cannot be filled is removed, so no textures of the earlier picture
            // stay behind under this address.
            Release(entry);
            entries_.erase(it);
            return nullptr;
        }
        Refresh(sprite, entry);
    }
    entry.lastUsed = frame_;
    // The pointer holds until this entry is erased: adding other sprites does not move the
    // elements of an unordered_map.
    return &entry;
}

SpriteTextureCache::Texture SpriteTextureCache::Get(const engine::Sprite& sprite, float reduction) {
    Entry* entry = Find(sprite);
    if (!entry) return {};
    SDL_Texture* texture = Level(sprite, *entry, LevelFor(sprite, reduction));
    if (!texture) return {};
    return {texture, entry->opaque, entry->generation};
}

// Called only on a full vector, so the result can be dereferenced. On a tie the earliest item is
// taken.
template <typename T>
static typename std::vector<T>::iterator LeastRecentlyUsed(std::vector<T>& items) {
    return std::min_element(items.begin(), items.end(),
                            [](const T& a, const T& b) { return a.lastUsed < b.lastUsed; });
}

SpriteTextureCache::SizedCopy* SpriteTextureCache::Sized(const engine::Sprite& sprite, Entry& entry,
                                                         int width, int height) {
    for (SizedCopy& copy : entry.sized) {
        if (copy.width == width && copy.height == height) {
            copy.lastUsed = frame_;
            return &copy;
        }
    }
    // Reached only on a miss, so drawing a size already kept does not have a picture painted
    // again.
    if (!Pixels(sprite)) return nullptr;
    if (entry.sized.size() >= SECTOR_SIZES_PER_SPRITE) {
        auto oldest = LeastRecentlyUsed(entry.sized);
        Release(*oldest);
        entry.sized.erase(oldest);
    }
    // Halve while that stays at least as large as the target, then interpolate.
    const engine::Sprite* source = &sprite;
    engine::Sprite reduced;
    // From 200 x 200 to 40 x 40 this gives 100, then 50, and stops because 50 is less than 80;
    // Resample does the rest. Halve returns a new picture before reduced is overwritten, so source
    // may point to reduced.
    while (source->width >= 2 * width && source->height >= 2 * height) {
        reduced = PixelOps::Halve(*source);
        source = &reduced;
    }
    entry.sized.push_back(
        SizedCopy{width, height, PixelOps::Resample(*source, width, height), {}, frame_});
    // Points into a vector, so it is good only until the next size is added or removed.
    return &entry.sized.back();
}

SpriteTextureCache::Texture SpriteTextureCache::GetSector(const engine::Sprite& sprite, int width,
                                                          int height, float startDegrees,
                                                          float sweepDegrees) {
    Entry* entry = Find(sprite);
    if (!entry || width <= 0 || height <= 0) return {};
    SizedCopy* sized = Sized(sprite, *entry, width, height);
    if (!sized) return {};
    SizedCopy& copy = *sized;
    // The start is wrapped to -180..180 before it is turned into steps, so 450 and 90 degrees both
    // become step 360 and share a texture. The sweep is clamped instead, since wrapping would turn
    // a full circle of 360 into 0.
    const int start =
        static_cast<int>(std::lround(std::remainder(startDegrees, 360.f) / SECTOR_DEGREES_STEP));
    const int sweep = static_cast<int>(
        std::lround(std::clamp(sweepDegrees, -360.f, 360.f) / SECTOR_DEGREES_STEP));
    for (Sector& sector : copy.sectors) {
        if (sector.start == start && sector.sweep == sweep) {
            sector.lastUsed = frame_;
            return {sector.texture, false, entry->generation};
        }
    }
    // The mask is cut into a scratch copy, because copy.pixels must stay whole for the next
    // sector. Assigning the pixels reuses the scratch buffer's memory when it is large enough.
    engine::Sprite& cut = sectorScratch_;
    cut.width = copy.pixels.width;
    cut.height = copy.pixels.height;
    cut.pixels = copy.pixels.pixels;
    // Cut at the rounded angles, so the texture depends on its key alone and not on which nearby
    // angle came first.
    PixelOps::MaskSector(cut, start * SECTOR_DEGREES_STEP, sweep * SECTOR_DEGREES_STEP);
    // A running clock cuts a new sector every few frames: the oldest one's texture takes it.
    if (copy.sectors.size() >= SECTORS_PER_SIZE) {
        auto oldest = LeastRecentlyUsed(copy.sectors);
        // Every sector of one SizedCopy has the same size, so the new pixels fit the old texture
        // exactly.
        if (SDL_UpdateTexture(oldest->texture, nullptr, cut.pixels.data(), cut.width * 4) == 0) {
            ++uploads_;
            *oldest = Sector{start, sweep, oldest->texture, frame_};
            return {oldest->texture, false, entry->generation};
        }
        // If the update failed, the old texture goes and a new one is made below, which also keeps
        // the number of sectors within the limit.
        SDL_DestroyTexture(oldest->texture);
        copy.sectors.erase(oldest);
    }
    // Drawn 1:1, never filtered.
    SDL_Texture* texture = Upload(cut, false);
    if (!texture) return {};
    copy.sectors.push_back(Sector{start, sweep, texture, frame_});
    return {texture, false, entry->generation};
}

bool SpriteTextureCache::TexturePart(SDL_Texture* texture, engine::Rect uv, SDL_Rect& part) {
    // If the query fails the sizes stay 0, the part is empty and the result is false.
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // Both edges are rounded and the width is their difference, so parts that touch neither
    // overlap nor leave a gap. On a texture 10 wide, x 0.25 and width 0.5 give edges 3 and 8, a
    // width of 5, and a part starting at 0.75 begins at 8.
    const int left = static_cast<int>(std::lround(uv.x * w));
    const int top = static_cast<int>(std::lround(uv.y * h));
    part = {left, top, static_cast<int>(std::lround((uv.x + uv.width) * w)) - left,
            static_cast<int>(std::lround((uv.y + uv.height) * h)) - top};
    return part.w > 0 && part.h > 0;
}

bool SpriteTextureCache::IsOpaqueWithin(const engine::Sprite& sprite, engine::Rect uv) {
    // The pixels the filter reads: the part and one more on each side.
    const int x0 = std::max(0, static_cast<int>(std::floor(uv.x * sprite.width)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(uv.y * sprite.height)) - 1);
    const int x1 =
        std::min(sprite.width, static_cast<int>(std::ceil((uv.x + uv.width) * sprite.width)) + 1);
    const int y1 = std::min(sprite.height,
                            static_cast<int>(std::ceil((uv.y + uv.height) * sprite.height)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (sprite.pixels[(static_cast<std::size_t>(y) * sprite.width + x) * 4 + 3] != 255)
                return false;
    return true;
}

SDL_Texture* SpriteTextureCache::DrawScaled(SDL_Texture* source, engine::Rect uv, int width,
                                            int height) {
    SDL_Rect part;
    if (!TexturePart(source, uv, part)) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    // Copied as it is (colour and alpha), scaled as a tinted, blended drawing of it is scaled
    // before the blend.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    // Tint and alpha are stored on the texture, which ordinary drawing shares; whatever an earlier
    // drawing left there would be baked into the copy.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const bool drawn = SDL_SetRenderTarget(renderer_, copy) == 0 &&
                       SDL_RenderCopy(renderer_, source, &part, nullptr) == 0;
    // Put back before the result is looked at, so a failure does not leave later drawing going
    // into the copy.
    SDL_SetRenderTarget(renderer_, previous);
    if (!drawn) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    ++scaledCopies_;
    return copy;
}

SpriteTextureCache::Texture SpriteTextureCache::GetScaled(const engine::Sprite& sprite,
                                                          engine::Rect uv, int width, int height,
                                                          float reduction) {
    if (width <= 0 || height <= 0 || width * height > MAX_SCALED_COPY_PIXELS) return {};
    Entry* entry = Find(sprite);
    if (!entry) return {};
    auto it = std::find_if(entry->scaled.begin(), entry->scaled.end(), [&](const Scaled& c) {
        return c.width == width && c.height == height && c.uv == uv;
    });
    if (it == entry->scaled.end()) {
        if (entry->scaled.size() >= SCALED_COPIES_PER_SPRITE) {
            auto oldest = LeastRecentlyUsed(entry->scaled);
            if (oldest->texture) SDL_DestroyTexture(oldest->texture);
            entry->scaled.erase(oldest);
        }
        // The first request only leaves a record. Asked for in frame 10, a size gets its texture
        // in frame 11 at the earliest; a size that changes every frame never gets that far, and
        // its records push each other out.
        entry->scaled.push_back(Scaled{uv, width, height, nullptr, false, false, frame_, frame_});
        return {};
    }
    it->lastUsed = frame_;
    if (!it->texture) {
        // A failed copy is not tried again while its record lasts, so the cost of failing is not
        // paid every frame.
        if (it->failed || it->firstAsked == frame_) return {};
        SDL_Texture* source = Level(sprite, *entry, LevelFor(sprite, reduction));
        it->texture = DrawScaled(source, uv, width, height);
        it->failed = !it->texture;
        if (!it->texture) return {};
        // A picture painted on demand may have let its pixels go: they are painted again.
        it->opaque = entry->opaque || (Pixels(sprite) && IsOpaqueWithin(sprite, uv));
    }
    // Once the copy exists, calls come here without touching Level. The level's stamp then grows
    // old, and DropUnusedLevels can free it while the copy stays.
    return {it->texture, it->opaque, entry->generation};
}

void SpriteTextureCache::DropUnusedLevels(Entry& entry) const {
    for (std::size_t k = 0; k < entry.levels.size(); ++k) {
        if (entry.levels[k] && frame_ - entry.levelUsed[k] > UNUSED_LEVEL_FRAMES_BEFORE_DROP) {
            SDL_DestroyTexture(entry.levels[k]);
            // The slot is set to null rather than erased, because its index is the level; Level
            // fills it again on demand.
            entry.levels[k] = nullptr;
        }
    }
}

std::size_t SpriteTextureCache::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& [sprite, entry] : entries_) {
        // Level sizes are worked out by shifting: level 2 of a 100 x 60 sprite counts as 25 x 15 x
        // 4 = 1500 bytes.
        for (std::size_t level = 0; level < entry.levels.size(); ++level) {
            if (entry.levels[level])
                bytes +=
                    static_cast<std::size_t>(entry.width >> level) * (entry.height >> level) * 4;
        }
        // The resampled pixels count once, plus once for each sector's texture: 6400 bytes with
        // two sectors make 19200.
        for (const SizedCopy& copy : entry.sized)
            bytes += copy.pixels.pixels.size() * (1 + copy.sectors.size());
        for (const Scaled& copy : entry.scaled)
            if (copy.texture) bytes += static_cast<std::size_t>(copy.width) * copy.height * 4;
    }
    return bytes;
}

void SpriteTextureCache::EndFrame() {
    for (auto it = pixelsInUse_.begin(); it != pixelsInUse_.end();) {
        // Pixels last used in frame 10 go at the end of frame 130. The entry and its textures
        // stay, and Find then recognises the picture without sampling it.
        if (frame_ - it->second >= FRAMES_BEFORE_PIXELS_GO) {
            engine::SpriteSupply::ReleasePixels(it->first);
            it = pixelsInUse_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 goes at the end of frame 611. Only the stored entry is
        // used, as the sprite behind the key may no longer exist.
        if (frame_ - it->second.lastUsed > UNUSED_FRAMES_BEFORE_DROP) {
            Release(it->second);
            it = entries_.erase(it);
            continue;
        }
        // Drawn this frame, so its picture is there to make them again from (painted again if it
        // let its pixels go).
        if (it->second.lastUsed == frame_) DropUnusedLevels(it->second);
        ++it;
    }
    // Advanced last, so that the comparisons above still see this frame's stamps as current.
    ++frame_;
}

}  // namespace platform
