// The board rules on full boards: the move search and the match check, per call.
//
//   build/tests/bench/game_bench
#include <benchmark/benchmark.h>

#include <random>

#include "app/startup.h"
#include "audio/audio.h"
#include "game/board.h"
#include "game/matching.h"
#include "game/movesearch.h"

namespace {

// A full board of the six plain kinds without a line, from a fixed seed; with moves_left
// false, one whose only pieces are laid so that no swap makes a line.
void FillBoard(bool moves_left) {
    std::mt19937 rng(7);
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            int& c = Elements[x][y].Element;
            if (!moves_left) {
                c = (x + 2 * y) % 6 + 1;
                continue;
            }
            do c = int(rng() % 6) + 1;
            while ((y >= 2 && Elements[x][y - 1].Element == c && Elements[x][y - 2].Element == c) ||
                   (x >= 2 && Elements[x - 1][y].Element == c && Elements[x - 2][y].Element == c));
        }
}

void Setup() {
    static HGE* engine = hge = hgeCreate(HGE_VERSION);
    (void)engine;
    SoundOn = false;
}

// The search stops at the first move: a random board finds one in the first columns.
void BM_CheckForMoves_RandomBoard(benchmark::State& state) {
    Setup();
    FillBoard(true);
    for (auto _ : state) {
        CheckForMoves();
        benchmark::DoNotOptimize(HintX);
    }
}
BENCHMARK(BM_CheckForMoves_RandomBoard);

// No move anywhere: all 99 cells and their sixteen patterns are tested, the worst case.
void BM_CheckForMoves_NoMove(benchmark::State& state) {
    Setup();
    FillBoard(false);
    for (auto _ : state) {
        CheckForMoves();
        benchmark::DoNotOptimize(StillHasMoves);
    }
}
BENCHMARK(BM_CheckForMoves_NoMove);

// A board at rest: the scan of every cell in both directions finds nothing, as in most frames.
void BM_CheckElementBoom_AtRest(benchmark::State& state) {
    Setup();
    FillBoard(true);
    HasSelected = true;
    CheckIfValid = false;
    for (auto _ : state) {
        CheckElementBoom();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CheckElementBoom_AtRest);

// A cascade: three lines (one of fuses, one of bombs, one of blue explosives) on a full board,
// copied back before every call; the copy alone is measured by the next benchmark.
void SetUpCascade(E_Tile (&board)[kBoardColumns][kBoardRows]) {
    FillBoard(true);
    for (int y = 2; y <= 4; ++y) Elements[1][y].Element = elFuse;
    for (int x = 5; x <= 7; ++x) Elements[x][6].Element = elBomb;
    for (int y = 0; y <= 2; ++y) Elements[9][y].Element = elTNT_Blue;
    std::copy(&Elements[0][0], &Elements[0][0] + kBoardCells, &board[0][0]);
}

void BM_CheckElementBoom_ThreeSpecialLines(benchmark::State& state) {
    Setup();
    E_Tile board[kBoardColumns][kBoardRows];
    SetUpCascade(board);
    HasSelected = true;
    for (auto _ : state) {
        std::copy(&board[0][0], &board[0][0] + kBoardCells, &Elements[0][0]);
        CheckElementBoom();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CheckElementBoom_ThreeSpecialLines);

void BM_BoardCopy(benchmark::State& state) {
    Setup();
    E_Tile board[kBoardColumns][kBoardRows];
    SetUpCascade(board);
    for (auto _ : state) {
        std::copy(&board[0][0], &board[0][0] + kBoardCells, &Elements[0][0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BoardCopy);

}  // namespace

BENCHMARK_MAIN();
