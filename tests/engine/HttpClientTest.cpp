/*
 * Runs the HTTP client against a small server on the loopback address that lives on its own thread
 * inside the test process. The client transfers in the background, and its callbacks run only when
 * the world is stepped, so the tests post, wait or step frames, and then look at the responses
 * they collected. The server notes each complete request before it answers, which lets the tests
 * check what was sent or that nothing was. A lock guards those notes, and an atomic flag ends the
 * server's loops.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/World.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A one-connection-at-a-time HTTP server on 127.0.0.1 (ephemeral port) for these tests:
//   /ok 200 with a body, /echo 200 with the request body, /error 500,
//   /hang never answers, /bytes/N N bytes with Content-Length, /stream/N N bytes without.
// Every wait is bounded, and it stops when destroyed.
class TestHttpServer {
public:
    struct Seen {
        std::string method, path, head, body;
    };

    TestHttpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so parallel test runs do not collide;
        // getsockname then reads back which one it was.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
            // Leaves thread_ without a running thread, which is why the destructor asks joinable
            // first.
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    ~TestHttpServer() {
        // The order matters: the flag ends the loops, the join waits for the thread, and only then
        // is the listener closed, so the thread never polls a closed descriptor. The loops look at
        // the flag after each 20 ms poll.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(listener_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Returns a copy made under the lock, so the caller can look through it while the server goes
    // on adding requests.
    std::vector<Seen> Requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    // Applies separately to reading a request, sending an answer and holding a hanging connection.
    static constexpr auto LIMIT = 10s;

    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // A timeout or a failed poll goes back to the loop condition, so the stop flag is
            // noticed within about 20 ms when no client connects.
            if (poll(&p, 1, 20) <= 0) continue;
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            Handle(connection);
            close(connection);
        }
    }

    // Waits for the socket to be ready; false on stop or when the limit passed.
    bool Ready(int fd, short events, std::chrono::steady_clock::time_point deadline) {
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, events, 0};
            // A hang-up or socket error also counts as ready; the read or send that follows then
            // reports it.
            if (poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    // Collects bytes until the head and the announced body are complete, then splits them. False
    // means that the peer closed, time ran out, the server is stopping or the request grew too
    // large.
    bool ReadRequest(int fd, Seen& seen) {
        const auto deadline = std::chrono::steady_clock::now() + LIMIT;
        std::string data;
        std::size_t headEnd = std::string::npos;
        std::size_t bodyLength = 0;
        char buffer[4096];
        // The 4 is the length of the blank-line marker after the head. With a head of 100 bytes
        // and the body "{}", reading goes on until 106 bytes are there.
        while (headEnd == std::string::npos || data.size() < headEnd + 4 + bodyLength) {
            if (data.size() > (1u << 20) || !Ready(fd, POLLIN, deadline)) return false;
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            data.append(buffer, static_cast<std::size_t>(n));
            // Searches all the data collected so far, because the marker may be split over two
            // reads.
            if (headEnd == std::string::npos &&
                (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                // Header names are case-insensitive, so the search runs on a lowercase copy; the
                // recorded head keeps its original spelling.
                std::string head = data.substr(0, headEnd);
                for (char& c : head)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                // 15 is the length of "content-length:". stoul skips the space after it and stops
                // at the line end. Without this header the body is taken to be empty.
                if (auto at = head.find("content-length:"); at != std::string::npos)
                    bodyLength = std::stoul(head.substr(at + 15));
            }
        }
        // In "POST /echo HTTP/1.1" the spaces are at 4 and 10, so the path starts at 5 and has 10
        // - 4 - 1 = 5 characters.
        const std::size_t firstSpace = data.find(' ');
        const std::size_t secondSpace = data.find(' ', firstSpace + 1);
        seen.method = data.substr(0, firstSpace);
        seen.path = data.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        seen.head = data.substr(0, headEnd);
        seen.body = data.substr(headEnd + 4, bodyLength);
        return true;
    }

    bool Send(int fd, const std::string& data) {
        const auto deadline = std::chrono::steady_clock::now() + LIMIT;
        std::size_t sent = 0;
        while (sent < data.size()) {
            if (!Ready(fd, POLLOUT, deadline)) return false;
            // send may take only part of the data, so the loop goes on from the offset.
            // MSG_NOSIGNAL turns a connection closed by the client into an error return instead of
            // a SIGPIPE that would end the test process.
            const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    void Answer(int fd, int status, const std::string& body, bool withLength = true) {
        std::string head = "HTTP/1.1 " + std::to_string(status) +
                           (status == 200 ? " OK" : " Internal Server Error") +
                           "\r\nConnection: close\r\nContent-Type: text/plain\r\n";
        // Without a length, the client learns the end of the body from the connection closing,
        // which Serve does right after Handle returns.
        if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        Send(fd, head + "\r\n" + body);
    }

    void Handle(int fd) {
        Seen seen;
        if (!ReadRequest(fd, seen)) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the answer goes out, so a test that has its response will also find
            // the request. The lock is released first; otherwise a hanging request would block
            // Requests.
            seen_.push_back(seen);
        }
        const std::string& path = seen.path;
        if (path == "/ok") {
            Answer(fd, 200, "你好，方阵");
        } else if (path == "/echo") {
            Answer(fd, 200, seen.body);
        } else if (path == "/error") {
            Answer(fd, 500, "boom");
        } else if (path == "/hang") {
            // Holds the connection until the client gives up (or the limit).
            char byte;
            const auto deadline = std::chrono::steady_clock::now() + LIMIT;
            // The read returns 0 once the client closes its end, which frees the server for the
            // next connection.
            while (Ready(fd, POLLIN, deadline) && read(fd, &byte, 1) > 0) {
            }
        } else if (path.starts_with("/bytes/")) {
            // 7 and 8 are the lengths of the prefixes "/bytes/" and "/stream/"; the rest of the
            // path is the number of bytes to send.
            Answer(fd, 200, std::string(std::stoul(path.substr(7)), 'x'));
        } else if (path.starts_with("/stream/")) {
            Answer(fd, 200, std::string(std::stoul(path.substr(8)), 'y'), false);
        } else {
            Answer(fd, 500, "unknown path");
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Mutable so that the const Requests can lock it.
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        // Loopback must never go through a proxy from the environment.
        for (const char* name :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            unsetenv(name);
        }
    }

    // Steps frames until `done` holds; false after 20 s of real time.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Frames have to keep running during the wait, since callbacks are delivered from
            // them; the short sleep leaves time for the network threads.
            world.Step(1.f / 60.f);
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    // Posts and waits for the one response.
    HttpResponse PostAndWait(HttpClient& client, const std::string& url, double timeout = 10) {
        std::vector<HttpResponse> responses;
        client.Post(url, "{}", {}, timeout, [&](const HttpResponse& r) { responses.push_back(r); });
        // Not fatal, because fatal GoogleTest checks cannot be used in a function that returns a
        // value. The return below therefore copes with an empty list.
        EXPECT_TRUE(StepUntil([&] { return !responses.empty(); }));
        // One more frame, so that a second delivery of the same response would be counted.
        world.Step(1.f / 60.f);
        EXPECT_EQ(responses.size(), 1u);
        return responses.empty() ? HttpResponse{} : responses[0];
    }

    // Members are destroyed in reverse order, so the world goes before the server, and a client
    // local to a test body goes before both.
    TestHttpServer server;
    World world;
};

TEST_F(HttpClientTest, PostsBodyAndHeadersAndDeliversOnTheMainThreadBetweenFrames) {
    HttpClient client(world);
    const auto mainThread = std::this_thread::get_id();
    std::vector<HttpResponse> responses;
    bool onMainThread = false;
    const std::string body = R"({"payload":"棋盘"})";
    const HttpRequestId id =
        client.Post(server.Url("/echo"), body, {{"Content-Type", "application/json"}}, 5,
                    [&](const HttpResponse& r) {
                        onMainThread = std::this_thread::get_id() == mainThread;
                        responses.push_back(r);
                    });
    EXPECT_NE(id, 0u);
    EXPECT_EQ(client.PendingCount(), 1);

    // Waits for the transfer without stepping the world, which separates being finished from being
    // delivered.
    ASSERT_TRUE(client.WaitForTransfers(20));
    EXPECT_TRUE(responses.empty());  // finished, but only a frame delivers it
    world.Step(1.f / 60.f);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(responses[0].success);
    EXPECT_FALSE(responses[0].timedOut);
    EXPECT_EQ(responses[0].status, 200);
    EXPECT_EQ(responses[0].body, body);
    EXPECT_TRUE(responses[0].error.empty());
    EXPECT_EQ(client.PendingCount(), 0);

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/echo");
    EXPECT_NE(seen[0].head.find("Content-Type: application/json"), std::string::npos);
    EXPECT_EQ(seen[0].body, body);
}

TEST_F(HttpClientTest, AnswersAndFailuresOfTheServer) {
    HttpClient client(world);
    const HttpResponse ok = PostAndWait(client, server.Url("/ok"));
    EXPECT_TRUE(ok.success);
    EXPECT_EQ(ok.body, "你好，方阵");

    // An error status is a failure, but the status and the body still reach the caller; status 0
    // below means that no answer came.
    const HttpResponse error = PostAndWait(client, server.Url("/error"));
    EXPECT_FALSE(error.success);
    EXPECT_FALSE(error.timedOut);
    EXPECT_EQ(error.status, 500);
    EXPECT_EQ(error.body, "boom");
    EXPECT_NE(error.error.find("500"), std::string::npos);

    // The client gives up after half a second, long before the server's own limit of 10 seconds,
    // so the timeout seen is the client's.
    const HttpResponse silent = PostAndWait(client, server.Url("/hang"), 0.5);
    EXPECT_FALSE(silent.success);
    EXPECT_TRUE(silent.timedOut);
    EXPECT_EQ(silent.status, 0);
    EXPECT_FALSE(silent.error.empty());
}

TEST_F(HttpClientTest, BodiesOverTheLimitFailInsteadOfBeingCut) {
    struct Case {
        std::size_t limit;
        std::string path;
        bool success;
    };
    const std::size_t mib = std::size_t{1} << 20;
    // Each kind is tried at the limit and one byte over it. The stream paths announce no length,
    // so there the excess can be noticed only while data arrives.
    const Case cases[] = {
        {1000, "/bytes/1000", true},
        {1000, "/bytes/1001", false},
        {1000, "/stream/1000", true},
        {1000, "/stream/1001", false},
        {mib, "/stream/" + std::to_string(mib + 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpClient client(world);
        // A limit equal to the default is not set, so such a case tests the client's built-in
        // value.
        if (c.limit != HttpClient::DEFAULT_MAX_RESPONSE_BYTES) client.SetMaxResponseBytes(c.limit);
        const HttpResponse r = PostAndWait(client, server.Url(c.path));
        EXPECT_EQ(r.success, c.success);
        if (c.success) {
            EXPECT_EQ(r.body.size(), c.limit);
        } else {
            // A cut-off body is not passed on, so a caller cannot mistake part of an answer for
            // the whole.
            EXPECT_TRUE(r.body.empty());
            EXPECT_NE(r.error.find("larger than"), std::string::npos) << r.error;
        }
    }
}

TEST_F(HttpClientTest, RefusesOtherSchemesAndBadHeadersWithoutSending) {
    struct Case {
        std::string url;
        std::vector<HttpHeader> headers;
    };
    const std::string ok = server.Url("/ok");
    // The later rows use the working server address, so only the space in the URL, the line break
    // in a header value or the space in a header name can be the reason for refusal.
    const Case cases[] = {
        {"ftp://127.0.0.1/x", {}}, {"file:///etc/passwd", {}},
        {"127.0.0.1/ok", {}},      {"", {}},
        {"http://", {}},           {"http:///ok", {}},
        {ok + "?a b", {}},         {ok, {{"X-Test", "1\r\nInjected: yes"}}},
        {ok, {{"Bad Name", "1"}}},
    };
    HttpClient client(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::vector<HttpResponse> responses;
        // Even a refused request gets a usable id, and its failure arrives through the callback at
        // the next frame like any other response.
        EXPECT_NE(client.Post(c.url, "{}", c.headers, 5,
                              [&](const HttpResponse& r) { responses.push_back(r); }),
                  0u);
        EXPECT_TRUE(responses.empty());  // never from inside Post
        world.Step(1.f / 60.f);
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_FALSE(responses[0].success);
        EXPECT_EQ(responses[0].status, 0);
        EXPECT_FALSE(responses[0].error.empty());
    }
    EXPECT_TRUE(server.Requests().empty());
    // Schemes are compared without regard to case, and an empty text means no objection. This only
    // checks the request and contacts no host.
    EXPECT_TRUE(HttpClient::CheckRequest("HTTPS://example.invalid/predict", {}).empty());
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
    auto client = std::make_unique<HttpClient>(world);
    int calls = 0;
    auto count = [&](const HttpResponse&) { ++calls; };

    // Finished on the worker but not yet delivered.
    const HttpRequestId done = client->Post(server.Url("/ok"), "{}", {}, 5, count);
    ASSERT_TRUE(client->WaitForTransfers(20));
    // The first cancel finds the finished but undelivered request; the second finds nothing left
    // under that id.
    EXPECT_TRUE(client->Cancel(done));
    EXPECT_FALSE(client->Cancel(done));

    // Still waiting for the server when the client goes away.
    client->Post(server.Url("/hang"), "{}", {}, 30, count);
    // The /ok request was the first, so a count of two means that the server has read /hang and
    // the client is destroyed in the middle of a transfer.
    ASSERT_TRUE(StepUntil([&] { return server.Requests().size() == 2; }));
    client.reset();

    for (int i = 0; i < 10; ++i)
        world.Step(1.f / 60.f);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ACallbackMayDestroyItsClient) {
    auto client = std::make_unique<HttpClient>(world);
    int calls = 0;
    // Holds the owning pointer by reference, so the reset destroys the client while it is still
    // calling this function.
    auto destroy = [&](const HttpResponse&) {
        ++calls;
        client.reset();
    };
    client->Post(server.Url("/ok"), "{}", {}, 5, destroy);
    client->Post(server.Url("/ok"), "{}", {}, 5, destroy);
    // Both transfers are finished before the step, so the second response is already waiting when
    // the first callback destroys the client. It must be dropped, which leaves the count at 1.
    ASSERT_TRUE(client->WaitForTransfers(20));
    world.Step(1.f / 60.f);
    world.Step(1.f / 60.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client, nullptr);
}

}  // namespace
