/*
 * Draws rectangles, pictures, sectors and text runs through one SDL_Renderer, with textures
 * supplied by a sprite cache and a text cache. A frame runs from BeginFrame, through clips and
 * draws, to EndFrame, which also lets the caches do their end-of-frame work. Each draw first
 * rejects what cannot show, then rounds to whole pixels, sets tint and blending, and counts
 * itself. The Bounds methods repeat the same rounding, so they must change together with the
 * draws. The current clip is remembered here, and it has to stay in step with SDL's own.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
}

SDL_Color ToSdl(engine::Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// The whole pixels a rectangle covers, each edge on the pixel boundary at or before it: two
// rectangles that share an edge share it in pixels too, so the pieces of a sliced picture (and
// rows of cells) meet without a gap at any scale. (The software renderer truncates position and
// size apart, which leaves a one-pixel gap wherever both have fractions adding up past one.)
SDL_FRect Snapped(engine::Rect r) {
    // For example, x 0.6 and width 1.6 cover pixels 0 to 2, and a neighbour starting at 2.2 begins
    // at pixel 2. A rectangle narrower than a pixel can end up with no width: x 1.2 and width 0.5
    // give 0.
    const float left = std::floor(r.x), top = std::floor(r.y);
    return {left, top, std::floor(r.x + r.width) - left, std::floor(r.y + r.height) - top};
}

// A sector is cut to the whole pixels nearest its rectangle and drawn 1:1.
engine::Rect SectorRect(engine::Rect r) {
    // Both edges are rounded, not the size: x 10.4 and width 20.3 run from 10 to 31, 21 pixels
    // wide.
    const float left = std::round(r.x), top = std::round(r.y);
    return {left, top, std::round(r.x + r.width) - left, std::round(r.y + r.height) - top};
}

PixelBox BoxOf(float left, float top, float width, float height) {
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
            static_cast<int>(top + height)};
}

// Blending costs the software renderer several times a plain copy.
SDL_BlendMode BlendFor(bool opaque, engine::Color tint) {
    // The alpha is tested after conversion to 8 bits, so a tint of 0.999 already counts as opaque.
    return opaque && ToSdl(tint).a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

bool IsFullUv(engine::Rect uv) { return uv == SdlRenderer::FULL_UV; }

// Sprite pixels per screen pixel along the less reduced axis.
float Reduction(const engine::Sprite& sprite, engine::Rect rect, engine::Rect uv) {
    // A 400x400 picture in a 100x200 rectangle is reduced 4 times across and 2 times down, giving
    // 2, so the finer axis keeps its detail. The rectangle must not be empty, which DrawImage
    // checks beforehand.
    const float x = uv.width * static_cast<float>(sprite.width) / rect.width;
    const float y = uv.height * static_cast<float>(sprite.height) / rect.height;
    return std::min(x, y);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlFontSet& fonts)
    : renderer_(renderer),
      sprites_(renderer),
      text_(renderer, fonts, TextTextureCache::DEFAULT_BUDGET_BYTES,
            TextTextureCache::Trim::AtEndOfFrame),
      plain_("plain", 1, 1) {
    // One opaque white pixel: a sector without a sprite is cut from it and takes its colour from
    // the tint alone.
    plain_.pixels = {255, 255, 255, 255};
}

void SdlRenderer::BeginFrame() {
    drawCalls_ = 0;
    SetClip(std::nullopt);
}

void SdlRenderer::BeginFrame(engine::Color clearColor) {
    BeginFrame();
    Clear(clearColor);
}

void SdlRenderer::Clear(engine::Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::SetTarget(SDL_Texture* target) {
    // Dropping the clip before the switch keeps clip_ true for the new target. With the old value
    // left in place, setting the same clip again would return early and leave the new target
    // unclipped.
    SetClip(std::nullopt);
    SDL_SetRenderTarget(renderer_, target);
    // A new target starts unclipped.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::CopyWhole(SDL_Texture* texture) {
    // Textures keep the blend mode and tint of their last use, so all three are reset for an exact
    // copy.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    ++drawCalls_;
}

void SdlRenderer::CopyPart(SDL_Texture* texture, const PixelBox& box) {
    if (box.Empty()) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // One rectangle serves as source and destination, so the texture has to be laid out in the
    // target's own pixels.
    const SDL_Rect rect{box.left, box.top, box.right - box.left, box.bottom - box.top};
    SDL_RenderCopy(renderer_, texture, &rect, &rect);
    ++drawCalls_;
}

PixelBox SdlRenderer::ImageBounds(engine::Rect rect) {
    const SDL_FRect r = Snapped(rect);
    return BoxOf(r.x, r.y, r.w, r.h);
}

PixelBox SdlRenderer::SectorBounds(engine::Rect rect) {
    const engine::Rect r = SectorRect(rect);
    return BoxOf(r.x, r.y, r.width, r.height);
}

PixelBox SdlRenderer::ClipBounds(engine::Rect clip) {
    // Rounded outwards: x 10.2 and width 5.5 give pixels 10 to 16.
    return {static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
            static_cast<int>(std::ceil(clip.x + clip.width)),
            static_cast<int>(std::ceil(clip.y + clip.height))};
}

PixelBox SdlRenderer::TextRunBounds(std::string_view text, float fontSize, FontStyle style, float x,
                                    float baselineY) {
    if (text.empty()) return {};
    // Uses the same cache lookup as DrawTextRun, so the box has the size of the texture that will
    // be drawn; a run without a texture gives an empty box.
    const TextTextureCache::Entry* run = text_.Get(text, SdlFontSet::PixelSize(fontSize), style);
    if (!run) return {};
    return BoxOf(std::round(x), std::round(baselineY) - static_cast<float>(run->ascent),
                 static_cast<float>(run->width), static_cast<float>(run->height));
}

void SdlRenderer::EndFrame() {
    SetClip(std::nullopt);
    sprites_.EndFrame();
    text_.EndFrame();
}

void SdlRenderer::SetClip(std::optional<engine::Rect> clip) {
    if (clip == clip_) return;
    clip_ = clip;
    clipEmpty_ = false;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels that the clip touches at all.
    const PixelBox box = ClipBounds(*clip);
    if (box.Empty()) {
        // SDL's clip stays as it was; this flag is what makes the fill, image, sector and text
        // draws return early until another clip is set.
        clipEmpty_ = true;
        return;
    }
    const SDL_Rect rect{box.left, box.top, box.right - box.left, box.bottom - box.top};
    SDL_RenderSetClipRect(renderer_, &rect);
}

bool SdlRenderer::Visible(engine::Rect rect, engine::Color color) const {
    return !clipEmpty_ && rect.width > 0 && rect.height > 0 && color.a > 0;
}

void SdlRenderer::ModulateTexture(SDL_Texture* texture, engine::Color tint) const {
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

void SdlRenderer::FillRect(engine::Rect rect, engine::Color color) {
    if (!Visible(rect, color)) return;
    const SDL_Color c = ToSdl(color);
    // Blending costs the software renderer several times a plain fill.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r = Snapped(rect);
    SDL_RenderFillRectF(renderer_, &r);
    ++drawCalls_;
}

void SdlRenderer::Copy(SDL_Texture* texture, const SDL_Rect* source, engine::Rect rect,
                       engine::Color tint) {
    ModulateTexture(texture, tint);
    const SDL_FRect r = Snapped(rect);
    SDL_RenderCopyF(renderer_, texture, source, &r);
    ++drawCalls_;
}

void SdlRenderer::ReapplyClip() {
    // The remembered clip has to be forgotten first, or SetClip would see no change and return
    // without telling SDL.
    const std::optional<engine::Rect> clip = clip_;
    clip_.reset();
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SetClip(clip);
}

void SdlRenderer::DrawImage(const engine::Sprite* sprite, engine::Rect rect, engine::Rect uv,
                            engine::Color tint, bool keepScaled) {
    if (!Visible(rect, tint)) return;
    const float reduction = sprite ? Reduction(*sprite, rect, uv) : 1;
    const SDL_FRect pixels = Snapped(rect);
    const int width = static_cast<int>(pixels.w), height = static_cast<int>(pixels.h);
    // A whole picture shown at exactly its own size needs no scaled copy.
    const bool ownSize =
        IsFullUv(uv) && sprite && sprite->width == width && sprite->height == height;
    // The pixel size is checked again because a visible rectangle may still snap to zero pixels.
    if (sprite && keepScaled && !ownSize && width > 0 && height > 0) {
        const std::uint64_t copies = sprites_.ScaledCopies();
        const SpriteTextureCache::Texture scaled =
            sprites_.GetScaled(*sprite, uv, width, height, reduction);
        // When the count has moved, GetScaled made a new copy, and the clip is given to SDL again
        // before anything is drawn.
        if (sprites_.ScaledCopies() != copies) ReapplyClip();
        if (scaled.texture) {
            SDL_SetTextureBlendMode(scaled.texture, BlendFor(scaled.opaque, tint));
            Copy(scaled.texture, nullptr, rect, tint);
            return;
        }
    }
    const SpriteTextureCache::Texture picture =
        sprite ? sprites_.Get(*sprite, reduction) : SpriteTextureCache::Texture{};
    // Also reached without a sprite: the rectangle is then filled with the tint.
    if (!picture.texture) {
        FillRect(rect, tint);
        return;
    }
    SDL_SetTextureBlendMode(picture.texture, BlendFor(picture.opaque, tint));
    if (IsFullUv(uv)) {
        Copy(picture.texture, nullptr, rect, tint);
        return;
    }
    // Part of the picture, in whole pixels of the (possibly halved) texture drawn from.
    SDL_Rect source;
    if (SpriteTextureCache::TexturePart(picture.texture, uv, source))
        Copy(picture.texture, &source, rect, tint);
}

void SdlRenderer::DrawSector(const engine::Sprite* sprite, engine::Rect rect, engine::Color tint,
                             float startDegrees, float sweepDegrees) {
    if (!Visible(rect, tint) || sweepDegrees == 0) return;
    // Whole pixels, drawn 1:1 from a picture cut to exactly that size.
    const engine::Rect snapped = SectorRect(rect);
    // A rectangle 0.4 wide at x 0 passes Visible but rounds to nothing.
    if (snapped.width <= 0 || snapped.height <= 0) return;
    const SpriteTextureCache::Texture cut =
        sprites_.GetSector(sprite ? *sprite : plain_, static_cast<int>(snapped.width),
                           static_cast<int>(snapped.height), startDegrees, sweepDegrees);
    if (!cut.texture) return;
    SDL_SetTextureBlendMode(cut.texture, SDL_BLENDMODE_BLEND);
    // The edges are whole already, so the flooring in Copy leaves them alone.
    Copy(cut.texture, nullptr, snapped, tint);
}

void SdlRenderer::DrawTextRun(std::string_view text, float fontSize, FontStyle style,
                              engine::Color color, float x, float baselineY) {
    if (clipEmpty_ || text.empty() || !(color.a > 0)) return;
    const TextTextureCache::Entry* run = text_.Get(text, SdlFontSet::PixelSize(fontSize), style);
    if (!run) return;
    ModulateTexture(run->texture, color);
    // The texture is placed by its ascent and never scaled: a baseline of 100.6 with an ascent of
    // 14 puts the top at 87.
    const SDL_FRect r{std::round(x), std::round(baselineY) - static_cast<float>(run->ascent),
                      static_cast<float>(run->width), static_cast<float>(run->height)};
    SDL_RenderCopyF(renderer_, run->texture, nullptr, &r);
    ++drawCalls_;
}

}  // namespace platform
