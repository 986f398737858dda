/*
 * Runs each accepted POST on its own worker thread and brings the response back through the
 * world's queue. Post files a Transfer in pending_ and starts Run, which blocks in the backend and
 * then queues Deliver; Deliver removes the entry, joins the worker and calls the callback. Cancel
 * moves a running transfer to cancelled_, where ReapCancelled joins it once its worker is done.
 * The two containers belong to the main thread, while mutex_ covers the flag that workers set.
 */
#include "engine/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <string_view>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {

// One day. As milliseconds it is 86,400,000, which still fits a 32-bit long.
constexpr double MAX_TIMEOUT_SECONDS = 24 * 60 * 60;

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool IsTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

}  // namespace

// Held through a unique_ptr so that its address stays the same when it moves from pending_ to
// cancelled_; the worker keeps a reference to it.
struct HttpClient::Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    HttpBackend* backend = nullptr;
    Callback callback;
    std::atomic<bool> cancel{false};
    bool finished = false;
    std::thread worker;
};

HttpClient::HttpClient() : world_(World::Current()), backend_(nullptr) {
    alive_ = std::make_shared<bool>(true);
}

HttpClient::HttpClient(World& world, HttpBackend* backend) : world_(&world), backend_(backend) {
    alive_ = std::make_shared<bool>(true);
}

// Clearing the flag turns completions still queued on the world into no-ops. All transfers are
// told to cancel before the first join, so they wind down side by side rather than one after
// another.
HttpClient::~HttpClient() {
    *alive_ = false;
    for (auto& [id, transfer] : pending_)
        transfer->cancel = true;
    for (auto& [id, transfer] : pending_) {
        if (transfer->worker.joinable()) transfer->worker.join();
    }
    for (auto& transfer : cancelled_)
        transfer->worker.join();
}

std::string HttpClient::CheckRequest(const std::string& url,
                                     const std::vector<HttpHeader>& headers) {
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else {
        return "only http:// and https:// URLs are allowed: " + url;
    }
    if (hostStart >= url.size() ||
        std::string_view("/?#").find(url[hostStart]) != std::string_view::npos)
        return "URL without a host: " + url;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return "URL with spaces or control characters";
    }
    for (const HttpHeader& h : headers) {
        if (h.name.empty() || !std::all_of(h.name.begin(), h.name.end(), IsTokenChar))
            return "invalid header name: " + h.name;
        // The explicit length 3 keeps the NUL in the set. A line break in a value would start a
        // new header line.
        if (h.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return "invalid value of header " + h.name;
    }
    return {};
}

HttpRequestId HttpClient::Post(const std::string& url, std::string body,
                               std::vector<HttpHeader> headers, double timeoutSeconds,
                               Callback callback) {
    if (!world_) {
        Log::Error("[HttpClient.Post] no world to deliver the response through");
        return 0;
    }
    ReapCancelled();
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.id = ++lastId_;
    t.callback = std::move(callback);
    t.request.url = url;
    t.request.body = std::move(body);
    t.request.headers = std::move(headers);
    // NaN and infinity get the default too; 100000 seconds is cut to 86400.
    t.request.timeoutSeconds = timeoutSeconds > 0 && std::isfinite(timeoutSeconds)
                                   ? std::min(timeoutSeconds, MAX_TIMEOUT_SECONDS)
                                   : DEFAULT_TIMEOUT_SECONDS;
    t.request.maxResponseBytes = maxResponseBytes_;
    t.backend = backend_ ? backend_ : &HttpBackend::Current();
    pending_.emplace(t.id, std::move(transfer));

    if (std::string problem = CheckRequest(url, t.request.headers); !problem.empty()) {
        HttpResponse refused;
        refused.error = std::move(problem);
        // Refusals take the same queue, so the callback never runs inside Post. They have no
        // worker, hence the joinable checks elsewhere.
        Queue(t.id, std::move(refused));
    } else {
        t.worker = std::thread([this, &t] { Run(t); });
    }
    return t.id;
}

// Runs on the worker. `finished` is set after Queue, so once WaitForTransfers returns true the
// completions are already queued.
void HttpClient::Run(Transfer& transfer) {
    HttpResponse response = transfer.backend->Post(transfer.request, transfer.cancel);
    if (!transfer.cancel) Queue(transfer.id, std::move(response));
    std::lock_guard<std::mutex> lock(mutex_);
    transfer.finished = true;
    finishedChanged_.notify_all();
}

void HttpClient::Queue(HttpRequestId id, HttpResponse response) {
    // The lambda shares ownership of the flag, so it can be read after the client is gone.
    world_->Post([alive = alive_, this, id, response = std::move(response)]() mutable {
        if (*alive) Deliver(id, std::move(response));
    });
}

void HttpClient::Deliver(HttpRequestId id, HttpResponse response) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;  // cancelled after the transfer finished
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    pending_.erase(it);
    if (transfer->worker.joinable()) transfer->worker.join();
    Callback callback = std::move(transfer->callback);
    transfer.reset();
    ReapCancelled();
    // Last: the callback may destroy this client.
    if (callback) callback(response);
}

bool HttpClient::Cancel(HttpRequestId id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return false;
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    pending_.erase(it);
    transfer->cancel = true;
    // The join is left to ReapCancelled, so cancelling does not block. A refused request has no
    // worker and is freed here.
    if (transfer->worker.joinable()) cancelled_.push_back(std::move(transfer));
    return true;
}

void HttpClient::CancelAll() {
    while (!pending_.empty())
        Cancel(pending_.begin()->first);
}

// A worker seen as finished has only to return, so these joins are short.
void HttpClient::ReapCancelled() {
    std::vector<std::unique_ptr<Transfer>> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto finished = std::stable_partition(cancelled_.begin(), cancelled_.end(),
                                              [](const auto& t) { return !t->finished; });
        std::move(finished, cancelled_.end(), std::back_inserter(done));
        cancelled_.erase(finished, cancelled_.end());
    }
    for (auto& transfer : done)
        transfer->worker.join();
}

// The caller must hold mutex_. Requests without a worker count as finished.
bool HttpClient::AllFinished() const {
    for (const auto& [id, transfer] : pending_) {
        if (transfer->worker.joinable() && !transfer->finished) return false;
    }
    for (const auto& transfer : cancelled_) {
        if (!transfer->finished) return false;
    }
    return true;
}

bool HttpClient::WaitForTransfers(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return finishedChanged_.wait_for(lock, std::chrono::duration<double>(std::max(seconds, 0.0)),
                                     [this] { return AllFinished(); });
}

}  // namespace engine
