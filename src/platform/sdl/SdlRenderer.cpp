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

SDL_FRect ToSdl(engine::Rect r) { return {r.x, r.y, r.width, r.height}; }

bool IsFullUv(engine::Rect uv) { return uv == SdlRenderer::FULL_UV; }

// Sprite pixels per screen pixel along the less reduced axis.
float Reduction(const engine::Sprite& sprite, engine::Rect rect, engine::Rect uv) {
    const float x = uv.width * static_cast<float>(sprite.width) / rect.width;
    const float y = uv.height * static_cast<float>(sprite.height) / rect.height;
    return std::min(x, y);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlFontSet& fonts)
    : renderer_(renderer), sprites_(renderer), text_(renderer, fonts) {}

void SdlRenderer::BeginFrame(engine::Color clearColor) {
    drawCalls_ = 0;
    SetClip(std::nullopt);
    const SDL_Color c = ToSdl(clearColor);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
    SetClip(std::nullopt);
    sprites_.EndFrame();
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
    const int left = static_cast<int>(std::floor(clip->x));
    const int top = static_cast<int>(std::floor(clip->y));
    const int right = static_cast<int>(std::ceil(clip->x + clip->width));
    const int bottom = static_cast<int>(std::ceil(clip->y + clip->height));
    if (right <= left || bottom <= top) {
        clipEmpty_ = true;
        return;
    }
    const SDL_Rect rect{left, top, right - left, bottom - top};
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
    const SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(renderer_, &r);
    ++drawCalls_;
}

void SdlRenderer::DrawImage(const engine::Sprite* sprite, engine::Rect rect, engine::Rect uv,
                            engine::Color tint) {
    if (!Visible(rect, tint)) return;
    const SpriteTextureCache::Texture picture =
        sprite ? sprites_.Get(*sprite, Reduction(*sprite, rect, uv))
               : SpriteTextureCache::Texture{};
    SDL_Texture* texture = picture.texture;
    if (!texture) {
        FillRect(rect, tint);
        return;
    }
    SDL_SetTextureBlendMode(
        texture, picture.opaque && ToSdl(tint).a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (IsFullUv(uv)) {
        ModulateTexture(texture, tint);
        const SDL_FRect r = ToSdl(rect);
        SDL_RenderCopyF(renderer_, texture, nullptr, &r);
        ++drawCalls_;
        return;
    }
    // A part of the picture: geometry keeps fractional texture coordinates exact.
    mesh_.Clear();
    const engine::Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const engine::Vector2 k : corners) {
        mesh_.vertices.push_back({{rect.x + k.x * rect.width, rect.y + k.y * rect.height},
                                  {uv.x + k.x * uv.width, uv.y + k.y * uv.height}});
    }
    mesh_.indices = {0, 1, 2, 0, 2, 3};
    DrawMesh(texture, tint);
}

void SdlRenderer::DrawSector(const engine::Sprite* sprite, engine::Rect rect, engine::Rect uv,
                             engine::Color tint, float startDegrees, float sweepDegrees) {
    if (!Visible(rect, tint) || sweepDegrees == 0) return;
    SDL_Texture* texture =
        sprite ? sprites_.Get(*sprite, Reduction(*sprite, rect, uv)).texture : nullptr;
    mesh_.Clear();
    AppendEllipseSector(rect, uv, startDegrees, sweepDegrees, mesh_);
    DrawMesh(texture, tint);
}

void SdlRenderer::DrawMesh(SDL_Texture* texture, engine::Color tint) {
    if (mesh_.indices.empty()) return;
    // One colour for every vertex (a zero stride); it carries the tint, so the texture's own
    // modulation stays neutral.
    const SDL_Color color = ToSdl(tint);
    if (texture) {
        ModulateTexture(texture, engine::Color::White());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const TexturedVertex* first = mesh_.vertices.data();
    constexpr int stride = sizeof(TexturedVertex);
    SDL_RenderGeometryRaw(renderer_, texture, &first->position.x, stride, &color, 0, &first->uv.x,
                          stride, static_cast<int>(mesh_.vertices.size()), mesh_.indices.data(),
                          static_cast<int>(mesh_.indices.size()), sizeof(int));
    ++drawCalls_;
}

void SdlRenderer::DrawTextRun(std::string_view text, float fontSize, FontStyle style,
                              engine::Color color, float x, float baselineY) {
    if (clipEmpty_ || text.empty() || !(color.a > 0)) return;
    const TextTextureCache::Entry* run = text_.Get(text, SdlFontSet::PixelSize(fontSize), style);
    if (!run) return;
    ModulateTexture(run->texture, color);
    const SDL_FRect r{std::round(x), std::round(baselineY) - static_cast<float>(run->ascent),
                      static_cast<float>(run->width), static_cast<float>(run->height)};
    SDL_RenderCopyF(renderer_, run->texture, nullptr, &r);
    ++drawCalls_;
}

}  // namespace platform
