// The local inference test server, by hand: inference_server [--port P] [--mode M].
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "tools/InferenceServer.h"

namespace {

// The usage text spells this number out, so change both together.
constexpr int DEFAULT_PORT = 8765;

// Returns 2 for main to pass on as the exit status, apart from the 1 used when the port can't be
// bound.
int Usage(const std::string& problem) {
    std::cerr << "inference_server: " << problem << "\n"
              << "usage: inference_server [--port P] [--mode M]\n"
                 "  --port P   port on 127.0.0.1 (default 8765; 0 picks a free one)\n"
                 "  --mode M   ramp (default), peak=R,C, short, garbage, wrong-type, status500,\n"
                 "             slow=S, huge, hangup\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = DEFAULT_PORT;
    std::string modeText = "ramp";
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") return Usage("the local stand-in for the model");
        // Both flags need a value; testing i + 1 here keeps the argv[++i] below in range.
        if ((flag != "--port" && flag != "--mode") || i + 1 >= argc)
            return Usage("unknown or incomplete argument: " + flag);
        const std::string value = argv[++i];
        if (flag == "--mode") {
            modeText = value;
            continue;
        }
        try {
            std::size_t used = 0;
            port = std::stoi(value, &used);
            // stoi stops at the first non-digit, so "80x" gives 80 with used = 2 of 3 characters.
            // The throw shares the handler that catches stoi's own errors.
            if (used != value.size() || port < 0 || port > 65535) throw std::out_of_range(value);
        } catch (const std::exception&) {
            return Usage("--port takes a number from 0 to 65535");
        }
    }
    const auto mode = tools::InferenceServer::ParseMode(modeText);
    if (!mode) return Usage("unknown mode: " + modeText);

    // The server's threads inherit the blocked signals; this thread waits for them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before Start: a thread created earlier would leave the signals unblocked, and
    // their default action would end the process before the totals are printed.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    tools::InferenceServer server(*mode);
    if (!server.Start(port)) {
        std::cerr << "inference_server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // Url holds the port really bound, which matters with --port 0, and endl flushes so that a
    // script reading a pipe sees it at once.
    std::cout << "inference_server: listening on " << server.Url() << " (mode " << modeText << ")"
              << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    // Stopping before the counters are read makes the printed totals final.
    server.Stop();
    std::cout << "inference_server: " << server.RequestCount() << " requests, "
              << server.BadRequestCount() << " refused" << std::endl;
    return 0;
}
