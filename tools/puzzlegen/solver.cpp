// Iterative deepening with a transposition table (see solver.h).
#include "solver.h"

#include <chrono>
#include <unordered_map>

#include "settle.h"

namespace puzzle {

namespace {

// Counts stop at this value instead of wrapping, so a huge number of sequences can't come round to
// 0 and look like no solution.
constexpr uint64_t kSaturated = UINT64_MAX;

// Compares against the room left above b, because a + b itself could wrap. With b = 1, an a of
// UINT64_MAX - 1 still adds up exactly to the maximum; a larger one is held there.
uint64_t AddSaturating(uint64_t a, uint64_t b) { return a > kSaturated - b ? kSaturated : a + b; }

// A position and the number of swaps left.
struct Key {
    PuzzleBoard board;
    int left;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    size_t operator()(const Key& k) const { return BoardHash{}(k.board) * 31 + size_t(k.left); }
};

struct CapReached {};

class Search {
public:
    explicit Search(uint64_t cap) : cap_(cap) {}

    // Sequences of exactly `left` swaps that empty b.
    uint64_t Count(const PuzzleBoard& b, int left) {
        // This test comes before the one on left: an empty board with swaps still to spend counts
        // 0, which keeps shorter solutions out of longer counts.
        if (IsEmpty(b)) return left == 0 ? 1 : 0;
        if (left == 0 || IsHopeless(b)) return 0;
        Key key{b, left};
        if (auto it = table_.find(key); it != table_.end()) return it->second;
        // Only table misses count towards the cap. With a cap of 2 the third miss throws, and the
        // exception unwinds the whole recursion.
        if (++positions_ > cap_) throw CapReached{};
        uint64_t n = 0;
        for (const Move& m : AcceptedMoves(b)) n = AddSaturating(n, Count(m.after, left - 1));
        table_.emplace(key, n);
        return n;
    }

    // The first sequence of exactly `left` swaps that empties b (Count(b, left) > 0).
    void FirstSolution(const PuzzleBoard& b, int left, std::vector<Swap>& out) {
        // Solve runs Count on the same board and depth first, so the counts asked for here come
        // from the table or the early returns and add no positions.
        if (left == 0) return;
        for (const Move& m : AcceptedMoves(b))
            if (Count(m.after, left - 1) > 0) {
                out.push_back(m.swap);
                FirstSolution(m.after, left - 1, out);
                return;
            }
    }

    uint64_t positions() const { return positions_; }

private:
    uint64_t cap_;
    uint64_t positions_ = 0;
    std::unordered_map<Key, uint64_t, KeyHash> table_;
};

}  // namespace

// Works from piece counts alone, not from where the pieces lie. Two elOcta are hopeless unless
// there are three bombs, fuses, cores or elTNT_Red; three elOcta pass.
bool IsHopeless(const PuzzleBoard& b) {
    int count[32] = {};
    for (uint8_t c : b) ++count[c < 32 ? c : 31];
    const bool bombs = count[elBomb] >= 3, fuses = count[elFuse] >= 3, cores = count[elCore] >= 3;
    const bool keys = count[elKey] >= 3;
    auto explosive_for = [&](int code) {
        switch (code) {
        case elOcta: return count[elTNT_Red] >= 3;
        case elOrb: return count[elTNT_Green] >= 3;
        case elCube: return count[elTNT_Blue] >= 3;
        case elTrapezoid: return count[elTNT_Yellow] >= 3;
        default: return false;
        }
    };
    for (int code = 1; code < 32; ++code) {
        const int n = count[code];
        if (n == 0) continue;
        if (code == elRock) {
            if (!bombs && !fuses && !cores) return true;
        } else if (code == elLock) {
            if (!keys && !fuses) return true;
        } else if (code == elCore) {
            if (n < 3 && !fuses) return true;  // bombs spare cores
        } else if (n < 3) {
            // Diamonds can still be made by cores; every other kind only shrinks.
            if (!bombs && !fuses && !cores && !explosive_for(code)) return true;
        }
    }
    return false;
}

SolveResult Solve(const PuzzleBoard& b, const SolveOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    SolveResult r;
    // One Search serves all depths: a board with two swaps left met at depth 3 reuses what depth 2
    // stored. The cap therefore covers the depths together.
    Search search(options.node_cap);
    try {
        for (int d = 1; d <= options.max_swaps; ++d) {
            uint64_t n = search.Count(b, d);
            // Set only after Count returns, so when the cap is hit it keeps the last depth
            // searched to the end.
            r.min_swaps = d;
            if (n > 0) {
                r.solved = true;
                r.solutions = n;
                search.FirstSolution(b, d, r.solution);
                break;
            }
        }
    } catch (const CapReached&) {
        r.capped = true;
    }
    r.positions = search.positions();
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

}  // namespace puzzle
