#pragma once

#include <optional>
#include <string_view>

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"
#include "platform/sdl/PixelBox.h"
#include "platform/sdl/SdlFontSet.h"
#include "platform/sdl/SpriteTextureCache.h"
#include "platform/sdl/TextTextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace platform {

// Drawing primitives on an SDL_Renderer, in screen pixels (y down): pictures (whole, in part,
// as a sector of their inscribed ellipse), plain rectangles and text runs, each tinted, under
// an optional clip rectangle. Pictures and text become textures once and are drawn from the
// caches after that; everything is drawn as rectangles, which every SDL renderer filters well.
class SdlRenderer {
public:
    // Texture coordinates of a whole picture.
    static constexpr engine::Rect FULL_UV{0, 0, 1, 1};

    SdlRenderer(SDL_Renderer* renderer, SdlFontSet& fonts);

    void BeginFrame();
    // The same, the whole frame cleared to `clearColor` first.
    void BeginFrame(engine::Color clearColor);
    void EndFrame();

    // Drawing goes to `target` (a texture made for rendering into; null: the screen) from here
    // on, unclipped.
    void SetTarget(SDL_Texture* target);
    void Clear(engine::Color color);
    // Copies `texture`, of the target's size, over the whole target without blending.
    void CopyWhole(SDL_Texture* texture);
    // Copies the pixels of `box` from `texture`, of the target's size, to the same place on the
    // target without blending.
    void CopyPart(SDL_Texture* texture, const PixelBox& box);

    // Later drawing is clipped to `clip` (none: the whole screen).
    void SetClip(std::optional<engine::Rect> clip);

    void FillRect(engine::Rect rect, engine::Color color);
    // `uv` selects part of the picture; without a picture the rectangle is filled with `tint`.
    // A picture drawn at a size other than its own is drawn 1:1 from a copy at that size once
    // it has kept it for a frame (`keepScaled`; not for pictures drawn once into a layer).
    void DrawImage(const engine::Sprite* sprite, engine::Rect rect, engine::Rect uv,
                   engine::Color tint, bool keepScaled = true);
    // The sector of the ellipse inscribed in `rect` (the whole picture, or plain `tint`
    // without one), from `startDegrees` (0 points right, angles grow clockwise on screen) over
    // `sweepDegrees` (negative: counter-clockwise). Snapped to whole pixels.
    void DrawSector(const engine::Sprite* sprite, engine::Rect rect, engine::Color tint,
                    float startDegrees, float sweepDegrees);
    // A run of text starting at x with its baseline at `baselineY`, at the whole-pixel size
    // nearest `fontSize`; the run is snapped to whole pixels, for sharpness.
    void DrawTextRun(std::string_view text, float fontSize, FontStyle style, engine::Color color,
                     float x, float baselineY);

    // The pixels a call with these arguments can touch (before any clip): drawings whose
    // bounds do not overlap may be drawn in either order.
    static PixelBox ImageBounds(engine::Rect rect);
    static PixelBox SectorBounds(engine::Rect rect);
    static PixelBox ClipBounds(engine::Rect clip);
    PixelBox TextRunBounds(std::string_view text, float fontSize, FontStyle style, float x,
                           float baselineY);

    TextTextureCache& TextCache() { return text_; }
    SpriteTextureCache& SpriteCache() { return sprites_; }
    // Draw calls issued since BeginFrame.
    int DrawCalls() const { return drawCalls_; }

private:
    void Copy(SDL_Texture* texture, const SDL_Rect* source, engine::Rect rect, engine::Color tint);
    void ModulateTexture(SDL_Texture* texture, engine::Color tint) const;
    bool Visible(engine::Rect rect, engine::Color color) const;
    // Sets the clip again after the target or its clip changed behind our back.
    void ReapplyClip();

    SDL_Renderer* renderer_;
    SpriteTextureCache sprites_;
    TextTextureCache text_;
    std::optional<engine::Rect> clip_;
    bool clipEmpty_ = false;
    // Stands in for the picture of an untextured sector: cut from plain white, then tinted.
    engine::Sprite plain_;
    int drawCalls_ = 0;
};

}  // namespace platform
