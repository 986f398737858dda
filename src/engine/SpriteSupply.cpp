/*
 * Paints sprite pixels when they are first held and frees them when the last hold goes. Add
 * registers a painter; Acquire counts holds and paints what is missing, either at once or, while
 * deferring, later on a worker thread started by PaintDeferredInBackground. The worker fills
 * canvases of its own, and Settle joins it and moves the results into the sprites on the calling
 * thread. All this shares one State without a lock, so calls that use it must not run
 * concurrently. Release, Remove and Forget settle a batch that includes their sprites before they
 * change the entries.
 */
#include "engine/SpriteSupply.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <unordered_map>

namespace engine {
namespace {

// An entry can exist before its sprite is added, when Acquire meets an unknown one; it then only
// carries the hold count.
struct Supplied {
    Sprite* sprite = nullptr;  // null: not supplied, only counted
    SpriteSupply::Painter painter;
    SpriteSupply::Use use = SpriteSupply::Use::Held;
    // Its pixels are those of the current version, whether it holds them now or let them go.
    bool painted = false;
    int holds = 0;
};

// A picture painted on the worker, into a copy of its own.
struct BackgroundJob {
    // Used to find the entry again in Settle; the worker itself paints only the canvas.
    const Sprite* key = nullptr;
    Sprite canvas;
    SpriteSupply::Painter painter;
};

struct Background {
    std::thread thread;
    // Set as the worker's last step, so CollectBackgroundPainting can tell that a join will not
    // have to wait for painting.
    std::atomic<bool> done{false};
    std::vector<BackgroundJob> jobs;  // fixed once the thread starts
};

struct State {
    std::unordered_map<const Sprite*, Supplied> entries;
    SpriteSupply::BatchRunner runner;
    std::size_t paints = 0;
    Event<const Sprite*> dropped;
    bool deferring = false;
    std::vector<const Sprite*> deferred;
    std::unique_ptr<Background> background;

