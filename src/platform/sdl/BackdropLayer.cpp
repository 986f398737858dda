#include "platform/sdl/BackdropLayer.h"

#include <SDL.h>

#include "engine/SpriteSupply.h"
#include "engine/ui/DrawList.h"
#include "platform/sdl/DrawListPainter.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {

using engine::ui::DrawCommand;
using engine::ui::DrawList;

BackdropLayer::BackdropLayer(SDL_Renderer* renderer, std::uint32_t format)
    : renderer_(renderer), format_(format) {
    droppedToken_ = engine::SpriteSupply::OnDropped().Subscribe([this](const engine::Sprite* s) {
        for (const Entry& entry : composed_.entries) {
            if (entry.sprite == s) {
                Invalidate();
                return;
            }
        }
    });
}

BackdropLayer::~BackdropLayer() {
    engine::SpriteSupply::OnDropped().Unsubscribe(droppedToken_);
    ReleaseTexture();
}

void BackdropLayer::ReleaseTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
}

void BackdropLayer::Invalidate() {
    ReleaseTexture();
    composedValid_ = false;
    composed_.entries.clear();
    unavailable_ = false;
}

void BackdropLayer::Select(const DrawList& list, SdlRenderer& renderer, engine::Color clearColor) {
    const std::size_t count = list.commands.size();
    inLayer_.assign(count, 0);
    current_.entries.clear();
    drawnBefore_.clear();
    SDL_GetRendererOutputSize(renderer_, &current_.width, &current_.height);
    current_.clearColor = clearColor;

    std::size_t end = 0;  // past the last backdrop command
    for (std::size_t i = 0; i < count; ++i)
        if (list.commands[i].backdrop) end = i + 1;
    PixelBox drawnHull;  // around drawnBefore_, for a quick answer
    for (std::size_t i = 0; i < end; ++i) {
        const DrawCommand& cmd = list.commands[i];
        const PixelBox box = DrawListPainter::Bounds(list, cmd, renderer);
        if (box.Empty()) continue;
        bool joins = cmd.backdrop && cmd.kind == engine::ui::DrawKind::Image;
        if (joins && drawnHull.Overlaps(box)) {
            for (const PixelBox& before : drawnBefore_) {
                if (before.Overlaps(box)) {
                    joins = false;
                    break;
                }
            }
        }
        if (!joins) {
            drawnBefore_.push_back(box);
            drawnHull = drawnHull.Union(box);
            continue;
        }
        inLayer_[i] = 1;
        const std::uint64_t generation = cmd.sprite ? renderer.SpriteCache().Keep(*cmd.sprite) : 0;
        current_.entries.push_back(Entry{cmd.sprite, generation, cmd.rect, cmd.uv, cmd.color,
                                         cmd.clipped, cmd.clip, cmd.radial, cmd.radialStartDegrees,
                                         cmd.radialSweepDegrees});
    }
}

bool BackdropLayer::Compose(const DrawList& list, SdlRenderer& renderer) {
    if (!texture_ || textureWidth_ != current_.width || textureHeight_ != current_.height) {
        ReleaseTexture();
        texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, current_.width,
                                     current_.height);
        if (!texture_) {
            unavailable_ = true;
            return false;
        }
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        textureWidth_ = current_.width;
        textureHeight_ = current_.height;
    }
    renderer.SetTarget(texture_);
    renderer.Clear(current_.clearColor);
    for (std::size_t i = 0; i < list.commands.size(); ++i)
        if (inLayer_[i]) DrawListPainter::PaintCommand(list, list.commands[i], renderer);
    renderer.SetTarget(nullptr);
    composed_ = current_;
    composedValid_ = true;
    ++compositions_;
    return true;
}

const std::vector<std::uint8_t>& BackdropLayer::Draw(const DrawList& list, SdlRenderer& renderer,
                                                     engine::Color clearColor) {
    Select(list, renderer, clearColor);
    bool ready = !current_.entries.empty() && composedValid_ && current_ == composed_;
    // A layer the same as the frame before is worth composing; one that keeps changing is not.
    if (!ready && !current_.entries.empty() && !unavailable_ && current_ == previous_)
        ready = Compose(list, renderer);
    std::swap(previous_, current_);
    if (!ready) {
        renderer.Clear(clearColor);
        return none_;
    }
    renderer.CopyWhole(texture_);
    return inLayer_;
}

}  // namespace platform
