#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Sprite.h"

namespace engine {

// Pictures whose pixels are made when first needed and dropped again once nothing holds them
// (generated skins), so only what is in use or on screen takes memory. A supplied picture exists
// from the start with its name and size but no pixels (nothing draws it). Holders acquire and
// release; a picture nobody supplies (made whole at start-up, or by a test) is simply counted.
// A picture whose pixels only feed textures (Use::TextureOnly) may also be painted on demand
// (EnsurePixels, by whatever draws it) and lets its pixels go once they are uploaded
// (ReleasePixels): painting is deterministic, so the textures made from them stay valid and the
// same pixels come back whenever they are needed again.
// Main thread only; painters run on worker threads and must touch nothing but their picture.
class SpriteSupply {
public:
    using Painter = std::function<void(Sprite&)>;
    // Runs job(i) for i in [0, count), possibly in parallel; set by the art library's owner.
    using BatchRunner = std::function<void(int count, const std::function<void(int)>& job)>;

    enum class Use { Held, TextureOnly };

    // `sprite` is painted by `painter` whenever it is acquired while it has no pixels. A picture
    // added with pixels already counts as painted.
    static void Add(Sprite& sprite, Painter painter, Use use = Use::Held);
    // Forgets a supplied picture (its owner is about to destroy it).
    static void Remove(const Sprite* sprite);
    // Stops supplying a picture, which keeps whatever pixels it has (a whole picture from now on).
    static void Forget(const Sprite* sprite);
    static void SetBatchRunner(BatchRunner runner);

    // Holds the pictures; those not painted yet are painted first (together, in parallel).
    static void Acquire(const std::vector<const Sprite*>& sprites);
    static void Acquire(const Sprite* sprite);
    // Lets go of them; a supplied picture nobody holds any more loses its pixels (its version
    // moves on) and OnDropped tells whatever caches it to let go too.
    static void Release(const std::vector<const Sprite*>& sprites);
    static void Release(const Sprite* sprite);

    // Paints a supplied picture that has no pixels now (never painted, or let go after an
    // upload); true when the picture has its pixels afterwards (always for a whole picture
    // nobody supplies). A picture painted again keeps its version.
    static bool EnsurePixels(const Sprite* sprite);
    // The caller (a texture upload, a one-off reader) is done with the pixels: a TextureOnly
    // picture lets them go, keeping its version; any other picture keeps them.
    static void ReleasePixels(const Sprite* sprite);

    // While on (until PaintDeferredInBackground), Acquire holds TextureOnly pictures without
    // painting them (whatever draws one first still paints it, through EnsurePixels): a first
    // frame that does not show them need not wait for them. Off leaves them to be painted when
    // drawn.
    static void DeferPainting(bool on);
    // Paints the pictures acquired while deferring that are still held and not painted, on a
    // worker thread, and paints on acquiring again. The worker touches only its own copies; its
    // pixels are handed over on this thread, by CollectBackgroundPainting once it is done, or
    // whenever anything needs them (or any picture painted) sooner, by waiting for it.
    static void PaintDeferredInBackground();
    // Hands the worker's pixels over if it is done; never waits.
    static void CollectBackgroundPainting();
    static bool PaintingInBackground();

    static bool IsSupplied(const Sprite* sprite);
    static bool IsTextureOnly(const Sprite* sprite);
    static bool HasPixels(const Sprite* sprite);
    static int HoldCount(const Sprite* sprite);
    // Bytes of pixels the supplied pictures hold now.
    static std::size_t PaintedBytes();
    // Pictures painted since start (for tests and benchmarks).
    static std::size_t PaintCount();

    static Event<const Sprite*>& OnDropped();
};

}  // namespace engine
