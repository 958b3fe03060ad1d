// The game's entry point.
#include "app/startup.h"
#include "platform/platform.h"

int main() {
    // The launcher starts the game in its game folder; started from elsewhere, the game
    // finds its data in the folder "game" beside the executable.
    if (!platform::IsFolder(platform::GamePath("Data"))) {
        std::string beside = platform::GetExecutableFolder() + "/game";
        if (platform::IsFolder(beside + "/Data") || platform::IsFolder(beside + "/Images"))
            platform::SetWorkingFolder(beside);
    }
    return WinMain();
}
