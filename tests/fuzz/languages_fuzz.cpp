// The language list from arbitrary bytes, in a game folder that has the folders of the two
// languages we ship: the names kept are always single folder names below "Lng\", and the
// language in use is one that has its folder. The first byte picks the language asked for.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lang/language.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

bool Usable(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find_first_not_of(' ') != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("brv-languages-fuzz-" + std::to_string(getpid()));
        fs::create_directories(f / "Lng" / "English");
        fs::create_directories(f / "Lng" / "Deutsch");
        platform::SetWorkingFolder(f.string());
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("brv-languages-fuzz-" + std::to_string(getpid())), ec);
        });
        return f;
    }();
    if (size == 0) return 0;
    const int id = int(data[0] % 4) - 1;  // -1, 0, 1, 2
    std::ofstream(folder / "Lng" / "Languages.ini", std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));

    CurrentLngName.clear();
    LoadLanguage(id);
    // Names too long for the file system are no folders; they must not throw here either.
    auto is_folder = [](const fs::path& p) {
        std::error_code ec;
        return fs::is_directory(p, ec);
    };
    if (!Usable(Lng1) || !Usable(Lng2)) abort();
    if (!Usable(CurrentLngName) || !is_folder(folder / "Lng" / CurrentLngName)) abort();
    if (id == 0 && is_folder(folder / "Lng" / Lng1) && CurrentLngName != Lng1) abort();
    if (id == 1 && is_folder(folder / "Lng" / Lng2) && CurrentLngName != Lng2) abort();
    return 0;
}
