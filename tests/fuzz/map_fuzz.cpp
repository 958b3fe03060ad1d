// Board maps from arbitrary bytes, read as element and background maps and checked against the
// standard stream's reading of integers: the same values, in the same cells, stopping at the
// same place.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "game/board.h"
#include "game/gamemode.h"

namespace {

// The map codes an element map uses for the element codes that differ.
int Translated(int v) {
    switch (v) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 6;
    case 5: return 3;
    case 6: return 5;
    case 9: return 10;
    case 10: return 9;
    case 14: return 17;
    default: return v;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HGE* engine = hge = hgeCreate(HGE_VERSION);
    static const std::string base =
        (std::filesystem::temp_directory_path() / ("brv-map-fuzz-" + std::to_string(getpid()))).string();
    static const int cleanup = std::atexit([] { std::filesystem::remove(base + ".brv"); });
    (void)engine, (void)cleanup;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(base + ".brv", std::ios::binary) << text;

    // What the standard stream reads: at most 99 integers, up to the first failure.
    int expected[kBoardCells];
    int read = 0;
    std::istringstream in(text);
    for (int v; read < kBoardCells && in >> v; ++read) expected[read] = v;

    const int kUntouched = 0x5A5A5A5A;
    for (int k = 0; k < kBoardCells; ++k) Level[k] = Bck_Level[k] = kUntouched;
    LoadPreDefined(base.c_str());
    LoadBck(base.c_str());
    for (int k = 0; k < kBoardCells; ++k) {
        if (k < read && (Level[k] != Translated(expected[k]) || Bck_Level[k] != expected[k])) abort();
        if (k >= read && (Level[k] != kUntouched || Bck_Level[k] != kUntouched)) abort();
        if (Bck_TileElements[k / kBoardRows][k % kBoardRows] != Bck_Level[k]) abort();
    }
    return 0;
}
