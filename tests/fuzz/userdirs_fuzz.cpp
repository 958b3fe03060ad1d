// The desktop's user-dirs.dirs from arbitrary bytes: the documents folder found is an absolute
// path that is not the home folder itself, or none, in which case ~/Documents is used.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path home = [] {
        fs::path h = fs::temp_directory_path() / ("brv-userdirs-fuzz-" + std::to_string(getpid()));
        fs::create_directories(h / ".config");
        fs::create_directories(h / "Documents");
        setenv("HOME", h.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("brv-userdirs-fuzz-" + std::to_string(getpid())), ec);
        });
        return h;
    }();
    std::ofstream(home / ".config" / "user-dirs.dirs", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::string docs;
    // Never create: a fuzzed value must not make folders anywhere.
    if (!platform::GetDocumentsFolder(docs, false)) return 0;
    if (docs.empty() || docs[0] != '/') abort();
    std::error_code ec;
    if (fs::equivalent(docs, home, ec)) abort();  // "$HOME/" and the like name no documents folder
    if (!fs::is_directory(docs)) abort();
    return 0;
}
