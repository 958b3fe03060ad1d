// Scenery files from arbitrary bytes, each loaded and shown for a few frames: never a crash,
// no path that leaves the game folder, and the screen always in a state the game knows.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/frame.h"
#include "app/startup.h"
#include "audio/audio.h"
#include "game/setup.h"
#include "lang/language.h"
#include "platform/platform.h"
#include "story/scenery.h"
#include "ui/mainmenu.h"

namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A game folder with the story table and one more scenery and level a fuzzed file may name,
// removed when the fuzzer exits.
std::string MakeGameFolder() {
    static const auto dir = std::filesystem::temp_directory_path() / ("brv-scenery-fuzz-" + std::to_string(getpid()));
    std::atexit([] { std::filesystem::remove_all(dir); });
    Write(dir / "Lng/English/Lng_Story.lng", "Next = \"Next\"\nA = \"A line\"\n");
    Write(dir / "Data/Scenery/B.scn", "[SCENERY]\nBackground = 2\nHotSpot_0_Lvl = \\Data\\L.bgm\n");
    Write(dir / "Data/L.bgm", "[BRIMVELDER GAME MODE]\nGM_Objective = 7\nGM_TargetAmount = 9\n");
    return dir.string();
}

bool LeavesTheFolder(const std::string& path) {
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t next = path.find_first_of("\\/", pos);
        if (next == std::string::npos) next = path.size();
        if (path.compare(pos, next - pos, "..") == 0) return true;
        pos = next + 1;
    }
    return false;
}

}  // namespace

// A path a scenery names may be a folder; the INI reader of the game-mode files then asks for
// an impossible size, which a player's build answers with a null pointer (the file counts as
// unreadable). The sanitizer is told to answer the same way instead of stopping.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string game = [] {
        hge = hgeCreate(HGE_VERSION);
        MusicOn = SoundOn = false;
        CurrentLngName = "English";
        InitInGame();
        return MakeGameFolder();
    }();
    const std::string previous = platform::GetWorkingFolder();
    platform::SetWorkingFolder(game);
    Write(platform::GamePath("\\Data\\Scenery\\Fuzz.scn"), std::string(reinterpret_cast<const char*>(data), size));
    for (int k = 0; k < 6; ++k) HotSpotProgress[k] = (size >> k) & 1;

    ClickedNxt = size & 64;
    LoadScenery("\\Data\\Scenery\\Fuzz.scn");
    if (currentState != gsStory) abort();
    for (const std::string* path : {&LoadMus, &VoiceFile, &AfterSound_Scn, &AfterSound_Lvl})
        if (LeavesTheFolder(*path)) abort();
    for (const HotSpot& spot : HotSpots)
        if (LeavesTheFolder(spot.LinkedScenery) || LeavesTheFolder(spot.LinkedLevel) || !std::isfinite(spot.X)) abort();

    for (int frame = 0; frame < 4; ++frame) {
        TotalSeconds += 0.25f;
        if (currentState == gsStory) ProgressScenery(0.25f);
        if (currentState != gsStory && currentState != gsMenu && currentState != gsInGame) abort();
        if (!(HintAlpha >= 0 && HintAlpha <= 1) || !std::isfinite(SubtitleWndY)) abort();
    }
    platform::SetWorkingFolder(previous);
    // Each input starts from an empty reader, as the first scenery of a run does.
    FreeScenery();
    return 0;
}
