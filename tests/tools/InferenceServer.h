#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace tools {

// A stand-in for the remote inference service, for tests and by hand: POST /predict on
// 127.0.0.1 only. Every request is checked (method, path, Content-Type application/json, the
// board payload) and counted; a bad one gets 400. Answers are deterministic, by mode:
//   ramp        entry i = 1 - i/(n*n): the first empty cell row by row is the most likely
//   peak=R,C    1 at (R, C), 0 elsewhere
//   short       a ramp with n*n - 1 entries
//   garbage     a body that is not JSON
//   wrong-type  placement_probs as a string
//   status500   HTTP 500
//   slow=S      a ramp after S seconds
//   huge        a valid answer padded past 1 MiB
//   hangup      reads the request and closes the connection unanswered
class InferenceServer {
public:
    enum class Kind { Ramp, Peak, Short, Garbage, WrongType, Status500, Slow, Huge, Hangup };
    struct Mode {
        Kind kind = Kind::Ramp;
        int row = 0, col = 0;  // peak
        double seconds = 0;    // slow
    };

    static std::optional<Mode> ParseMode(std::string_view text);

    InferenceServer();
    explicit InferenceServer(Mode mode);
    ~InferenceServer();
    InferenceServer(const InferenceServer&) = delete;
    InferenceServer& operator=(const InferenceServer&) = delete;

    // Listens on 127.0.0.1:port (0: a free port) and serves on a thread of its own.
    bool Start(int port = 0);
    void Stop();

    int Port() const { return port_; }
    std::string Url() const;
    int RequestCount() const { return requests_; }
    int BadRequestCount() const { return badRequests_; }

private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    void Answer(int n, httplib::Response& response);
    // Sleeps, returning early when the server stops.
    void Pause(double seconds);
    void CountRequest(bool bad);

    Mode mode_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenReturned_{false};
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<int> badRequests_{0};
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;

    friend class HangupServer;
};

}  // namespace tools
