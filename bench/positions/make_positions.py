#!/usr/bin/env python3
"""Writes mid8x8.txt: mid-game 8x8 positions of both phases for the search benchmark.

Two greedy players with a little noise play simplified matches: stones are placed in turn;
a completed 2x2 square marks 1 and a completed line of six (row or column, once per row or
column and player) marks 3 unprotected opponent stones, which leave the board when it is full
(with none marked, each side removes one unprotected stone); then stones move one step at a
time and a move's formation removes opponent stones at once. Positions are taken with the
side to move as the searcher's colour. The output is fixed by the seed.
"""
import os
import random

N = 8
EMPTY, BLACK, WHITE = '.', 'B', 'W'


def other(side):
    return WHITE if side == BLACK else BLACK


def inb(r, c):
    return 0 <= r < N and 0 <= c < N


def squares_at(b, r, c, side):
    for dr, dc in ((0, 0), (0, -1), (-1, 0), (-1, -1)):
        tr, tc = r + dr, c + dc
        cells = [(tr, tc), (tr, tc + 1), (tr + 1, tc), (tr + 1, tc + 1)]
        if all(inb(x, y) and b[x][y] == side for x, y in cells):
            return True
    return False


def run_len(b, r, c, side, dr, dc):
    n = 1
    for sign in (1, -1):
        x, y = r + sign * dr, c + sign * dc
        while inb(x, y) and b[x][y] == side:
            n += 1
            x, y = x + sign * dr, y + sign * dc
    return n


def protected(b, r, c):
    side = b[r][c]
    return squares_at(b, r, c, side) or run_len(b, r, c, side, 0, 1) >= 6 or \
        run_len(b, r, c, side, 1, 0) >= 6


def formation(b, r, c, side, used):
    """Stones the formation at (r, c) lets `side` take, and marks the line as used."""
    if squares_at(b, r, c, side):
        return 1
    if run_len(b, r, c, side, 0, 1) >= 6 and ('row', r, side) not in used:
        used.add(('row', r, side))
        return 3
    if run_len(b, r, c, side, 1, 0) >= 6 and ('col', c, side) not in used:
        used.add(('col', c, side))
        return 3
    return 0


def cell_score(b, r, c, side, rng):
    score = rng.uniform(0, 300)
    score += 100 * (8 - abs(r - 3.5) - abs(c - 3.5))
    for who, weight in ((side, 1.0), (other(side), 0.9)):
        b[r][c] = who
        if squares_at(b, r, c, who):
            score += 20000 * weight
        best_run = max(run_len(b, r, c, who, 0, 1), run_len(b, r, c, who, 1, 0))
        score += (0, 0, 200, 800, 2000, 5000, 15000, 15000, 15000)[best_run] * weight
        b[r][c] = EMPTY
    for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        if inb(r + dr, c + dc) and b[r + dr][c + dc] == side:
            score += 300
    return score


def stones(b, side):
    return [(r, c) for r in range(N) for c in range(N) if b[r][c] == side]


def take(b, side, count, rng, marked=None):
    """`side` takes `count` unprotected opponent stones (marks them when `marked` is given)."""
    victims = [p for p in stones(b, other(side))
               if not protected(b, *p) and (marked is None or p not in marked)]
    rng.shuffle(victims)
    for p in victims[:count]:
        if marked is None:
            b[p[0]][p[1]] = EMPTY
        else:
            marked.add(p)


def play(rng, place_snaps, move_snaps):
    b = [[EMPTY] * N for _ in range(N)]
    used, marked = set(), set()
    side = BLACK
    ply = 0
    snaps_place, snaps_move = [], []
    while any(EMPTY in row for row in b):
        if ply in place_snaps:
            snaps_place.append(('place', side, [row[:] for row in b]))
        empties = [(r, c) for r in range(N) for c in range(N) if b[r][c] == EMPTY]
        r, c = max(empties, key=lambda p: cell_score(b, p[0], p[1], side, rng))
        b[r][c] = side
        got = formation(b, r, c, side, used)
        if got:
            take(b, side, got, rng, marked)
        side = other(side)
        ply += 1
    if marked:
        for r, c in marked:
            b[r][c] = EMPTY
    else:
        take(b, BLACK, 1, rng)
        take(b, WHITE, 1, rng)
    side = BLACK
    for move in range(max(move_snaps) + 1):
        if move in move_snaps:
            snaps_move.append(('move', side, [row[:] for row in b]))
        options = []
        for r, c in stones(b, side):
            for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                tr, tc = r + dr, c + dc
                if inb(tr, tc) and b[tr][tc] == EMPTY:
                    b[r][c] = EMPTY
                    options.append((cell_score(b, tr, tc, side, rng), (r, c), (tr, tc)))
                    b[r][c] = side
        if not options:
            side = other(side)
            continue
        _, (r, c), (tr, tc) = max(options)
        b[r][c], b[tr][tc] = EMPTY, side
        got = formation(b, tr, tc, side, set())
        if got:
            take(b, side, got, rng)
            if len(stones(b, other(side))) < 4:
                break
        side = other(side)
    return snaps_place, snaps_move


def main():
    rng = random.Random(20240611)
    # One placing and one moving position per match: fill levels from early to late placing,
    # a spread of moving-phase turns, both sides to move.
    place_plies = [15, 18, 21, 24, 27, 30, 33, 36, 40, 45]
    move_turns = [1, 2, 4, 5, 7, 8, 11, 12, 15, 18]
    place, move = [], []
    while len(place) < 10 or len(move) < 10:
        i = min(len(place), len(move))
        p, m = play(rng, {place_plies[i]}, {move_turns[i]})
        if p and m:
            place += p
            move += m
    positions = place + move
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'mid8x8.txt')
    with open(out, 'w') as f:
        f.write('# Mid-game 8x8 positions for the search benchmark (made by make_positions.py).\n')
        f.write('# Each position: "<phase> <side to move>" (phase place or move, side B or W),\n')
        f.write('# then 8 rows of . (empty), B (black) and W (white).\n')
        for phase, side, b in positions:
            f.write('\n%s %s\n' % (phase, side))
            for row in b:
                f.write(''.join(row) + '\n')
    print('%d placing and %d moving positions' % (len(place), len(move)))


if __name__ == '__main__':
    main()
