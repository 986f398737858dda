#pragma once

#include <deque>
#include <functional>
#include <set>
#include <stdexcept>
#include <vector>

#include "ai/IAIStrategy.h"

// A computer opponent whose answers the test decides. Each question takes the next queued
// answer (or the "none" answer when the queue is empty), or throws while `failing` is set.
// It counts the questions and keeps the marked set the match reports.
class ScriptedStrategy : public game::IAIStrategy {
public:
    std::deque<game::CellPos> placements;
    std::deque<game::Move> moves;
    std::deque<std::vector<game::CellPos>> marks;
    std::deque<std::vector<game::CellPos>> removals;
    std::deque<game::CellPos> transitionRemovals;
    bool failing = false;
    int questions = 0;
    std::set<game::CellPos> marked;
    std::vector<int> markCounts;    // the count asked for, per marking question
    std::vector<int> removeCounts;  // the count asked for, per removal question

    void Initialize(game::Player, game::AIDifficulty, int) override { marked.clear(); }
    void SetThinkingTime(float) override {}
    game::CellPos GetPlacementMove(game::Board) override {
        Ask();
        return Take(placements, game::CellPos::None());
    }
    game::Move GetMovementMove(game::Board) override {
        Ask();
        return Take(moves, game::Move{game::CellPos::None(), game::CellPos::None()});
    }
    std::vector<game::CellPos> GetPiecesToMark(game::Board, int count) override {
        Ask();
        markCounts.push_back(count);
        return Take(marks, std::vector<game::CellPos>{});
    }
    std::vector<game::CellPos> GetPiecesToRemove(game::Board, int count, bool) override {
        Ask();
        removeCounts.push_back(count);
        return Take(removals, std::vector<game::CellPos>{});
    }
    game::CellPos GetTransitionRemovalMove(game::Board, game::Player, game::GameRules*) override {
        Ask();
        return Take(transitionRemovals, game::CellPos::None());
    }
    void AddMarkedPosition(game::CellPos p) override { marked.insert(p); }
    void RemoveMarkedPosition(game::CellPos p) override { marked.erase(p); }
    void ClearMarkedPositions() override { marked.clear(); }
    bool IsPositionMarked(game::CellPos p) const override { return marked.count(p) > 0; }
    game::Move GetMove(game::Board board, game::Player) override { return GetMovementMove(board); }

private:
    void Ask() {
        ++questions;
        if (failing) throw std::runtime_error("scripted failure");
    }
    template <typename T>
    static T Take(std::deque<T>& queue, T none) {
        if (queue.empty()) return none;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};
