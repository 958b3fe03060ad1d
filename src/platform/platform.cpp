// Linux services over the C library, std::filesystem and SDL.
#include "platform/platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

// [SECTION] State

static bool s_PretendDesktop = false;
// Meaningful only while s_PretendDesktop is set; PretendDesktop fills all three together, so the
// zeros here never reach a caller.
static int s_DesktopW = 0, s_DesktopH = 0;
static bool s_PretendModes = false;
// Read only under s_PretendModes. The separate flag lets an empty list stand for a display without
// modes instead of falling through to SDL.
static std::vector<std::pair<int, int>> s_Modes;
static bool s_Headless = false;

// [SECTION] Helpers

static bool EnsureVideo() {
    // SDL counts each SDL_InitSubSystem call, so asking first keeps repeated queries from raising
    // that count.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

static std::string HomeFolder() {
    // Unset and empty HOME both give an empty string, which the callers take as "no home folder".
    const char* home = getenv("HOME");
    return home && *home ? std::string(home) : std::string();
}

// Two absolute folder names that name the same place once "." and ".." and trailing slashes
// are taken out.
static bool SameFolderName(const std::string& a, const std::string& b) {
    auto tidy = [](const std::string& s) {
        // Works on the text alone: no disk access, and symbolic links are not followed.
        // "/home/a/./" becomes "/home/a/" and then "/home/a"; the size test below keeps the root
        // "/" from being trimmed to nothing.
        std::string t = fs::path(s).lexically_normal().string();
        while (t.size() > 1 && t.back() == '/') t.pop_back();
        return t;
    };
    return tidy(a) == tidy(b);
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: a shell assignment whose value is
// quoted and may begin with $HOME.
static std::string ReadXdgDocuments(const std::string& home) {
    std::string config;
    const char* xdg = getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) config = xdg;
    else if (!home.empty()) config = home + "/.config";
    else return {};
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    // The first XDG_DOCUMENTS_DIR line decides: from there every path returns. A file that can't
    // be opened fails at the first getline, and the result is empty.
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Only a leading $HOME is expanded; 5 is its length. With home "/home/a", "$HOME/Docs"
        // gives "/home/a/Docs". Any other relative value is refused below.
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return {};
            value = home + value.substr(5);
        }
        // A documents folder equal to home means "not set" for the desktop's user dirs, and
        // xdg-user-dirs writes it as "$HOME/". A NUL byte would cut the path short.
        if (value.empty() || value[0] != '/' || value.find('\0') != std::string::npos) return {};
        if (SameFolderName(value, home)) return {};
        return value;
    }
    return {};
}

// [SECTION] Documents and saves

bool GetDocumentsFolder(std::string& out, bool create) {
    const std::string home = HomeFolder();
    std::string docs = ReadXdgDocuments(home);
    if (docs.empty()) {
        if (home.empty()) return false;
        docs = home + "/Documents";
    }
    std::error_code ec;
    if (!fs::is_directory(docs, ec)) {
        if (!create) return false;
        fs::create_directories(docs, ec);
        // The folder's presence decides, not what create_directories reported. out is written only
        // after this test, so a failed call leaves the caller's string alone.
        if (!fs::is_directory(docs, ec)) return false;
    }
    out = docs;
    return true;
}

// [SECTION] Display

void GetDesktopSize(int& width, int& height) {
    if (s_PretendDesktop) {
        width = s_DesktopW;
        height = s_DesktopH;
        return;
    }
    SDL_DisplayMode mode;
    if (EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        width = mode.w;
        height = mode.h;
        return;
    }
    width = 1024;  // nothing to ask: a size every rule of the game accepts
    height = 768;
}

bool GetDisplayMode(int index, int& width, int& height) {
    if (index < 0) return false;
    // The pretended list answers alone, without starting SDL; an index past its end is the false
    // that stops an enumeration.
    if (s_PretendModes) {
        if (index >= int(s_Modes.size())) return false;
        width = s_Modes[index].first;
        height = s_Modes[index].second;
        return true;
    }
    if (!EnsureVideo()) return false;
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, index, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

void ShowErrorBox(const char* title, const char* text) {
    // The order matters: when headless, SDL is never called, and a box that SDL fails to show
    // falls through to stderr, so the text isn't lost.
    if (!s_Headless && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) == 0) return;
    fprintf(stderr, "%s: %s\n", title, text);
}

void PretendDesktop(int width, int height) {
    s_PretendDesktop = true;
    s_DesktopW = width;
    s_DesktopH = height;
}

void PretendDisplayModes(const std::vector<std::pair<int, int>>& modes) {
    s_PretendModes = true;
    s_Modes = modes;
}

