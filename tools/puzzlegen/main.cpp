// puzzlegen: writes the fifty puzzle maps of the puzzle chain, solves maps and checks a
// puzzle folder.
//
//   puzzlegen generate DIR [--seed N]      write DIR/0.brv .. 49.brv and DIR/solutions.txt
//   puzzlegen solve MAP... [--max N] [--cap N]
//                                          fewest swaps, shortest solutions, one solution
//   puzzlegen check DIR [--cap N]          every map well formed, at rest, without a line;
//                                          each recorded solution empties its board; no
//                                          shorter one exists; the recorded count holds
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/gamemode.h"
#include "generator.h"
#include "settle.h"
#include "solver.h"

using namespace puzzle;

namespace {

// Status 2 marks a wrong command line, while 1 means that the work itself failed.
int Usage() {
    fprintf(stderr,
            "usage: puzzlegen generate DIR [--seed N]\n"
            "       puzzlegen solve MAP... [--max N] [--cap N]\n"
            "       puzzlegen check DIR [--cap N]\n");
    return 2;
}

// On failure out keeps its old content.
bool ReadText(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

// The board of a map, refused with a message when it is no puzzle the game could start.
PuzzleBoard ReadPuzzle(const std::string& path) {
    // Malformed maps already throw here, so the two tests below see a full board of known pieces.
    PuzzleBoard b = ReadMap(path);
    if (!IsSettled(b)) throw MapError(path + ": a piece lies above an empty cell");
    if (HasLine(b)) throw MapError(path + ": the board has a line of three at the start");
    return b;
}

// An unsolved board has two different endings. If the cap stopped the search, nothing is proved
// about the board; otherwise no solution exists within the swaps shown.
void PrintResult(const std::string& name, const SolveResult& r) {
    if (r.solved) {
        printf("%s: %d swaps, %llu shortest solutions, %llu positions, %.3f s:", name.c_str(), r.min_swaps,
               (unsigned long long)r.solutions, (unsigned long long)r.positions, r.seconds);
        for (const Swap& s : r.solution) printf(" %s", SwapText(s).c_str());
        printf("\n");
    } else {
        printf("%s: %s within %d swaps (%llu positions, %.3f s)\n", name.c_str(),
               r.capped ? "search cap reached, no solution" : "cannot be emptied", r.min_swaps,
               (unsigned long long)r.positions, r.seconds);
    }
}

int Generate(const std::string& dir, uint32_t seed) {
    // All puzzles are made before the first file is written, so a stage that comes up short throws
    // with the folder still untouched. Progress goes to stderr and keeps stdout for the solution
    // lines.
    std::vector<Puzzle> puzzles = GeneratePuzzles(seed, [](const std::string& s) { fprintf(stderr, "%s\n", s.c_str()); });
    // Each heading line starts with '#', which ParseSolutions strips when Check reads the table
    // back.
    std::string table =
        "# The puzzle chain: number, fewest swaps, shortest solutions, special pieces | one shortest solution.\n"
        "# A swap is two cells x1,y1-x2,y2 (column 0..10 from the left, row 0..8 from the top).\n"
        "# Written by puzzlegen generate " + dir + " --seed " + std::to_string(seed) + ".\n";
    for (size_t i = 0; i < puzzles.size(); ++i) {
        // The file number is the place in the chain, which Check relies on to pair map and record.
        WriteMap(dir + "/" + std::to_string(i) + ".brv", puzzles[i].board);
        table += SolutionLine(int(i), puzzles[i]) + "\n";
        printf("%s\n", SolutionLine(int(i), puzzles[i]).c_str());
    }
    std::ofstream(dir + "/solutions.txt", std::ios::binary) << table;
    return 0;
}

// Tests each record in two independent ways: by replaying its swaps on the board and by solving
// the board afresh. A wrong result is counted and the loop goes on, but a map that cannot be used
// throws and ends the run.
int Check(const std::string& dir, uint64_t cap) {
    std::string text;
    const std::string table = dir + "/solutions.txt";
    if (!ReadText(table, text)) throw MapError(table + ": cannot be read");
    std::vector<SolutionRecord> records = ParseSolutions(text, table);
    // Needed before the loop, which indexes the records by puzzle number.
    if (records.size() != size_t(kPuzzleCount)) throw MapError(table + ": " + std::to_string(records.size()) + " puzzles, not 50");
    int failures = 0;
    for (int i = 0; i < kPuzzleCount; ++i) {
        const std::string path = dir + "/" + std::to_string(i) + ".brv";
        const SolutionRecord& rec = records[size_t(i)];
        PuzzleBoard b = ReadPuzzle(path);
        // Holds no board when a swap is refused, so the test below must check end before looking
        // into it.
        auto end = PlaySequence(b, rec.swaps);
        SolveOptions o;
        // Searching to the recorded depth is enough. If a record says 4 swaps and the solver finds
        // 3, the comparison of min_swaps fails; if it needs 5, r.solved is false.
        o.max_swaps = rec.min_swaps;
        // A cap too small for a board can also make it fail, as the solution or its count may not
        // be reached.
        o.node_cap = cap;
        SolveResult r = Solve(b, o);
        bool ok = rec.number == i && end && IsEmpty(*end) && int(rec.swaps.size()) == rec.min_swaps && r.solved &&
                  r.min_swaps == rec.min_swaps && r.solutions == rec.solutions;
        printf("%2d %-5s swaps %d solutions %llu positions %llu %.3f s %s\n", i, ok ? "ok" : "FAIL", r.min_swaps,
               (unsigned long long)r.solutions, (unsigned long long)r.positions, r.seconds, SpecialsUsed(b).c_str());
        failures += !ok;
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string cmd = argv[1];
    std::vector<std::string> files;
    uint32_t seed = 1;
    int max_swaps = 10;
    uint64_t cap = 20000000;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop does not see the
        // value as a file. A missing value or trailing characters, as in "12x", give false.
        auto number = [&](auto& out) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            unsigned long long v = strtoull(argv[++i], &end, 10);
            if (*end) return false;
            // out + 0 yields a plain value type, where decltype(out) would be a reference; one
            // lambda thus serves all three number types.
            out = decltype(out + 0)(v);
            return true;
        };
        if (a == "--seed") {
            if (!number(seed)) return Usage();
        } else if (a == "--max") {
            if (!number(max_swaps)) return Usage();
        } else if (a == "--cap") {
            if (!number(cap)) return Usage();
        } else {
            files.push_back(a);
        }
    }
    EnsureEngine();
    try {
        if (cmd == "generate" && files.size() == 1) return Generate(files[0], seed);
        if (cmd == "check" && files.size() == 1) return Check(files[0], cap);
        if (cmd == "solve" && !files.empty()) {
            // The first map that throws ends the run, so the maps after it are not solved.
            for (const std::string& f : files) {
                SolveOptions o;
                o.max_swaps = max_swaps;
                o.node_cap = cap;
                PrintResult(f, Solve(ReadPuzzle(f), o));
            }
            return 0;
        }
    } catch (const std::exception& e) {
        fprintf(stderr, "puzzlegen: %s\n", e.what());
        return 1;
    }
    // Reached for an unknown command or a number of paths that does not suit it.
    return Usage();
}
