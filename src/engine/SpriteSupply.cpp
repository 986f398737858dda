#include "engine/SpriteSupply.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

struct Supplied {
    Sprite* sprite = nullptr;  // null: not supplied, only counted
    SpriteSupply::Painter painter;
    SpriteSupply::Use use = SpriteSupply::Use::Held;
    // Its pixels are those of the current version, whether it holds them now or let them go.
    bool painted = false;
    int holds = 0;
};

struct State {
    std::unordered_map<const Sprite*, Supplied> entries;
    SpriteSupply::BatchRunner runner;
    std::size_t paints = 0;
    Event<const Sprite*> dropped;
};

State& Get() {
    static State state;
    return state;
}

void FreePixels(Sprite& sprite) { std::vector<std::uint8_t>().swap(sprite.pixels); }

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

}  // namespace

void SpriteSupply::Add(Sprite& sprite, Painter painter, Use use) {
    Supplied& entry = Get().entries[&sprite];
    entry.sprite = &sprite;
    entry.painter = std::move(painter);
    entry.use = use;
    entry.painted = !sprite.pixels.empty();
}

void SpriteSupply::Remove(const Sprite* sprite) {
    auto& entries = Get().entries;
    const auto it = entries.find(sprite);
    if (it == entries.end()) return;
    Drop(it->second);
    entries.erase(it);
}

void SpriteSupply::Forget(const Sprite* sprite) { Get().entries.erase(sprite); }

void SpriteSupply::SetBatchRunner(BatchRunner runner) { Get().runner = std::move(runner); }

void SpriteSupply::Acquire(const std::vector<const Sprite*>& sprites) {
    State& state = Get();
    std::vector<Supplied*> toPaint;
    for (const Sprite* sprite : sprites) {
        if (!sprite) continue;
        Supplied& entry = state.entries[sprite];
        ++entry.holds;
        if (entry.sprite && entry.painter && !entry.painted &&
            std::find(toPaint.begin(), toPaint.end(), &entry) == toPaint.end()) {
            toPaint.push_back(&entry);
        }
    }
    if (toPaint.empty()) return;
    auto paint = [&](int i) {
        Supplied& entry = *toPaint[static_cast<std::size_t>(i)];
        entry.painter(*entry.sprite);
    };
    if (state.runner) {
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
    const auto it = state.entries.find(sprite);
    if (it != state.entries.end() && it->second.sprite && it->second.painter &&
        sprite->pixels.empty()) {
        Supplied& entry = it->second;
        if (state.runner) {
            state.runner(1, [&](int) { entry.painter(*entry.sprite); });
        } else {
            entry.painter(*entry.sprite);
        }
        ++state.paints;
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
    FreePixels(*it->second.sprite);
}

void SpriteSupply::Acquire(const Sprite* sprite) { Acquire(std::vector<const Sprite*>{sprite}); }

void SpriteSupply::Release(const std::vector<const Sprite*>& sprites) {
    auto& entries = Get().entries;
    for (const Sprite* sprite : sprites) {
        const auto it = entries.find(sprite);
        if (it == entries.end() || it->second.holds <= 0) continue;
        if (--it->second.holds > 0) continue;
        if (it->second.sprite) {
            Drop(it->second);
        } else {
            entries.erase(it);
        }
    }
}

void SpriteSupply::Release(const Sprite* sprite) { Release(std::vector<const Sprite*>{sprite}); }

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

std::size_t SpriteSupply::PaintedBytes() {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : Get().entries) {
        if (entry.sprite) bytes += entry.sprite->pixels.size();
    }
    return bytes;
}

std::size_t SpriteSupply::PaintCount() { return Get().paints; }

Event<const Sprite*>& SpriteSupply::OnDropped() { return Get().dropped; }

}  // namespace engine
