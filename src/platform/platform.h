// Linux services the game and the engine need from the desktop: the user's documents folder,
// the desktop size and display modes, the error box, the working folder and the mapping of the
// game's backslash paths onto the file system.
//
// Test runners may pretend a desktop, a list of display modes and a headless error box; the
// game itself never calls the Pretend functions.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// [SECTION] Documents and saves
// The user's documents folder: XDG_DOCUMENTS_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (default
// ~/.config/user-dirs.dirs), else $HOME/Documents. With create set, a missing folder is made.
// False when no folder can be determined (no HOME) or it cannot be created.
bool GetDocumentsFolder(std::string& out, bool create);

// [SECTION] Display
// The desktop's size in pixels (of the primary display). Starts SDL's video subsystem if needed.
void GetDesktopSize(int& width, int& height);
// Display mode number index of the primary display; false when there is no such mode, so
// modes are enumerated 0, 1, 2 ... until it fails.
bool GetDisplayMode(int index, int& width, int& height);
// Shows a modal error box; where no display can show it, the text goes to stderr.
void ShowErrorBox(const char* title, const char* text);

// Whether a graphics card can be reached: a DRM device node (/dev/dri) or NVIDIA's own that
// this process may open. Without one, OpenGL can only draw on the processor (Mesa's
// llvmpipe), and so can it where LIBGL_ALWAYS_SOFTWARE asks for that.
bool HasGraphicsCard();

void PretendDesktop(int width, int height);
void PretendDisplayModes(const std::vector<std::pair<int, int>>& modes);
void PretendHeadless(bool headless);  // error boxes go to stderr
bool IsHeadless();

// [SECTION] Files and folders
std::string GetWorkingFolder();
bool SetWorkingFolder(const std::string& folder);
// The folder holding the running executable.
std::string GetExecutableFolder();
bool FileExists(const std::string& path);
bool IsFolder(const std::string& path);
bool MakeFolder(const std::string& path);  // one level; true if it exists afterwards

// Joins folder and a path written the game's way ("\Data\GameModes\Mode_Arcade.bgm",
// "Images\Logos.pak", "Lng\English\Lng_Menu.lng"): backslashes become slashes and a leading
// one is dropped. Each component is matched exactly first and, if that fails, without regard
// to case among the entries of its folder. The result may name a file that does not exist.
std::string MapPath(const std::string& folder, const std::string& game_path);
// MapPath relative to the working folder.
std::string GamePath(const std::string& game_path);

// Writes data to path so that a crash or power loss at any moment leaves either the old or the
// new file whole: a temporary file beside it is written, flushed to disk and renamed over it.
bool WriteFileAtomically(const std::string& path, const std::string& data);
// Reads a whole file; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);

// [SECTION] The game folder (gamefolder.cpp)
// The environment variable that names the game folder outright (for tests and odd installs).
constexpr const char* kGameFolderVariable = "BRIMVELDER_DATA";
// A game folder holds Data/ and Images/ (names matched as MapPath matches them).
bool IsGameFolder(const std::string& folder);
// The folders where the game looks for its game folder, in order: the folder the variable
// names (when set and not empty), the working folder, then beside the executable the build's
// "game", an install's "../share/games/brimvelder" and "../share/brimvelder", and last the
// folder the install was configured for (when not empty).
std::vector<std::string> GameFolderCandidates(const char* variable, const std::string& working,
                                              const std::string& exe_folder, const std::string& installed);
// The first candidate that is a game folder; empty when none is.
std::string FindGameFolder(const std::vector<std::string>& candidates);

}  // namespace platform
