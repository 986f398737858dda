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

    // Times the layer was composed (for tests).
    std::uint64_t Compositions() const { return compositions_; }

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
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Signature {
        int width = 0;
        int height = 0;
        engine::Color clearColor;
        std::vector<Entry> entries;
        friend bool operator==(const Signature&, const Signature&) = default;
    };

    void Select(const engine::ui::DrawList& list, SdlRenderer& renderer, engine::Color clearColor);
    bool Compose(const engine::ui::DrawList& list, SdlRenderer& renderer);
    void ReleaseTexture();

    SDL_Renderer* renderer_;
    std::uint32_t format_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool composedValid_ = false;
    Signature composed_;  // what the texture holds
    Signature previous_;  // the layer of the frame before
    Signature current_;
    std::vector<std::uint8_t> inLayer_;
    std::vector<std::uint8_t> none_;
    std::vector<PixelBox> drawnBefore_;  // bounds of the commands drawn after the layer so far
    bool unavailable_ = false;           // no texture could be made
    std::uint64_t compositions_ = 0;
    engine::EventToken droppedToken_ = 0;
};

}  // namespace platform
