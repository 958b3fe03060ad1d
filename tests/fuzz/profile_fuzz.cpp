// The profile list and a progress file from arbitrary bytes: loading never crashes, keeps the
// current slot and the puzzle number in range, leaves every file inside the save folder and,
// when a file cannot be read, keeps it aside byte for byte. An odd first byte makes the input
// the list, an even one the progress file of the listed player Anna.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "game/board.h"
#include "players/profilefiles.h"
#include "players/profiles.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Home() {
    static const fs::path dir = fs::temp_directory_path() / ("brv-profile-fuzz-" + std::to_string(getpid()));
    return dir;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        hge = hgeCreate(HGE_VERSION);
        setenv("HOME", Home().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (Home() / ".config").c_str(), 1);
        std::atexit([] { fs::remove_all(Home()); });
        return true;
    }();
    (void)ready;
    const fs::path saves = Home() / "Documents" / "Brv_Saves";
    fs::remove_all(saves);
    fs::create_directories(saves);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool is_list = size > 0 && (data[0] & 1);
    const fs::path target = saves / (is_list ? "ProfileList.ini" : "Anna.ini");
    std::ofstream(target, std::ios::binary) << text;
    if (!is_list)
        std::ofstream(saves / "ProfileList.ini", std::ios::binary)
            << "[BRIMVELDER PROFILES]\r\nCurrentPr = 0\r\nPr_0 = Anna\r\nHasPr_0 = 1\r\n";

    for (Profile& p : Profiles) p = Profile{};
    CurrentProfileID = 0;
    LoadProfileList();

    if (CurrentProfileID < 0 || CurrentProfileID > 4) abort();
    if (PuzzleCurrentLvl < 0 || PuzzleCurrentLvl > 49) abort();
    for (const Profile& p : Profiles) {
        const std::string f = ProgressFileName(p.ProfileName);
        if (f.empty() || f[0] == '.' || f.find('/') != std::string::npos || f.size() >= 255) abort();
    }
    for (const auto& e : fs::recursive_directory_iterator(Home() / "Documents"))
        if (e.is_regular_file() && e.path().parent_path() != saves) abort();
    const fs::path aside = target.string() + ".bad";
    if (fs::exists(aside) && Read(aside) != text) abort();
    SaveToProfile();
    SaveINI();
    return 0;
}
