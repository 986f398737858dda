#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string url;
    std::string body;
    std::vector<HttpHeader> headers;
    double timeoutSeconds = 30;
    std::size_t maxResponseBytes = std::size_t{1} << 20;
};

struct HttpResponse {
    bool success = false;   // a status of 200..299 and the whole body
    bool timedOut = false;  // the time-out ran out first
    long status = 0;        // 0 when no answer came
    std::string body;       // kept for error statuses; empty after a transport failure
    std::string error;      // empty on success
};

// Performs HTTP transfers for HttpClient. The client validates requests first (scheme, headers)
// and calls Post on a worker thread of its own, so a backend only does the blocking transfer.
class HttpBackend {
public:
    virtual ~HttpBackend();

    // One POST. Blocks until it completes, fails or times out, and returns soon after `cancel`
    // becomes true (that result is discarded). A body larger than request.maxResponseBytes is a
    // failure, never a truncated success.
    virtual HttpResponse Post(const HttpRequest& request, const std::atomic<bool>& cancel) = 0;

    // The backend new requests use: libcurl unless another is installed. Main thread only.
    static HttpBackend& Current();
    // Installs a backend (nullptr: libcurl again) and returns the previous one, or nullptr when
    // that was libcurl. It must outlive the transfers started through it; a backend being
    // destroyed uninstalls itself.
    static HttpBackend* SetCurrent(HttpBackend* backend);
};

}  // namespace engine
