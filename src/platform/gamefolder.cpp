// Where the game's own files are: the game runs with its game folder as the working folder, so
// every data path stays relative to it, whether it was started from a build, an install under
// any prefix, or a package unpacked into some folder.
#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace platform {

bool IsGameFolder(const std::string& folder) {
    return !folder.empty() && IsFolder(MapPath(folder, "Data")) && IsFolder(MapPath(folder, "Images"));
}

std::vector<std::string> GameFolderCandidates(const char* variable, const std::string& working,
                                              const std::string& exe_folder, const std::string& installed) {
    std::vector<std::string> out;
    if (variable && *variable) out.push_back(variable);
    out.push_back(working);
    fs::path exe(exe_folder);
    for (const char* beside : {"game", "../share/games/brimvelder", "../share/brimvelder"})
        out.push_back((exe / beside).lexically_normal().string());
    if (!installed.empty()) out.push_back(installed);
    return out;
}

std::string FindGameFolder(const std::vector<std::string>& candidates) {
    for (const std::string& c : candidates)
        if (IsGameFolder(c)) {
            std::error_code ec;
            fs::path full = fs::absolute(c, ec);
            return ec ? c : full.lexically_normal().string();
        }
    return "";
}

}  // namespace platform
