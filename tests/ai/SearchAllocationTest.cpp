// The search allocates nothing once it runs: counted through the global allocation functions.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "ai/MinimaxAI.h"
#include "ai/PositionEvaluator.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The nothrow form too: the standard library's temporary buffers use it, and it must pair with
// the replaced delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace game {
namespace {

TEST(MinimaxAIAllocation, SearchesAllocateNothing) {
    MinimaxAI search(8, PieceType::White,
                     MinimaxAI::BitEvaluationFunction(
                         [](const BitBoard& board, PieceType ai, PieceType opponent) {
                             return PositionEvaluator::EvaluatePosition(board, ai, opponent, 0);
                         }),
                     1.0e6f);
    Board board(8);
    for (int c = 0; c < 8; ++c) {
        board(3, c) = c % 3 ? PieceType::Black : PieceType::White;
        board(4, c) = c % 2 ? PieceType::White : PieceType::Black;
    }
    const long before = allocations.load();
    search.FindBestPlacementMove(board, 3);
    search.FindBestMovementMove(board, 3);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(search.GetLastSearchStats().NodesEvaluated, 0);
}

}  // namespace
}  // namespace game
