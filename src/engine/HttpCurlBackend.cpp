/*
 * Performs one blocking POST per call through libcurl and turns the outcome into an HttpResponse.
 * Post sets up an easy handle, drives it through a multi handle of its own so that it can look at
 * `cancel` between waits, and collects the body through Receive. Each call has its own handles and
 * buffers, so calls on different worker threads share only libcurl's global set-up.
 */
#include "engine/HttpCurlBackend.h"

#include <curl/curl.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <string>

namespace engine {
namespace {

// Cancellation is checked at least this often while a transfer waits.
constexpr int POLL_MILLISECONDS = 50;

struct Receiver {
    std::string body;
    std::size_t limit = 0;
    bool tooLarge = false;
};

// Any return value other than the chunk's size makes libcurl fail the transfer. The test comes
// before the append, so the body never exceeds the limit: with a limit of 10 and 8 bytes held, a
// chunk of 3 is refused whole.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* receiver = static_cast<Receiver*>(user);
    const std::size_t bytes = size * count;
    if (receiver->body.size() + bytes > receiver->limit) {
        receiver->tooLarge = true;
        return 0;  // aborts the transfer
    }
    receiver->body.append(data, bytes);
    return bytes;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

std::string TooLarge(std::size_t limit) {
    return "response body larger than " + std::to_string(limit) + " bytes";
}

}  // namespace

// The global set-up is done once per process, however many backends are built.
HttpCurlBackend::HttpCurlBackend() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse HttpCurlBackend::Post(const HttpRequest& request, const std::atomic<bool>& cancel) {
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) return Failure("cannot start an HTTP transfer");

    std::unique_ptr<curl_slist, ListDeleter> headers;
    auto addHeader = [&headers](const std::string& line) {
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
    };
    for (const HttpHeader& h : request.headers)
        addHeader(h.name + ": " + h.value);
    addHeader("Expect:");  // no 100-continue round trip for larger bodies

    Receiver receiver;
    receiver.limit = request.maxResponseBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    // Rounded up because libcurl takes 0 as no time-out: 0.0004 s becomes 1 ms.
    const long timeoutMs = static_cast<long>(std::ceil(request.timeoutSeconds * 1000.0));

    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for time-outs, which do not suit worker threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so the body must stay unchanged until the
    // transfer ends. The explicit size lets it contain NUL bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Stops early when the server announces too large a length; Receive catches bodies that come
    // without one.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.maxResponseBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);

    curl_multi_add_handle(multi.get(), e);
    int running = 1;
    while (running > 0 && !cancel.load()) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
        if (running > 0) curl_multi_poll(multi.get(), nullptr, 0, POLL_MILLISECONDS, nullptr);
    }
    // Stands when the loop ended before libcurl reported a result.
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    int queued = 0;
    // Read before the handle is removed, since removal drops its messages.
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == e) code = message->data.result;
    }
    curl_multi_remove_handle(multi.get(), e);
    if (cancel.load()) return Failure("cancelled");

    HttpResponse response;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &response.status);
    // CURLE_OK only says that the transfer completed: a 404 lands here too, keeping its body and
    // getting the error "HTTP 404".
    if (code == CURLE_OK) {
        response.body = std::move(receiver.body);
        response.success = response.status >= 200 && response.status < 300;
        if (!response.success) response.error = "HTTP " + std::to_string(response.status);
        return response;
    }
    // An abort by Receive arrives as a general write error, so the flag is needed to name the real
    // cause.
    if (receiver.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = TooLarge(request.maxResponseBytes);
    } else {
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return response;
}

}  // namespace engine
