// Game-mode files from arbitrary bytes, each started as a level: never a crash or a write off
// the board, and a randomly filled board holds only pieces a random fill may draw.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/frame.h"
#include "app/startup.h"
#include "audio/audio.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/setup.h"
#include "platform/platform.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A game folder with a few maps the fuzzed files may name, removed when the fuzzer exits.
std::string MakeGameFolder() {
    static const auto dir = std::filesystem::temp_directory_path() / ("brv-gamemode-fuzz-" + std::to_string(getpid()));
    std::atexit([] { std::filesystem::remove_all(dir); });
    std::string full;
    for (int k = 0; k < kBoardCells; ++k) full += std::to_string(k % 22) + " ";
    Write(dir / "Data/Maps/A.brv", full);
    Write(dir / "Data/Maps/Floor.brv", "1 0 1 0 2");
    Write(dir / "Data/Puzzles/0.brv", full);
    Write(dir / "Data/Puzzles/1.brv", "3 3 3 x");
    return dir.string();
}

bool IsFillCode(int c) { return (c >= 1 && c <= 13 && c != elBomb && c != elCore) || (c >= 17 && c <= 21); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string game = [] {
        hge = hgeCreate(HGE_VERSION);
        MusicOn = SoundOn = false;
        InitInGame();
        return MakeGameFolder();
    }();
    // The level runs in the game folder; the fuzzer keeps its own working folder for its corpus.
    const std::string previous = platform::GetWorkingFolder();
    platform::SetWorkingFolder(game);
    Write(platform::GamePath("\\Data\\GameModes\\Fuzz.bgm"), std::string(reinterpret_cast<const char*>(data), size));
    IsTimedMode = size & 1;
    IsStory = size & 2;
    PuzzleCurrentLvl = int(size % 53) - 1;  // -1 to 51, beyond the puzzles too
    IsTutorialActive = false;

    StartGameMode("\\Data\\GameModes\\Fuzz.bgm");
    platform::SetWorkingFolder(previous);

    if (currentState != gsInGame || !vMove.empty() || Timed != (GM_RemainingTime > 0)) abort();
    if (GM_TutorialIndex != "none" && !IsTutorialActive) abort();
    if (!GM_HasPredefined && GM_Objective != objPuzzle)
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y) {
                const int c = Elements[x][y].Element;
                if (!IsFillCode(c)) abort();
                if ((c == elStopWatch && !GM_HasStopWatch) || (c >= elTNT_Red && !GM_HasColorTNT)) abort();
            }
    return 0;
}
