// The game's entry point.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/startup.h"
#include "platform/platform.h"

#ifndef BRV_INSTALLED_GAME_DIR
#define BRV_INSTALLED_GAME_DIR ""
#endif

int main() {
    // The game runs in its game folder, wherever it was started from: the folder named by
    // BRIMVELDER_DATA, the working folder when it is one, or the folder of a build or an
    // install beside the executable.
    std::vector<std::string> candidates =
        platform::GameFolderCandidates(getenv(platform::kGameFolderVariable), platform::GetWorkingFolder(),
                                       platform::GetExecutableFolder(), BRV_INSTALLED_GAME_DIR);
    const char* named = getenv(platform::kGameFolderVariable);
    if (named && *named && !platform::IsGameFolder(named))
        fprintf(stderr, "brimvelder: %s=%s holds no Data and Images folders; looking elsewhere\n",
                platform::kGameFolderVariable, named);
    std::string folder = platform::FindGameFolder(candidates);
    if (folder.empty() || !platform::SetWorkingFolder(folder)) {
        std::string text = "The game's files were not found. Looked in:\n";
        for (const std::string& c : candidates) text += "  " + c + "\n";
        text += std::string("Set ") + platform::kGameFolderVariable + " to the folder that holds Data and Images.";
        platform::ShowErrorBox("Error", text.c_str());
        return 1;
    }
    return WinMain();
}
