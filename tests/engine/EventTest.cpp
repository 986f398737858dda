/*
 * Checks what an event promises when its handlers change the subscriber list, raise it again or
 * clear it in the middle of a raise. Handlers run in the order they subscribed, and the token from
 * Subscribe is what removes one later. Each test logs its calls in a local list, so the expected
 * list shows both who ran and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

using engine::Event;
using engine::EventToken;

namespace {

// Sets a flag when the handler holding it is destroyed.
struct Witness {
    explicit Witness(bool* destroyed) : flag(destroyed) {}
    ~Witness() { *flag = true; }
    bool* flag;
};

TEST(EventTest, AHandlerThatUnsubscribesItselfStaysAliveUntilItReturns) {
    Event<int> event;
    std::vector<std::string> calls;
    bool destroyed = false;
    bool aliveAfterUnsubscribe = false;
    EventToken self = 0;
    auto witness = std::make_shared<Witness>(&destroyed);
    // self is captured by reference because Subscribe returns the token only after the lambda has
    // been built.
    self = event.Subscribe([&, witness, text = std::string(64, 'x')](int v) {
        event.Unsubscribe(self);
        // Reads captured data after the removal; had the handler been freed at once, these
        // captures would already be gone.
        aliveAfterUnsubscribe = !destroyed && text.size() == 64 && witness->flag == &destroyed;
        calls.push_back("self" + std::to_string(v));
    });
    // Leaves the handler's captured copy as the last owner, so destroyed turns true exactly when
    // the handler itself is freed.
    witness.reset();
    event.Subscribe([&](int v) { calls.push_back("other" + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    EXPECT_TRUE(aliveAfterUnsubscribe);
    EXPECT_TRUE(destroyed);  // freed once the raise was over
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "other1", "other2"}));
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(EventTest, HandlersMaySubscribeAndUnsubscribeOthersWhileRaised) {
    Event<> event;
    std::vector<std::string> calls;
    EventToken first = 0, later = 0;
    first = event.Subscribe([&] { calls.push_back("first"); });
    event.Subscribe([&] {
        calls.push_back("remover");
        event.Unsubscribe(first);  // already called in this raise
        event.Unsubscribe(later);  // not yet called: skipped from now on
        // A handler added during a raise waits for the next one. The second raise adds another,
        // which is why "added" appears only once.
        event.Subscribe([&] { calls.push_back("added"); });
    });
    later = event.Subscribe([&] { calls.push_back("later"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "remover"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "added"}));
}

TEST(EventTest, NestedRaisesAndClearWhileRaised) {
    Event<int> event;
    std::vector<int> seen;
    event.Subscribe([&](int depth) {
        seen.push_back(depth);
        if (depth < 2) event.Raise(depth + 1);
        // Depth 2 runs both handlers (2, 102), then depth 1 finishes its list (101). Back at depth
        // 0, Clear removes the second handler before its turn, so 100 is never logged.
        if (depth == 0) event.Clear();
    });
    event.Subscribe([&](int depth) { seen.push_back(100 + depth); });
    event.Raise(0);
    // The inner raises run the whole list; Clear in the outer one stops the rest of it.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 102, 101}));
    EXPECT_TRUE(event.Empty());
    event.Raise(0);
    EXPECT_EQ(seen.size(), 5u);
    // A null handler is refused with token 0 and does not join the list.
    EXPECT_EQ(event.Subscribe(nullptr), 0u);
    EXPECT_TRUE(event.Empty());
}

}  // namespace
