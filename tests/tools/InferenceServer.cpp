/*
 * Runs a local HTTP server that checks each prediction request strictly and then gives a canned
 * answer picked by its mode. The mode is fixed at construction; Start binds the port and accepts
 * on a background thread, where a request passes through Handle, the payload check, the counters
 * and then Answer. Hangup mode swaps in a server subclass that takes over the raw socket, so its
 * requests are counted but skip both check and answer. Stop raises a flag under the mutex that
 * wakes a paused answer, then ends the accept loop and joins the thread.
 */
#include "tools/InferenceServer.h"

#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

namespace tools {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* HOST = "127.0.0.1";
// 1048576 + 4096 = 1052672 bytes, so the padding alone already exceeds 1 MiB.
constexpr std::size_t HUGE_BYTES = (std::size_t{1} << 20) + 4096;

// The whole text must be the number: from_chars stops at the first character it can't use, so "5x"
// leaves end short of the text's end and gives none. Leading spaces and a plus sign are refused
// too.
template <typename Number>
std::optional<Number> Parse(std::string_view text) {
    Number value{};
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || status != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Tests the JSON type before the value, so 6.0 and "6" are refused even where 6 is in range. Both
// bounds are inclusive.
bool IsInteger(const Json& value, int low, int high) {
    if (!value.is_number_integer()) return false;
    const auto number = value.get<long long>();
    return number >= low && number <= high;
}

// The board size n of a well-formed request body, or none.
std::optional<int> CheckPayload(const std::string& body, std::string& problem) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which has to be
    // tested before any member is read.
    const Json wrapper = Json::parse(body, nullptr, false);
    if (wrapper.is_discarded() || !wrapper.is_object() || !wrapper.contains("payload") ||
        !wrapper["payload"].is_string()) {
        problem = "the body is not {\"payload\": \"...\"}";
        return std::nullopt;
    }
    // The payload is JSON text held inside a JSON string, hence the second parse. Requiring
    // exactly three members here also keeps the iterator steps below within the object.
    const Json payload = Json::parse(wrapper["payload"].get<std::string>(), nullptr, false);
    if (payload.is_discarded() || !payload.is_object() || payload.size() != 3) {
        problem = "the payload is not an object of three members";
        return std::nullopt;
    }
    auto it = payload.begin();
    // Member order can be checked only because ordered_json keeps insertion order; plain
    // nlohmann::json would sort the keys. Passing this also proves the keys exist, which
    // operator[] on a const object requires.
    if (it.key() != "board" || (++it).key() != "ai_player" || (++it).key() != "board_size") {
        problem = "the payload's members are not board, ai_player, board_size in this order";
        return std::nullopt;
    }
    const Json& size = payload["board_size"];
    // Two single-value ranges rather than 6 to 8, so that 7 is refused.
    if (!IsInteger(size, 6, 6) && !IsInteger(size, 8, 8)) {
        problem = "board_size is not 6 or 8";
        return std::nullopt;
    }
    const int n = size.get<int>();
    if (!IsInteger(payload["ai_player"], 1, 2)) {
        problem = "ai_player is not 1 or 2";
        return std::nullopt;
    }
    const Json& board = payload["board"];
    bool shaped = board.is_array() && static_cast<int>(board.size()) == n;
    // Stops at the first bad row, and doesn't run at all if board is not an array of n rows.
    for (std::size_t r = 0; shaped && r < board.size(); ++r) {
        const Json& row = board[r];
        shaped =
            row.is_array() && static_cast<int>(row.size()) == n &&
            std::all_of(row.begin(), row.end(), [](const Json& v) { return IsInteger(v, 0, 2); });
    }
    if (!shaped) {
        problem = "board is not n rows of n cells of 0, 1 or 2";
        return std::nullopt;
    }
    return n;
}

// Drops parameters, whitespace and case: "Application/JSON; charset=utf-8" becomes
// "application/json". Without a semicolon, find returns npos and substr keeps the whole value.
bool IsJsonContentType(std::string value) {
    value = value.substr(0, value.find(';'));
    value.erase(
        std::remove_if(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c); }),
        value.end());
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value == "application/json";
}

