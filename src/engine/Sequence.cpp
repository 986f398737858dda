#include "engine/Sequence.h"

#include <new>

namespace engine {
namespace {

constexpr std::size_t FRAME_SIZE_STEP = 64;
constexpr std::size_t CACHED_SIZE_CLASSES = 32;  // frames up to 2 KiB
constexpr std::size_t CACHED_FRAMES_PER_CLASS = 16;

// Plain arrays: nothing to destroy at thread exit, so a frame freed late (a world torn down by
// a static destructor) still finds its cache usable.
struct FrameCache {
    void* frames[CACHED_SIZE_CLASSES][CACHED_FRAMES_PER_CLASS];
    std::size_t counts[CACHED_SIZE_CLASSES];
};
thread_local FrameCache cache{};

// 0 for a size too large to cache.
std::size_t SizeClass(std::size_t size) {
    const std::size_t steps = (size + FRAME_SIZE_STEP - 1) / FRAME_SIZE_STEP;
    return steps < CACHED_SIZE_CLASSES ? steps : 0;
}

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass == 0) return ::operator new(size);
    std::size_t& count = cache.counts[sizeClass];
    if (count == 0) return ::operator new(sizeClass* FRAME_SIZE_STEP);
    return cache.frames[sizeClass][--count];
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass != 0) {
        std::size_t& count = cache.counts[sizeClass];
        if (count < CACHED_FRAMES_PER_CLASS) {
            cache.frames[sizeClass][count++] = frame;
            return;
        }
    }
    ::operator delete(frame);
}

}  // namespace engine
