// packer: puts the generated art and the hand-written presets into the game's ten resource
// packs, each encrypted with a password made anew by every run, and writes the passwords to
// the installation's pack settings beside the packs.
//
//   packer --out GAME/Images --root DIR [--root DIR ...]
//
// Every file below a root goes into the pack its name belongs to (table below); a file no
// pack claims is an error, so nothing is silently left out of the game; only the desktop's
// icons are left to the install rules.
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "pack_writer.h"

namespace fs = std::filesystem;

namespace {

struct PackRule {
    const char* file;
    int password_length;
    const char* prefixes[4];  // names (lower case) that start with one of these go here
};

const PackRule kPacks[] = {
    {"PreLoad.pak", 8, {"loadingscrn.png"}},
    {"Logos.pak", 8, {"splash_1024x768.png", "ovilogo.png", "gamelogo.png"}},
    {"Interface.pak", 9, {"gui/"}},
    {"Fonts.pak", 11, {"fonts/"}},
    {"Tutorials.pak", 16, {"tutorials/"}},
    {"Trophies.pak", 29, {"trophies/"}},
    {"Particles.pak", 24, {"particles/"}},
    {"Elements.pak", 11, {"elements.png"}},
    {"Backdrops.pak", 23, {"backdrops/"}},
    {"Characters.pak", 29, {"characters/"}},
};

std::string Lower(std::string s) {
    for (char& c : s) c = char(tolower((unsigned char)c));
    return s;
}

// Art that the game does not load from a pack: the desktop's icons, which the install rules put
// into the icon theme.
const char* const kNotPacked[] = {"icons/"};

bool NotPacked(const std::string& name) {
    std::string n = Lower(name);
    for (const char* p : kNotPacked)
        if (n.rfind(p, 0) == 0) return true;
    return false;
}

int PackOf(const std::string& name) {
    std::string n = Lower(name);
    for (int i = 0; i < int(std::size(kPacks)); ++i)
        for (const char* p : kPacks[i].prefixes)
            if (p && n.rfind(p, 0) == 0) return i;
    return -1;
}

// Printable, and safe in the settings file: letters and digits only.
std::string MakePassword(int length, std::random_device& rd) {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> pick(0, int(sizeof kChars) - 2);
    std::string pw;
    for (int i = 0; i < length; ++i) pw += kChars[pick(rd)];
    return pw;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::vector<std::string> roots;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--out") out = argv[i + 1];
        else if (a == "--root") roots.push_back(argv[i + 1]);
        else {
            fprintf(stderr, "packer: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (out.empty() || roots.empty() || argc % 2 == 0) {
        fprintf(stderr, "usage: packer --out DIR --root DIR [--root DIR ...]\n");
        return 2;
    }
    std::vector<std::vector<packer::PackEntry>> contents(std::size(kPacks));
    for (const std::string& root : roots) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;  // a generator that has not run yet adds nothing
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            std::string name = fs::relative(it->path(), root).generic_string();
            if (name.ends_with(".stamp") || name.rfind(".", 0) == 0 || NotPacked(name)) continue;
            int pack = PackOf(name);
            if (pack < 0) {
                fprintf(stderr, "packer: no pack takes %s (from %s)\n", name.c_str(), root.c_str());
                return 1;
            }
            contents[pack].push_back({name, it->path().string(), {}});
        }
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    std::random_device rd;
    std::string settings = "; Passwords of the resource packs, made by the data build. Read only by the pack loader.\n[PACKS]\n";
    for (size_t i = 0; i < std::size(kPacks); ++i) {
        std::string password = MakePassword(kPacks[i].password_length, rd);
        std::string path = (fs::path(out) / kPacks[i].file).string();
        std::string error;
        printf("[%zu/%zu] Images/%s (%zu files)\n", i + 1, std::size(kPacks), kPacks[i].file, contents[i].size());
        fflush(stdout);
        if (!packer::WritePack(path, password, contents[i], error)) {
            fprintf(stderr, "packer: %s\n", error.c_str());
            return 1;
        }
        settings += std::string(kPacks[i].file) + "=" + password + "\n";
    }
    if (!platform::WriteFileAtomically((fs::path(out) / "Packs.ini").string(), settings)) {
        fprintf(stderr, "packer: can't write %s/Packs.ini\n", out.c_str());
        return 1;
    }
    return 0;
}
