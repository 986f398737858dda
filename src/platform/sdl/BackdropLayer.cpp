#include "platform/sdl/BackdropLayer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/SpriteSupply.h"
#include "engine/ui/DrawList.h"
#include "platform/sdl/DrawListPainter.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {
namespace {

// Partial updates that leave more entries alone than the base holds before those are composed
// into the base: a change under the cells once (a board fading in) does not keep the board
// drawn again at every later turn.
constexpr int UPDATES_BEFORE_REBASE = 2;
// The base holds only the leading pictures that cover at least this share of the window (a
// background, a board): the small ones after them (cells) are the ones that change.
constexpr long long LARGE_SHARE = 16;

}  // namespace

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
    ReleaseBase();
}

void BackdropLayer::ReleaseBase() {
    if (base_) SDL_DestroyTexture(base_);
    base_ = nullptr;
    baseWidth_ = baseHeight_ = 0;
    baseSignature_.entries.clear();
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
    commandOf_.clear();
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
        commandOf_.push_back(i);
        const std::uint64_t generation = cmd.sprite ? renderer.SpriteCache().Keep(*cmd.sprite) : 0;
        current_.entries.push_back(Entry{cmd.sprite, generation, cmd.rect, cmd.uv, cmd.color,
                                         cmd.clipped, cmd.clip, cmd.radial, cmd.radialStartDegrees,
                                         cmd.radialSweepDegrees, box});
    }
}

SDL_Texture* BackdropLayer::EnsureTexture(SDL_Texture*& texture, int& width, int& height) {
    if (texture && width == current_.width && height == current_.height) return texture;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, current_.width,
                                current_.height);
    width = texture ? current_.width : 0;
    height = texture ? current_.height : 0;
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

void BackdropLayer::PaintEntries(const DrawList& list, SdlRenderer& renderer, std::size_t from,
                                 std::size_t to) {
    for (std::size_t e = from; e < to; ++e)
        DrawListPainter::PaintCommand(list, list.commands[commandOf_[e]], renderer);
}

std::size_t BackdropLayer::UnchangedPrefix() const {
    if (!composedValid_ || !current_.SameFrame(composed_)) return 0;
    const std::size_t shorter = std::min(current_.entries.size(), composed_.entries.size());
    std::size_t same = 0;
    while (same < shorter && current_.entries[same] == composed_.entries[same])
        ++same;
    return same;
}

std::size_t BackdropLayer::LeadingLargeEntries() const {
    const long long window = static_cast<long long>(current_.width) * current_.height;
    std::size_t count = 0;
    for (const Entry& entry : current_.entries) {
        const long long area = static_cast<long long>(entry.box.right - entry.box.left) *
                               (entry.box.bottom - entry.box.top);
        if (area * LARGE_SHARE < window) break;
        ++count;
    }
    return count;
}

bool BackdropLayer::Compose(const DrawList& list, SdlRenderer& renderer) {
    // What stayed the same since the last composition goes into the base, for the next change;
    // of the pictures under the cells only.
    const std::size_t kept = std::min(UnchangedPrefix(), LeadingLargeEntries());
    if (!EnsureTexture(texture_, textureWidth_, textureHeight_)) {
        ReleaseTexture();
        unavailable_ = true;
        return false;
    }
    const std::size_t count = current_.entries.size();
    if (kept > 0 && kept < count && EnsureTexture(base_, baseWidth_, baseHeight_)) {
        renderer.SetTarget(base_);
        renderer.Clear(current_.clearColor);
        PaintEntries(list, renderer, 0, kept);
        baseSignature_ = current_;
        baseSignature_.entries.resize(kept);
        updatesSinceBase_ = 0;
        unchangedSinceBase_ = count;
        renderer.SetTarget(texture_);
        renderer.CopyWhole(base_);
        PaintEntries(list, renderer, kept, count);
    } else {
        ReleaseBase();
        renderer.SetTarget(texture_);
        renderer.Clear(current_.clearColor);
        PaintEntries(list, renderer, 0, count);
    }
    renderer.SetTarget(nullptr);
    composed_ = current_;
    composedValid_ = true;
    ++compositions_;
    return true;
}

