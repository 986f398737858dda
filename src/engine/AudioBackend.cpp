/*
 * Holds a pointer to the installed backend, without owning it, and hands out a silent one while it
 * is null.
 */
#include "engine/AudioBackend.h"

#include "engine/AudioNullBackend.h"

namespace engine {
namespace {
AudioBackend* g_installed = nullptr;
}

AudioBackend::~AudioBackend() {
    // Destroying a backend that was already replaced leaves its successor installed.
    if (g_installed == this) g_installed = nullptr;
}

AudioBackend& AudioBackend::Current() {
    static AudioNullBackend silent;
    return g_installed ? *g_installed : silent;
}

AudioBackend* AudioBackend::SetCurrent(AudioBackend* backend) {
    AudioBackend* previous = g_installed;
    g_installed = backend;
    return previous;
}

}  // namespace engine
