// Random candidates filtered by the solver (see generator.h).
#include "generator.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "settle.h"

namespace puzzle {

namespace {

// A small generator of our own, so the same seed gives the same puzzles everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
    // The state advances by an odd constant, so it visits all 2^64 values before repeating; the
    // mixing then scatters the bits and 32 from the middle are returned. Changing the number or
    // order of draws anywhere changes the puzzles that a seed gives.
    uint32_t Next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return uint32_t((z ^ (z >> 31)) >> 16);
    }
    // n must be above zero, since it is the divisor.
    int Below(int n) { return int(Next() % uint32_t(n)); }  // 0 .. n-1
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T>
    void Shuffle(std::vector<T>& v) {
        // Fisher-Yates from the back: the last open place swaps with a random one at or before it.
        // Empty and one-element vectors draw nothing.
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[size_t(Below(int(i)))]);
    }

private:
    uint64_t s_;
};

void Add(std::vector<uint8_t>& pieces, int code, int n) {
    for (int i = 0; i < n; ++i) pieces.push_back(uint8_t(code));
}

// The pieces of a candidate of a stage.
std::vector<uint8_t> PiecesFor(int stage, Rng& r) {
    // Shuffling first lets plain(k) take the first k colours as k different ones. No stage asks
    // for more than six, so the index does not wrap.
    std::vector<int> colours = {elCube, elOrb, elTriangle, elOcta, elTrapezoid, elDiamond};
    r.Shuffle(colours);
    std::vector<uint8_t> p;
    auto plain = [&](int kinds) {
        // Each chosen colour gets three pieces, or four in 15 of 100 draws.
        for (int i = 0; i < kinds; ++i) Add(p, colours[size_t(i % 6)], r.Chance(15) ? 4 : 3);
    };
    switch (stage) {
    case 0:
        // Two or three colours, so 6 to 12 pieces.
        plain(2 + r.Below(2));
        break;
    case 1:
        plain(3 + r.Below(2));
        Add(p, elBomb, 3);
        Add(p, elRock, 1 + r.Below(2));
        break;
    case 2:
        plain(3 + r.Below(3));
        Add(p, elKey, 3);
        Add(p, elLock, 1 + r.Below(2));
        if (r.Chance(70)) Add(p, elFuse, 3);
        if (r.Chance(30)) Add(p, elRock, 1);
        break;
    default: {
        // At most 24 plain pieces and 16 special ones, 40 in all, which fits the 99 cells LayOut
        // can fill.
        plain(4 + r.Below(3));
        int kinds = 0;
        if (r.Chance(50)) Add(p, elBomb, 3), Add(p, elRock, 1 + r.Below(2)), ++kinds;
        if (r.Chance(50)) Add(p, elKey, 3), Add(p, elLock, 1 + r.Below(2)), ++kinds;
        if (r.Chance(35)) Add(p, elCore, 3), ++kinds;
        // When none of the three groups above was drawn, fuses are added for certain, so a board
        // of this stage has at least one special kind.
        if (kinds == 0 || r.Chance(20)) Add(p, elFuse, 3);
        break;
    }
    }
    return p;
}

// Lays the pieces out at rest in a band of neighbouring columns.
PuzzleBoard LayOut(std::vector<uint8_t> pieces, Rng& r) {
    const int n = int(pieces.size());
    // Rounded up: 20 pieces need (20 + 8) / 9 = 3 columns.
    const int min_w = (n + kBoardRows - 1) / kBoardRows;
    // Aims at an average height of three to five. With 20 pieces and a divisor of 4 the band is 5
    // columns wide. The lower bound guarantees room for all pieces.
    int w = std::clamp(n / (3 + r.Below(3)), std::max(min_w, 3), kBoardColumns);
    // Centred, then shifted by -1, 0 or 1: a band of 5 starts at column 2, 3 or 4. The clamp keeps
    // it on the board.
    int x0 = std::clamp((kBoardColumns - w) / 2 + r.Below(3) - 1, 0, kBoardColumns - w);
    std::vector<int> height(size_t(w), 0);
    for (int i = 0; i < n; ++i) {
        int c;
        // A full column is drawn again. This ends because the width leaves at least one free cell
        // for each piece still to place.
        do c = r.Below(w);
        while (height[size_t(c)] >= kBoardRows);
        ++height[size_t(c)];
    }
    r.Shuffle(pieces);
    PuzzleBoard b{};
    size_t k = 0;
    // Filling each column from the bottom row up leaves no gaps, so the board is at rest without
    // any falling.
    for (int c = 0; c < w; ++c)
        for (int i = 0; i < height[size_t(c)]; ++i) b[size_t(CellIndex(x0 + c, kBoardRows - 1 - i))] = pieces[k++];
    return b;
}