bool BackdropLayer::UpdatePart(const DrawList& list, SdlRenderer& renderer) {
    const std::size_t kept = baseSignature_.entries.size();
    const std::size_t same = UnchangedPrefix();
    if (!base_ || !texture_ || same < kept || !current_.SameFrame(baseSignature_))
        return false;
    // The entries after `same`, old and new, walked side by side and paired by their place on
    // screen (a cell keeps its place when it changes): a changed pair dirties both places, an
    // old entry without a partner its place, a new one its own.
    const std::vector<Entry>& before = composed_.entries;
    const std::vector<Entry>& now = current_.entries;
    dirty_.clear();
    redraw_.assign(now.size(), 0);
    auto added = [&](std::size_t n) {
        redraw_[n] = 1;
        dirty_.push_back(now[n].box);
    };
    std::size_t o = same, n = same;
    while (o < before.size() && n < now.size()) {
        if (before[o].rect == now[n].rect) {
            if (before[o] != now[n]) {
                dirty_.push_back(before[o].box);
                added(n);
            }
            ++o;
            ++n;
            continue;
        }
        // The nearer partner decides which side has the entry that came or went.
        std::size_t ahead = n;
        while (ahead < now.size() && now[ahead].rect != before[o].rect)
            ++ahead;
        if (ahead < now.size()) {
            added(n++);
        } else {
            dirty_.push_back(before[o++].box);
        }
    }
    for (; o < before.size(); ++o)
        dirty_.push_back(before[o].box);
    for (; n < now.size(); ++n)
        added(n);
    // Every place that changed is copied back from the base, so every entry over one is drawn
    // whole again, and its place is copied back too: until no more entries are added.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t e = kept; e < now.size(); ++e) {
            if (redraw_[e]) continue;
            for (const PixelBox& place : dirty_) {
                if (place.Overlaps(now[e].box)) {
                    redraw_[e] = 1;
                    dirty_.push_back(now[e].box);
                    grew = true;
                    break;
                }
            }
        }
    }
    renderer.SetTarget(texture_);
    for (const PixelBox& place : dirty_)
        renderer.CopyPart(base_, place);
    for (std::size_t e = kept; e < now.size(); ++e)
        if (redraw_[e]) DrawListPainter::PaintCommand(list, list.commands[commandOf_[e]], renderer);
    renderer.SetTarget(nullptr);
    composed_ = current_;
    ++partialUpdates_;
    ++updatesSinceBase_;
    unchangedSinceBase_ = std::min(unchangedSinceBase_, same);
    return true;
}

void BackdropLayer::RebuildBase(const DrawList& list, SdlRenderer& renderer, std::size_t count) {
    renderer.SetTarget(base_);
    renderer.Clear(current_.clearColor);
    PaintEntries(list, renderer, 0, count);
    renderer.SetTarget(nullptr);
    baseSignature_ = current_;
    baseSignature_.entries.resize(count);
    updatesSinceBase_ = 0;
    unchangedSinceBase_ = current_.entries.size();
}

const std::vector<std::uint8_t>& BackdropLayer::Draw(const DrawList& list, SdlRenderer& renderer,
                                                     engine::Color clearColor) {
    Select(list, renderer, clearColor);
    bool ready = !current_.entries.empty() && composedValid_ && current_ == composed_;
    // A layer the same as the frame before is worth composing; one that keeps changing is not,
    // unless only the places of its later pictures need composing again.
    if (!ready && !current_.entries.empty() && !unavailable_) {
        ready = UpdatePart(list, renderer) || (current_ == previous_ && Compose(list, renderer));
    }
    // A layer in use holds what current_ shows.
    if (ready && base_ && updatesSinceBase_ >= UPDATES_BEFORE_REBASE) {
        const std::size_t stayed = std::min(unchangedSinceBase_, LeadingLargeEntries());
        if (stayed > baseSignature_.entries.size()) RebuildBase(list, renderer, stayed);
    }
    std::swap(previous_, current_);
    if (!ready) {
        renderer.Clear(clearColor);
        return none_;
    }
    renderer.CopyWhole(texture_);
    return inLayer_;
}

}  // namespace platform