// The divisor stays n*n whatever the number of entries, so a short ramp equals the full one minus
// its tail. For n = 6, entry 0 is 1, entry 1 is 35/36 and entry 35 is 1/36.
Json Ramp(int n, int entries) {
    Json probs = Json::array();
    for (int i = 0; i < entries; ++i)
        probs.push_back(1.0 - static_cast<double>(i) / (n * n));
    return probs;
}

}  // namespace

// Reads what the client sends and closes the connection without a word.
class HangupServer : public httplib::Server {
public:
    explicit HangupServer(InferenceServer& owner) : owner_(owner) {}

private:
    // Replaces httplib's own request handling for an accepted connection, so the registered routes
    // are not consulted and this function must close the socket itself.
    bool process_and_close_socket(socket_t sock) override {
        std::string received;
        char buffer[4096];
        // Bounds how long a silent or incomplete client can hold the connection; the 20 ms poll
        // lets the loop recheck the deadline.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{sock, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const ssize_t got = recv(sock, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            received.append(buffer, static_cast<std::size_t>(got));
            const std::size_t headEnd = received.find("\r\n\r\n");
            if (headEnd == std::string::npos) continue;
            std::size_t length = 0;
            std::string head = received.substr(0, headEnd);
            std::transform(head.begin(), head.end(), head.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (const std::size_t at = head.find("content-length:"); at != std::string::npos)
                length = std::strtoul(head.c_str() + at + 15, nullptr, 10);
            // The 4 is the blank line ending the head. With headEnd = 100 and a content length of
            // 50, reading goes on until 154 bytes are in; without a Content-Length header it ends
            // with the head.
            if (received.size() >= headEnd + 4 + length) break;
        }
        // Counted before the close, so a client that sees the connection drop finds its request in
        // the count. A connection that sent nothing is not counted.
        if (!received.empty()) owner_.CountRequest(false);
        shutdown(sock, SHUT_RDWR);
        close(sock);
        return true;
    }

    InferenceServer& owner_;
};

std::optional<InferenceServer::Mode> InferenceServer::ParseMode(std::string_view text) {
    Mode mode;
    static const std::pair<std::string_view, Kind> plain[] = {
        {"ramp", Kind::Ramp},           {"short", Kind::Short},
        {"garbage", Kind::Garbage},     {"wrong-type", Kind::WrongType},
        {"status500", Kind::Status500}, {"huge", Kind::Huge},
        {"hangup", Kind::Hangup}};
    for (const auto& [name, kind] : plain) {
        if (text == name) {
            mode.kind = kind;
            return mode;
        }
    }
    if (text.starts_with("slow=")) {
        const auto seconds = Parse<double>(text.substr(5));
        // from_chars also accepts "inf" and "nan" for a double, so finiteness is tested
        // explicitly.
        if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds > 3600)
            return std::nullopt;
        mode.kind = Kind::Slow;
        mode.seconds = *seconds;
        return mode;
    }
    if (text.starts_with("peak=")) {
        const std::string_view cell = text.substr(5);
        const std::size_t comma = cell.find(',');
        // Splits at the first comma; in "2,3,4" the second part is "3,4", which Parse then
        // refuses.
        if (comma == std::string_view::npos) return std::nullopt;
        const auto row = Parse<int>(cell.substr(0, comma));
        const auto col = Parse<int>(cell.substr(comma + 1));
        if (!row || !col || *row < 0 || *col < 0 || *row >= 8 || *col >= 8) return std::nullopt;
        mode.kind = Kind::Peak;
        mode.row = *row;
        mode.col = *col;
        return mode;
    }
    return std::nullopt;
}