// Flips left and right only: column 0 goes to 10 and column 5 stays. Rows keep their place because
// pieces fall downwards.
PuzzleBoard Mirrored(const PuzzleBoard& b) {
    PuzzleBoard m{};
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y)
            m[size_t(CellIndex(kBoardColumns - 1 - x, y))] = b[size_t(CellIndex(x, y))];
    return m;
}

}  // namespace

// The ranges must join without gaps, as their lengths add up to the chain. A row's index is also
// the stage number that PiecesFor switches on, and GeneratePuzzles treats index 3 as the hardest,
// so the order matters.
const std::vector<Stage>& Stages() {
    static const std::vector<Stage> stages = {
        {0, 9, 1, 2, UINT64_MAX},
        {10, 24, 3, 4, UINT64_MAX},
        {25, 39, 4, 6, UINT64_MAX},
        {40, 49, 6, 8, 60},
    };
    return stages;
}

// A number outside all ranges gets the last stage.
const Stage& StageOf(int puzzle) {
    for (const Stage& s : Stages())
        if (puzzle >= s.first && puzzle <= s.last) return s;
    return Stages().back();
}

// Names follow the table's order and are joined by "+", for example "bomb+rock". The text must
// stay one word and never be empty, because ParseSolutions reads it as a single field.
std::string SpecialsUsed(const PuzzleBoard& b) {
    struct Name {
        int code;
        const char* name;
    };
    static const Name names[] = {{elSeventh, "seventh"}, {elBomb, "bomb"}, {elRock, "rock"}, {elCore, "core"},
                                 {elKey, "key"},         {elLock, "lock"}, {elStopWatch, "stopwatch"},
                                 {elFuse, "fuse"},       {elTNT_Red, "tnt"}};
    std::string s;
    for (const Name& n : names) {
        bool present = false;
        // The "tnt" entry covers the whole range from elTNT_Red to elTNT_Yellow.
        for (uint8_t c : b) present = present || c == n.code || (n.code == elTNT_Red && c > elTNT_Red - 1 && c <= elTNT_Yellow);
        if (present) s += (s.empty() ? "" : "+") + std::string(n.name);
    }
    return s.empty() ? "none" : s;
}

PuzzleBoard Candidate(int stage, uint32_t seed) {
    // Multiplying by 16 keeps the stages apart for one seed: seed 3 at stage 2 starts from 50, at
    // stage 3 from 51.
    Rng r(uint64_t(seed) * 16 + uint64_t(stage));
    std::vector<uint8_t> pieces = PiecesFor(stage, r);
    PuzzleBoard b{};
    for (int attempt = 0; attempt < 30; ++attempt) {
        b = LayOut(pieces, r);
        if (!HasLine(b)) return b;
    }
    // After 30 layouts the last one is returned even if it has a line, so callers must test
    // HasLine themselves.
    return b;
}

