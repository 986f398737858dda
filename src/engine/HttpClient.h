#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpBackend.h"

namespace engine {

class World;

using HttpRequestId = std::uint64_t;

// HTTP POSTs for game code. Each transfer runs on a worker thread; its completion is delivered
// on the main thread at the start of a frame, through the world the client belongs to. A request
// that is cancelled, or still pending when the client is destroyed, never calls back, so an
// owner that destroys its client cannot be called after it is gone. Only http:// and https://
// URLs are sent. Use from the main thread, and destroy the client before its world (a component
// that owns one does so naturally).
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static constexpr std::size_t DEFAULT_MAX_RESPONSE_BYTES = std::size_t{1} << 20;
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 30;

    // Delivers through World::Current().
    HttpClient();
    // `backend` nullptr: HttpBackend::Current() at the time of each request.
    explicit HttpClient(World& world, HttpBackend* backend = nullptr);
    // Cancels what is pending and waits for the worker threads.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends `body` to `url`. The callback gets exactly one response on a later frame, also for a
    // request refused before sending (bad URL or header: success false, status 0). A time-out of
    // 0 or less means DEFAULT_TIMEOUT_SECONDS. Returns 0, with an error logged and no callback,
    // only when there is no world to deliver through.
    HttpRequestId Post(const std::string& url, std::string body, std::vector<HttpHeader> headers,
                       double timeoutSeconds, Callback callback);

    // The callback of this request will not be called. False when it is not pending.
    bool Cancel(HttpRequestId id);
    void CancelAll();
    // Requests whose callback is still to come.
    int PendingCount() const { return static_cast<int>(pending_.size()); }

    // Larger bodies make the request fail. Applies to later requests.
    void SetMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }
    std::size_t MaxResponseBytes() const { return maxResponseBytes_; }

    // Waits until every transfer has finished on its worker thread (its completion then waits
    // for the next frame). False when `seconds` passed first. For tests and orderly shutdown.
    bool WaitForTransfers(double seconds);

    // Why a request cannot be sent, or empty when it can.
    static std::string CheckRequest(const std::string& url, const std::vector<HttpHeader>& headers);

private:
    struct Transfer;

    void Run(Transfer& transfer);
    void Deliver(HttpRequestId id, HttpResponse response);
    void Queue(HttpRequestId id, HttpResponse response);
    void ReapCancelled();
    bool AllFinished() const;

    World* world_;
    HttpBackend* backend_;
    std::size_t maxResponseBytes_ = DEFAULT_MAX_RESPONSE_BYTES;
    HttpRequestId lastId_ = 0;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> pending_;
    std::vector<std::unique_ptr<Transfer>> cancelled_;  // worker threads still to join
    mutable std::mutex mutex_;                          // guards Transfer::finished
    std::condition_variable finishedChanged_;
    // Read by completions queued on the world: false once the client is gone.
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