InferenceServer::InferenceServer(Mode mode) : mode_(mode) {
    if (mode_.kind == Kind::Hangup) {
        server_ = std::make_unique<HangupServer>(*this);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    // Every method and path reaches the check, which refuses all but POST /predict.
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    server_->Put(".*", handle);
    server_->Patch(".*", handle);
    server_->Delete(".*", handle);
    server_->Options(".*", handle);
}

InferenceServer::InferenceServer() : InferenceServer(Mode{}) {}

// Destroying a std::thread that is still joinable terminates the program, so the join in Stop must
// come first.
InferenceServer::~InferenceServer() { Stop(); }

// Binding happens on the caller's thread, so a taken port is reported as false and port_ is set
// before any request is served.
bool InferenceServer::Start(int port) {
    if (port == 0) {
        port_ = server_->bind_to_any_port(HOST);
        if (port_ <= 0) return false;
    } else {
        if (!server_->bind_to_port(HOST, port)) return false;
        port_ = port;
    }
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        // Lets the wait below end even if listening returns before is_running was ever seen true.
        listenReturned_ = true;
    });
    // Stop can only end the accept loop once it runs.
    while (!server_->is_running() && !listenReturned_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// The flag goes up before the join because joining waits for running handlers, and one in Pause
// would otherwise sleep out its time. A second call finds no joinable thread, so the destructor
// may follow an explicit Stop. The flag is never lowered again.
void InferenceServer::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string InferenceServer::Url() const {
    return std::string("http://") + HOST + ":" + std::to_string(port_) + "/predict";
}

void InferenceServer::CountRequest(bool bad) {
    ++requests_;
    if (bad) ++badRequests_;
}

void InferenceServer::Pause(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate covers spurious wakeups and a stop that came before the wait began.
    stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

void InferenceServer::Handle(const httplib::Request& request, httplib::Response& response) {
    std::string problem;
    std::optional<int> n;
    if (request.method != "POST" || request.path != "/predict") {
        problem = "only POST /predict is served";
    } else if (!IsJsonContentType(request.get_header_value("Content-Type"))) {
        problem = "Content-Type is not application/json";
    } else {
        n = CheckPayload(request.body, problem);
    }
    // Counted before answering, so a slow request shows in the count while it is still paused. A
    // refused request gets 400 in the modes that reach here, even status500.
    CountRequest(!n);
    if (!n) {
        response.status = 400;
        response.set_content(problem + "\n", "text/plain");
        return;
    }
    Answer(*n, response);
}

void InferenceServer::Answer(int n, httplib::Response& response) {
    Json answer = Json::object();
    switch (mode_.kind) {
        case Kind::Garbage:
            // Labelled as JSON on purpose, so only parsing the body reveals that it is not.
            response.set_content("<html>model offline</html>", "application/json");
            return;
        case Kind::Status500:
            response.status = 500;
            response.set_content("{\"error\":\"inference failed\"}", "application/json");
            return;
        case Kind::WrongType:
            answer["placement_probs"] = "ramp";
            break;
        case Kind::Short:
            answer["placement_probs"] = Ramp(n, n * n - 1);
            break;
        case Kind::Peak: {
            Json probs = Json::array();
            // The cell index runs row by row: peak=2,3 on a 6x6 board sets entry 2*6 + 3 = 15.
            for (int i = 0; i < n * n; ++i)
                probs.push_back(i == mode_.row * n + mode_.col ? 1.0 : 0.0);
            answer["placement_probs"] = std::move(probs);
            break;
        }
        case Kind::Slow:
            Pause(mode_.seconds);
            answer["placement_probs"] = Ramp(n, n * n);
            break;
        case Kind::Huge:
            answer["placement_probs"] = Ramp(n, n * n);
            answer["padding"] = std::string(HUGE_BYTES, 'x');
            break;
        case Kind::Ramp:
        // HangupServer never calls Answer; the case is here to keep the switch complete.
        case Kind::Hangup:
            answer["placement_probs"] = Ramp(n, n * n);
            break;
    }
    response.set_content(answer.dump(), "application/json");
}

}  // namespace tools
