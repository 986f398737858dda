#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// Token returned by Event::Subscribe; 0 never names a subscription.
using EventToken = std::uint64_t;

// A list of callbacks raised synchronously, in subscription order. Handlers may subscribe or
// unsubscribe (themselves or others) while the event is being raised: a handler added during a
// raise is first called on the next raise, a handler removed during a raise is not called again.
// A removed handler is only flagged while a raise is running and freed afterwards, so a handler
// that unsubscribes itself keeps its captures alive until it returns.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // An empty handler is not subscribed (token 0).
    EventToken Subscribe(Handler handler) {
        if (!handler) return 0;
        EventToken token = ++lastToken_;
        entries_.push_back(Entry{token, std::move(handler)});
        return token;
    }

    // Unknown or already removed tokens are ignored.
    void Unsubscribe(EventToken token) {
        for (auto& entry : entries_) {
            if (entry.token == token && entry.alive) {
                entry.alive = false;
                ++deadCount_;
                break;
            }
        }
        Compact();
    }

    void Clear() {
        for (auto& entry : entries_) {
            if (entry.alive) {
                entry.alive = false;
                ++deadCount_;
            }
        }
        Compact();
    }

    void Raise(Args... args) {
        ++raiseDepth_;
        // std::deque keeps element addresses stable on push_back, so the handler being called is
        // never moved by a subscription it makes.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries_[i];
            if (entry.alive) entry.handler(args...);
        }
        --raiseDepth_;
        Compact();
    }

    std::size_t SubscriberCount() const { return entries_.size() - deadCount_; }
    bool Empty() const { return SubscriberCount() == 0; }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool alive = true;
    };

    void Compact() {
        if (raiseDepth_ > 0 || deadCount_ == 0) return;
        std::deque<Entry> alive;
        for (auto& entry : entries_) {
            if (entry.alive) alive.push_back(std::move(entry));
        }
        entries_.swap(alive);
        deadCount_ = 0;
    }

    std::deque<Entry> entries_;
    EventToken lastToken_ = 0;
    std::size_t deadCount_ = 0;
    int raiseDepth_ = 0;
};

}  // namespace engine