void PretendHeadless(bool headless) { s_Headless = headless; }
bool IsHeadless() { return s_Headless; }

bool HasGraphicsCard() {
    // Unset, empty and "0" don't count as a request for software drawing; "1", for example, ends
    // the search before any device is looked at.
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::strcmp(soft, "0") != 0)
        return false;
    struct Nodes {
        const char* folder;
        std::initializer_list<const char*> prefixes;
    };
    static const Nodes kNodes[] = {{"/dev/dri", {"renderD", "card"}}, {"/dev", {"nvidia"}}};
    for (const Nodes& n : kNodes) {
        std::error_code ec;
        // A folder that is missing or can't be listed sets ec, which skips the loop and moves on
        // to the next entry of kNodes. The error_code forms keep such a folder from throwing.
        for (std::filesystem::directory_iterator it(n.folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            for (const char* prefix : n.prefixes)
                if (name.rfind(prefix, 0) == 0 && access(it->path().c_str(), R_OK | W_OK) == 0) return true;
        }
    }
    return false;
}

// [SECTION] Files and folders

std::string GetWorkingFolder() {
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    return ec ? std::string(".") : p.string();
}

bool SetWorkingFolder(const std::string& folder) {
    std::error_code ec;
    fs::current_path(folder, ec);
    return !ec;
}

std::string GetExecutableFolder() {
    std::error_code ec;
    // The kernel's link to the running program, so the answer doesn't depend on the working folder
    // or on how the program was called.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return GetWorkingFolder();
    return exe.parent_path().string();
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool MakeFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directory(path, ec);
    return fs::is_directory(path, ec);
}

static bool EqualNoCase(const std::string& a, const std::string& b) {
    // The sizes must agree first: strncasecmp stops after a.size() bytes, so "Data" would
    // otherwise match "Database".
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// Walks the path one component at a time, with result always holding the part resolved so far. If
// the disk has "DATA/x.ini", "\Data\X.INI" first finds "DATA" by listing the folder, then "x.ini"
// by listing "DATA".
std::string MapPath(const std::string& folder, const std::string& game_path) {
    fs::path result = folder.empty() ? fs::path(".") : fs::path(folder);
    std::string rel = game_path;
    for (char& c : rel)
        if (c == '\\') c = '/';
    size_t pos = 0;
    bool matched = true;  // once a component is missing, the rest is appended as given
    // The last component leaves pos at size + 1, which ends the loop. A trailing slash leaves pos
    // at size, giving one empty part that is skipped.
    while (pos <= rel.size()) {
        size_t next = rel.find('/', pos);
        if (next == std::string::npos) next = rel.size();
        std::string part = rel.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty() || part == ".") continue;
        // part is never empty and holds no slash here, so it always extends result; joining an
        // absolute path would replace the folder instead.
        fs::path exact = result / part;
        std::error_code ec;
        if (!matched || part == ".." || fs::exists(exact, ec)) {
            result = exact;
            continue;
        }
        bool found = false;
        // Directory order is unspecified, so when two entries differ only in case and neither
        // matches exactly, whichever is listed first is taken.
        for (fs::directory_iterator it(result, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (EqualNoCase(name, part)) {
                result /= name;
                found = true;
                break;
            }
        }
        if (!found) {
            result = exact;
            matched = false;
        }
    }
    return result.string();
}

// The working folder is asked for on each call, so results follow a later SetWorkingFolder.
std::string GamePath(const std::string& game_path) { return MapPath(GetWorkingFolder(), game_path); }

bool WriteFileAtomically(const std::string& path, const std::string& data) {
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Kept in the target's own folder because a rename can't cross file systems. "Save/Config.ini"
    // is written through "Save/.Config.ini.tmp"; a leftover of that name is truncated and reused.
    std::string tmp = (dir / ("." + target.filename().string() + ".tmp")).string();
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < data.size()) {
        // write may take fewer bytes than offered, so done marks where the next call resumes; a
        // call interrupted by a signal is simply repeated.
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            close(fd);
            unlink(tmp.c_str());
            return false;
        }
        done += size_t(n);
    }
    // The data must be on disk before the rename; otherwise a power loss could leave the new name
    // pointing at incomplete contents.
    if (fsync(fd) != 0 || close(fd) != 0) {
        unlink(tmp.c_str());
        return false;
    }
    if (rename(tmp.c_str(), path.c_str()) != 0) {
        unlink(tmp.c_str());
        return false;
    }
    // The rename itself reaches the disk only with its folder.
    int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so trouble with this step doesn't turn the result into a
    // failure.
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // For an empty file this sets the fail bit on ss, not on in, so the function still succeeds
    // with an empty out.
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

}  // namespace platform