    ~State() {
        // Destroying a thread that is still joinable would terminate the process.
        if (background && background->thread.joinable()) background->thread.join();
    }
};

State& Get() {
    static State state;
    return state;
}

// Swapping with an empty vector gives the memory back, whereas clear would keep the capacity.
void FreePixels(Sprite& sprite) { std::vector<std::uint8_t>().swap(sprite.pixels); }

// Also acts when ReleasePixels has already emptied the sprite, since painted is still true then
// and listeners must hear that the picture is gone.
void Drop(Supplied& entry) {
    if (!entry.sprite || !entry.painted) return;
    FreePixels(*entry.sprite);
    entry.painted = false;
    ++entry.sprite->version;
    Get().dropped.Raise(entry.sprite);
}

bool WellFormed(const Sprite& sprite) {
    return sprite.width > 0 && sprite.height > 0 &&
           sprite.pixels.size() == static_cast<std::size_t>(sprite.width) * sprite.height * 4;
}

// Reads only the keys, which do not change while the worker runs.
bool PaintedInBackground(const Sprite* sprite) {
    const State& state = Get();
    if (!state.background) return false;
    const std::vector<BackgroundJob>& jobs = state.background->jobs;
    return std::any_of(jobs.begin(), jobs.end(),
                       [sprite](const BackgroundJob& job) { return job.key == sprite; });
}

// Waits for the worker, if one runs, and hands its pixels to the pictures that still want them.
void Settle() {
    State& state = Get();
    if (!state.background) return;
    // Taken out of the state first, so that from here on no batch counts as running.
    const std::unique_ptr<Background> background = std::move(state.background);
    background->thread.join();
    for (BackgroundJob& job : background->jobs) {
        const auto it = state.entries.find(job.key);
        // The result is thrown away if the entry has gone, or below if the sprite got its pixels
        // some other way.
        if (it == state.entries.end()) continue;
        Supplied& entry = it->second;
        if (!entry.sprite || entry.painted || !entry.sprite->pixels.empty()) continue;
        entry.sprite->pixels = std::move(job.canvas.pixels);
        ++entry.sprite->version;
        entry.painted = true;
        ++state.paints;
    }
}

// Waits for the whole batch, but only when at least one of these sprites is in it.
void SettleFor(const std::vector<const Sprite*>& sprites) {
    if (std::any_of(sprites.begin(), sprites.end(), PaintedInBackground)) Settle();
}

}  // namespace

void SpriteSupply::Add(Sprite& sprite, Painter painter, Use use) {
    // An existing entry keeps its holds, so sprites acquired before being added stay counted.
    Supplied& entry = Get().entries[&sprite];
    entry.sprite = &sprite;
    entry.painter = std::move(painter);
    entry.use = use;
    // A sprite that arrives with pixels counts as painted, and Acquire will not call its painter
    // until it has been dropped.
    entry.painted = !sprite.pixels.empty();
}

void SpriteSupply::Remove(const Sprite* sprite) {
    SettleFor({sprite});
    auto& entries = Get().entries;
    const auto it = entries.find(sprite);
    if (it == entries.end()) return;
    // Frees the pixels and raises the event regardless of remaining holds, which are lost with the
    // entry.
    Drop(it->second);
    entries.erase(it);
}

// Unlike Remove, leaves the sprite's pixels and version as they are and raises no event.
void SpriteSupply::Forget(const Sprite* sprite) {
    SettleFor({sprite});
    Get().entries.erase(sprite);
}

void SpriteSupply::SetBatchRunner(BatchRunner runner) { Get().runner = std::move(runner); }

void SpriteSupply::Acquire(const std::vector<const Sprite*>& sprites) {
    State& state = Get();
    // Pointers to the entries stay valid while the loop inserts more, because unordered_map does
    // not move its elements when it rehashes.
    std::vector<Supplied*> toPaint;
    for (const Sprite* sprite : sprites) {
        if (!sprite) continue;
        Supplied& entry = state.entries[sprite];
        ++entry.holds;
        if (entry.sprite && entry.painter && !entry.painted &&
            std::find(toPaint.begin(), toPaint.end(), &entry) == toPaint.end()) {
            if (state.deferring && entry.use == Use::TextureOnly) {
                // The hold is counted now, but the sprite has no pixels until the deferred batch
                // is settled or EnsurePixels asks for it.
                state.deferred.push_back(sprite);
            } else {
                toPaint.push_back(&entry);
            }
        }
    }
    if (toPaint.empty()) return;
    // One painting at a time: what the worker has done is taken first.
    if (state.background) {
        Settle();
        // The finished batch may have delivered some of these; painting them again would be wasted
        // work and a needless version change.
        std::erase_if(toPaint, [](const Supplied* entry) { return entry->painted; });
        if (toPaint.empty()) return;
    }
    auto paint = [&](int i) {
        Supplied& entry = *toPaint[static_cast<std::size_t>(i)];
        entry.painter(*entry.sprite);
    };
    if (state.runner) {
        // The runner must finish all calls before it returns: paint refers to local variables, and
        // the entries are marked as painted right after.
        state.runner(static_cast<int>(toPaint.size()), paint);
    } else {
        for (int i = 0; i < static_cast<int>(toPaint.size()); ++i)
            paint(i);
    }
    for (Supplied* entry : toPaint) {
        ++entry->sprite->version;
        entry->painted = true;
    }
    state.paints += toPaint.size();
}

bool SpriteSupply::EnsurePixels(const Sprite* sprite) {
    if (!sprite) return false;
    State& state = Get();
    auto it = state.entries.find(sprite);
    // Captures the iterator by reference, so the second call judges the entry as it is after
    // Settle.
    const auto wanted = [&] {
        return it != state.entries.end() && it->second.sprite && it->second.painter &&
               sprite->pixels.empty();
    };
    // Waits for the running batch even if this sprite is not in it, so that painters here and on
    // the worker do not overlap.
    if (state.background && wanted()) {
        Settle();
        it = state.entries.find(sprite);
    }
    if (wanted()) {
        Supplied& entry = it->second;
        if (state.runner) {
            state.runner(1, [&](int) { entry.painter(*entry.sprite); });
        } else {
            entry.painter(*entry.sprite);
        }
        ++state.paints;
        // Pixels let go by ReleasePixels come back under the same version, so a texture made from
        // them still counts as current. Only a first painting, or one after a drop, raises the
        // version.
        if (!entry.painted) {
            ++entry.sprite->version;
            entry.painted = true;
        }
    }
    return WellFormed(*sprite);
}

void SpriteSupply::ReleasePixels(const Sprite* sprite) {
    const auto it = Get().entries.find(sprite);
    if (it == Get().entries.end() || !it->second.sprite || it->second.use != Use::TextureOnly)
        return;
    // The painted flag and version stay, and no event is raised: a later Acquire does not repaint,
    // while EnsurePixels does.
    FreePixels(*it->second.sprite);
}

void SpriteSupply::Acquire(const Sprite* sprite) { Acquire(std::vector<const Sprite*>{sprite}); }

void SpriteSupply::Release(const std::vector<const Sprite*>& sprites) {
    // Must come before the holds are lowered; otherwise a later Settle could give pixels to a
    // sprite that was already released.
    SettleFor(sprites);
    auto& entries = Get().entries;
    for (const Sprite* sprite : sprites) {
        const auto it = entries.find(sprite);
        if (it == entries.end() || it->second.holds <= 0) continue;
        // With two holds, the first release leaves one and keeps the pixels; the second reaches
        // zero and drops them.
        if (--it->second.holds > 0) continue;
        if (it->second.sprite) {
            Drop(it->second);
        } else {
            // An entry that only counted has nothing left to remember, while a supplied one stays
            // so it can be painted again.
            entries.erase(it);
        }
    }
}

void SpriteSupply::Release(const Sprite* sprite) { Release(std::vector<const Sprite*>{sprite}); }

void SpriteSupply::DeferPainting(bool on) {
    State& state = Get();
    state.deferring = on;
    // Switching off this way paints nothing; the sprites on the list stay unpainted until a later
    // Acquire or EnsurePixels.
    if (!on) state.deferred.clear();
}

void SpriteSupply::PaintDeferredInBackground() {
    State& state = Get();
    state.deferring = false;
    const std::vector<const Sprite*> deferred = std::move(state.deferred);
    state.deferred.clear();
    // The previous batch must be joined before its place in the state is taken by the new one.
    Settle();
    auto background = std::make_unique<Background>();
    for (const Sprite* sprite : deferred) {
        const auto it = state.entries.find(sprite);
        if (it == state.entries.end()) continue;
        const Supplied& entry = it->second;
        // Since being deferred, a sprite may have been released or painted through EnsurePixels,
        // and then needs no job.
        if (!entry.sprite || !entry.painter || entry.painted || entry.holds <= 0 ||
            !entry.sprite->pixels.empty()) {
            continue;
        }
        std::vector<BackgroundJob>& jobs = background->jobs;
        // The deferred list can name a sprite more than once, as each Acquire of an unpainted one
        // adds it again.
        if (std::any_of(jobs.begin(), jobs.end(),
                        [sprite](const BackgroundJob& job) { return job.key == sprite; })) {
            continue;
        }
        BackgroundJob job;
        job.key = sprite;
        // The canvas gets the name, size and version but no pixels, so the painter has to create
        // them.
        job.canvas.name = entry.sprite->name;
        job.canvas.width = entry.sprite->width;
        job.canvas.height = entry.sprite->height;
        job.canvas.version = entry.sprite->version;
        // Copied, so the worker does not depend on the entry while it paints.
        job.painter = entry.painter;
        jobs.push_back(std::move(job));
    }
    if (background->jobs.empty()) return;
    // The batch stays at the same heap address when its unique_ptr moves into the state, so the
    // worker can keep this pointer. Its jobs must not be added to or removed from here on.
    Background* running = background.get();
    running->thread = std::thread([running, runner = state.runner] {
        const int count = static_cast<int>(running->jobs.size());
        const auto paint = [running](int i) {
            BackgroundJob& job = running->jobs[static_cast<std::size_t>(i)];
            job.painter(job.canvas);
        };
        if (runner) {
            runner(count, paint);
        } else {
            for (int i = 0; i < count; ++i)
                paint(i);
        }
        running->done = true;
    });
    state.background = std::move(background);
}

void SpriteSupply::CollectBackgroundPainting() {
    const State& state = Get();
    // Meant to be polled: it returns at once while the worker is still painting.
    if (state.background && state.background->done) Settle();
}

// Stays true after the worker has finished, until Settle takes the results.
bool SpriteSupply::PaintingInBackground() { return Get().background != nullptr; }

bool SpriteSupply::IsSupplied(const Sprite* sprite) {
    const auto it = Get().entries.find(sprite);
    return it != Get().entries.end() && it->second.sprite;
}

bool SpriteSupply::IsTextureOnly(const Sprite* sprite) {
    const auto it = Get().entries.find(sprite);
    return it != Get().entries.end() && it->second.sprite && it->second.use == Use::TextureOnly;
}

bool SpriteSupply::HasPixels(const Sprite* sprite) { return sprite && !sprite->pixels.empty(); }

int SpriteSupply::HoldCount(const Sprite* sprite) {
    const auto it = Get().entries.find(sprite);
    return it == Get().entries.end() ? 0 : it->second.holds;
}

// Leaves out the canvases of a running batch, which belong to no sprite yet.
std::size_t SpriteSupply::PaintedBytes() {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : Get().entries) {
        if (entry.sprite) bytes += entry.sprite->pixels.size();
    }
    return bytes;
}

// Includes repaints by EnsurePixels; background paintings count only once Settle has handed them
// over.
std::size_t SpriteSupply::PaintCount() { return Get().paints; }

Event<const Sprite*>& SpriteSupply::OnDropped() { return Get().dropped; }

}  // namespace engine