std::vector<Puzzle> GeneratePuzzles(uint32_t seed, const std::function<void(const std::string&)>& log) {
    auto say = [&](const std::string& s) {
        if (log) log(s);
    };
    std::vector<Puzzle> all;
    // Shared by all stages, so a board cannot come back later in the chain.
    std::set<PuzzleBoard> seen;
    for (int si = 0; si < int(Stages().size()); ++si) {
        const Stage& st = Stages()[size_t(si)];
        const size_t wanted = size_t(st.last - st.first + 1);
        // The hardest stage draws more than it needs and keeps the hardest.
        const size_t pool_size = si == 3 ? wanted * 2 : wanted;
        std::vector<Puzzle> pool;
        uint32_t tries = 0;
        // Stages start 10000000 seeds apart and try at most 4000000, so their ranges do not meet.
        // Seed 1 at stage 2 starts at 120000000.
        for (uint32_t s = seed * 100000000u + uint32_t(si) * 10000000u; pool.size() < pool_size && tries < 4000000; ++s, ++tries) {
            PuzzleBoard b = Candidate(si, s);
            // These tests come before the solver because a search costs far more.
            if (HasLine(b) || seen.count(b) || seen.count(Mirrored(b))) continue;
            SolveOptions o;
            o.max_swaps = st.max_swaps;
            o.node_cap = si == 3 ? 400000 : 150000;
            SolveResult r = Solve(b, o);
            if (!r.solved || r.min_swaps < st.min_swaps || r.solutions > st.max_solutions) continue;
            seen.insert(b);
            // Keeping s lets Candidate(si, s) draw the same board again.
            pool.push_back({b, r, s});
            say("stage " + std::to_string(si) + ": " + std::to_string(pool.size()) + "/" + std::to_string(pool_size) +
                " seed " + std::to_string(s) + " swaps " + std::to_string(r.min_swaps) + " solutions " +
                std::to_string(r.solutions) + " positions " + std::to_string(r.positions));
        }
        if (pool.size() < wanted)
            throw std::runtime_error("stage " + std::to_string(si) + ": only " + std::to_string(pool.size()) +
                                     " puzzles found");
        if (si == 3) {
            // Hardest first, by more swaps and then fewer solutions, so that the resize cuts off
            // the easiest.
            std::sort(pool.begin(), pool.end(), [](const Puzzle& a, const Puzzle& b) {
                if (a.result.min_swaps != b.result.min_swaps) return a.result.min_swaps > b.result.min_swaps;
                return a.result.solutions < b.result.solutions;
            });
            pool.resize(wanted);
        }
        // Turns the order round to easiest first; equal puzzles keep the order they had.
        std::stable_sort(pool.begin(), pool.end(), [](const Puzzle& a, const Puzzle& b) {
            if (a.result.min_swaps != b.result.min_swaps) return a.result.min_swaps < b.result.min_swaps;
            return a.result.solutions > b.result.solutions;
        });
        all.insert(all.end(), pool.begin(), pool.end());
    }
    return all;
}

std::string SwapText(const Swap& s) {
    return std::to_string(s.x1) + "," + std::to_string(s.y1) + "-" + std::to_string(s.x2) + "," + std::to_string(s.y2);
}

std::string SolutionLine(int number, const Puzzle& p) {
    std::string s = std::to_string(number) + " " + std::to_string(p.result.min_swaps) + " " +
                    std::to_string(p.result.solutions) + " " + SpecialsUsed(p.board) + " |";
    for (const Swap& sw : p.result.solution) s += " " + SwapText(sw);
    return s;
}

}  // namespace puzzle

namespace puzzle {

std::vector<SolutionRecord> ParseSolutions(const std::string& text, const std::string& name) {
    std::vector<SolutionRecord> out;
    std::istringstream in(text);
    std::string line;
    // n counts blank and comment lines too, so messages give the line as an editor shows it.
    for (int n = 1; std::getline(in, line); ++n) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Only builds the error; each caller throws it.
        auto bad = [&](const std::string& why) { return MapError(name + ": line " + std::to_string(n) + ": " + why); };
        const auto bar = line.find('|');
        if (bar == std::string::npos) throw bad("no '|' before the swaps");
        SolutionRecord r;
        std::istringstream head(line.substr(0, bar));
        if (!(head >> r.number >> r.min_swaps >> r.solutions >> r.specials)) throw bad("expected: number swaps solutions specials");
        std::istringstream tail(line.substr(bar + 1));
        std::string tok;
        while (tail >> tok) {
            Swap s{};
            char c1, c2, c3;
            std::istringstream t(tok);
            // Reading "3,8-4,8" takes 3, then ',', 8, '-', 4, ',' and 8. The '-' is consumed as a
            // separator, so it does not make the 4 negative. Whether the cells are on the board is
            // left to PlaySwap.
            if (!(t >> s.x1 >> c1 >> s.y1 >> c2 >> s.x2 >> c3 >> s.y2) || c1 != ',' || c2 != '-' || c3 != ',')
                throw bad("swap \"" + tok + "\" is not x1,y1-x2,y2");
            r.swaps.push_back(s);
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace puzzle
