/*
 * Keeps one pointer to the installed transfer backend and falls back to a libcurl backend, built
 * on first use, while that pointer is null.
 */
#include "engine/HttpBackend.h"

#include "engine/HttpCurlBackend.h"

namespace engine {
namespace {
HttpBackend* g_installed = nullptr;
}

HttpBackend::~HttpBackend() {
    if (g_installed == this) g_installed = nullptr;
}

HttpBackend& HttpBackend::Current() {
    static HttpCurlBackend curl;
    return g_installed ? *g_installed : curl;
}

HttpBackend* HttpBackend::SetCurrent(HttpBackend* backend) {
    HttpBackend* previous = g_installed;
    g_installed = backend;
    return previous;
}

}  // namespace engine
