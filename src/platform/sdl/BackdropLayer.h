#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Vector2.h"
#include "platform/sdl/PixelBox.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
struct Sprite;
}
namespace engine::ui {
struct DrawList;
}  // namespace engine::ui

namespace platform {

class SdlRenderer;

// The backdrop pictures of a frame (a screen's background, the board, its cells) composed once
// into a window-sized texture, so a frame copies them 1:1 instead of scaling and blending each.
// A backdrop command joins the layer only when nothing drawn before it overlaps it, so drawing
// the layer first leaves the picture as it was. The layer is composed again when what it holds
// changes (a picture, its place or tint, the window size, the clear colour); while it changes
// from frame to frame (an animation), the frame is drawn directly instead.
// When only later pictures change (a board's cells between turns) and the earlier ones stay, the
// earlier ones are kept composed in a second texture: the changed places are copied back from it
// and only the pictures over them are drawn again.
class BackdropLayer {
public:
    // `format`: the screen's pixel format, so composing and copying blend exactly as drawing
    // on the screen does.
    BackdropLayer(SDL_Renderer* renderer, std::uint32_t format);
    ~BackdropLayer();
    BackdropLayer(const BackdropLayer&) = delete;
    BackdropLayer& operator=(const BackdropLayer&) = delete;

    // Starts the frame: the layer copied over the whole screen (composed first if needed), or
    // the screen cleared when the layer is not used. Returns which commands are drawn already.
    const std::vector<std::uint8_t>& Draw(const engine::ui::DrawList& list, SdlRenderer& renderer,
                                          engine::Color clearColor);
    // The texture's pixels are gone (a lost device) or one of its pictures is.
    void Invalidate();

    // Times the layer was composed whole, and times only its changed places were (for tests).
    std::uint64_t Compositions() const { return compositions_; }
    std::uint64_t PartialUpdates() const { return partialUpdates_; }
    // Entries the base holds (for tests).
    std::size_t BaseEntries() const { return base_ ? baseSignature_.entries.size() : 0; }

private:
    struct Entry {
        const engine::Sprite* sprite = nullptr;
        std::uint64_t generation = 0;
        engine::Rect rect;
        engine::Rect uv;
        engine::Color color;
        bool clipped = false;
        engine::Rect clip;
        bool radial = false;
        float radialStart = 0;
        float radialSweep = 0;
        PixelBox box;  // the pixels it draws
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Signature {
        int width = 0;
        int height = 0;
        engine::Color clearColor;
        std::vector<Entry> entries;
        friend bool operator==(const Signature&, const Signature&) = default;
        bool SameFrame(const Signature& o) const {
            return width == o.width && height == o.height && clearColor == o.clearColor;
        }
    };

    void Select(const engine::ui::DrawList& list, SdlRenderer& renderer, engine::Color clearColor);
    bool Compose(const engine::ui::DrawList& list, SdlRenderer& renderer);
    // Composes again only the places of the entries that changed since the last composition,
    // when every entry before them is the same as in the base. False when that does not apply.
    bool UpdatePart(const engine::ui::DrawList& list, SdlRenderer& renderer);
    // The entries up to the first one that differs from what the texture holds (0: none alike).
    std::size_t UnchangedPrefix() const;
    // The leading entries of the frame that cover a large share of the window.
    std::size_t LeadingLargeEntries() const;
    // Composes the first `count` entries into the base again (they stayed through the last
    // changes, so later changes need not draw them).
    void RebuildBase(const engine::ui::DrawList& list, SdlRenderer& renderer, std::size_t count);
    SDL_Texture* EnsureTexture(SDL_Texture*& texture, int& width, int& height);
    void PaintEntries(const engine::ui::DrawList& list, SdlRenderer& renderer, std::size_t from,
                      std::size_t to);
    void ReleaseTexture();
    void ReleaseBase();

    SDL_Renderer* renderer_;
    std::uint32_t format_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    SDL_Texture* base_ = nullptr;  // the first baseSignature_.entries composed
    int baseWidth_ = 0;
    int baseHeight_ = 0;
    Signature baseSignature_;
    // Since the base was composed: partial updates, and the fewest entries they left alone.
    int updatesSinceBase_ = 0;
    std::size_t unchangedSinceBase_ = 0;
    bool composedValid_ = false;
    Signature composed_;  // what the texture holds
    Signature previous_;  // the layer of the frame before
    Signature current_;
    std::vector<std::uint8_t> inLayer_;
    std::vector<std::size_t> commandOf_;  // the command of each entry of current_
    std::vector<PixelBox> dirty_;
    std::vector<std::uint8_t> redraw_;
    std::vector<std::uint8_t> none_;
    std::vector<PixelBox> drawnBefore_;  // bounds of the commands drawn after the layer so far
    bool unavailable_ = false;           // no texture could be made
    std::uint64_t compositions_ = 0;
    std::uint64_t partialUpdates_ = 0;
    engine::EventToken droppedToken_ = 0;
};

}  // namespace platform
