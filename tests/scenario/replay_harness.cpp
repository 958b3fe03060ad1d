// The harness of the scenario tests.
#include "replay_harness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "pack_writer.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace harness {

// [SECTION] JSON

const Json& Json::operator[](const std::string& key) const {
    // A missing key reads as a shared null value (n 0, b false, s empty) instead of throwing, so
    // lookups can be chained: d["HotSpots"][0]["X"]. A misspelled name therefore passes a check
    // for 0 or false; Has tells the two apart.
    static const Json null;
    auto it = fields.find(key);
    return it == fields.end() ? null : it->second;
}

const Json& Json::operator[](size_t i) const {
    static const Json null;
    return i < items.size() ? items[i] : null;
}

namespace {

// Recursive descent over t, which is held by reference and must outlive the parser. The position i
// is the state its methods share: a method that succeeds leaves it just behind what it took.
struct Parser {
    const std::string& t;
    size_t i = 0;
    [[noreturn]] void Fail(const char* why) {
        throw std::runtime_error(std::string("JSON: ") + why + " at " + std::to_string(i));
    }
    void Ws() {
        while (i < t.size() && isspace((unsigned char)t[i])) ++i;
    }
    // Whitespace is skipped even when c isn't there, so a false result may still have moved i, but
    // not past a token.
    bool Eat(char c) {
        Ws();
        if (i < t.size() && t[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    std::string Str() {
        if (!Eat('"')) Fail("string expected");
        std::string s;
        while (i < t.size() && t[i] != '"') {
            char c = t[i++];
            if (c == '\\' && i < t.size()) {
                char e = t[i++];
                switch (e) {
                case 'n': s += '\n'; break;
                case 't': s += '\t'; break;
                case 'r': s += '\r'; break;
                case 'u': s += char(strtol(t.substr(i, 4).c_str(), nullptr, 16)); i += 4; break;
                default: s += e;
                }
            } else {
                s += c;
            }
        }
        if (!Eat('"')) Fail("unterminated string");
        return s;
    }
    Json Value() {
        Ws();
        Json v;
        if (i >= t.size()) Fail("value expected");
        char c = t[i];
        if (c == '{') {
            ++i;
            v.kind = Json::Object;
            if (Eat('}')) return v;
            // The empty object has returned above, so a member must follow here and after each
            // comma: {"a":1,} fails in Str. A key given twice keeps its later value.
            do {
                std::string k = Str();
                if (!Eat(':')) Fail("':' expected");
                v.fields[k] = Value();
            } while (Eat(','));
            if (!Eat('}')) Fail("'}' expected");
        } else if (c == '[') {
            ++i;
            v.kind = Json::Array;
            if (Eat(']')) return v;
            do v.items.push_back(Value());
            while (Eat(','));
            if (!Eat(']')) Fail("']' expected");
        } else if (c == '"') {
            v.kind = Json::String;
            v.s = Str();
        } else if (t.compare(i, 4, "true") == 0) {
            v.kind = Json::Bool;
            v.b = true;
            i += 4;
        } else if (t.compare(i, 5, "false") == 0) {
            v.kind = Json::Bool;
            i += 5;
        } else if (t.compare(i, 4, "null") == 0) {
            i += 4;
        } else {
            char* end = nullptr;
            // strtod stops at the first character that is no part of a number, and end then gives
            // the new position. For "12,3" that is the comma, so i moves on by 2.
            v.n = strtod(t.c_str() + i, &end);
            if (end == t.c_str() + i) Fail("number expected");
            v.kind = Json::Number;
            i = size_t(end - t.c_str());
        }
        return v;
    }
};

std::string Slurp(const fs::path& p) {
    std::string s;
    platform::ReadFile(p.string(), s);
    return s;
}

}  // namespace

Json ParseJson(const std::string& text) {
    Parser p{text};
    Json v = p.Value();
    p.Ws();
    // Value stops after one value; without this check "{} {}" would pass with its second half
    // dropped.
    if (p.i != text.size()) p.Fail("trailing text");
    return v;
}

// [SECTION] Runs

// Folders of the runs, removed when the test program ends unless BRV_KEEP_RUNS is set.
static std::vector<fs::path>& MadeFolders() {
    static std::vector<fs::path> folders;
    return folders;
}

static void RemoveFolders() {
    if (getenv("BRV_KEEP_RUNS")) return;
    // With ec the removal reports errors instead of throwing. This runs from atexit, where an
    // exception that escapes would terminate the program.
    std::error_code ec;
    for (const fs::path& p : MadeFolders()) fs::remove_all(p, ec);
}

fs::path TempDir(const std::string& tag) {
    // mkdtemp puts the unique name in place of the six X's, so it needs a writable buffer. A path
    // too long for 256 bytes is cut, loses X's at its end and ends in the throw below.
    char tmpl[256];
    snprintf(tmpl, sizeof tmpl, "%s/brv-%s-XXXXXX", fs::temp_directory_path().c_str(), tag.c_str());
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    // Asking empty() constructs the vector before the handler is registered. Exit work runs in
    // reverse order, so RemoveFolders still finds the vector alive.
    if (MadeFolders().empty()) atexit(RemoveFolders);
    MadeFolders().push_back(tmpl);
    return tmpl;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

Run Replay(const std::string& script, const Options& options) {
    Run run;
    run.home = options.home.empty() ? TempDir("home") : options.home;
    run.shots = TempDir("shots");
    fs::path script_file = run.shots / "script.txt";
    // The unnamed stream closes at the end of this statement, so the whole script is written out
    // before the runner starts.
    std::ofstream(script_file) << script;
    // The settings in env stand before the program, so the shell sets them for this one command.
    // The extra_args further down go in unquoted and are split at spaces.
    std::string cmd = options.env + " " BRV_BINARY_DIR "/brv-replay";
    if (!options.data.empty()) cmd += " --data '" + options.data.string() + "'";
    cmd += " --home '" + run.home.string() + "' --desktop " + options.desktop + " --modes " + options.modes +
           " --out '" + run.shots.string() + "' --script '" + script_file.string() + "'";
    for (const std::string& a : options.extra_args) cmd += " " + a;
    cmd += " > '" + (run.shots / "stdout.txt").string() + "' 2> '" + (run.shots / "stderr.txt").string() + "'";
    int rc = system(cmd.c_str());
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    for (const std::string& line : Lines(Slurp(run.shots / "stdout.txt"))) {
        // A line that starts with '{' is taken for a dump. One that isn't valid JSON makes
        // ParseJson throw, and Replay ends without a Run.
        if (!line.empty() && line[0] == '{') run.dumps.push_back(ParseJson(line));
        else run.out += line + "\n";
    }
    run.err = Slurp(run.shots / "stderr.txt");
    run.log = Slurp(run.home / "Documents" / "Brv_Saves" / "Brv.log");
    run.config = Slurp(run.home / "Documents" / "Brv_Saves" / "Config.ini");
    return run;
}

// [SECTION] Fixtures

fs::path FixtureGame(const std::string& tag, uint32_t picture_argb, uint32_t frame_argb, const std::string& password) {
    fs::path dir = TempDir(tag);
    fs::create_directories(dir / "Data");
    fs::create_directories(dir / "Images");
    if (picture_argb == 0) return dir;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, frame_argb);
    // 512 - 2 * 16 = 480, which leaves a frame 16 pixels wide on all sides.
    SDL_Rect inner{16, 16, 480, 480};
    SDL_FillRect(s, &inner, picture_argb);
    fs::path png = dir / "LoadingScrn.png";
    IMG_SavePNG(s, png.c_str());
    SDL_FreeSurface(s);
    std::string error;
    if (!packer::WritePack((dir / "Images" / "PreLoad.pak").string(), password, {{"LoadingScrn.png", png.string(), {}}},
                           error))
        throw std::runtime_error(error);
    fs::remove(png);
    std::ofstream(dir / "Images" / "Packs.ini") << "[PACKS]\nPreLoad.pak=" << password << "\n";
    return dir;
}

bool ReadPng(const fs::path& path, int& w, int& h, std::vector<uint32_t>& argb) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return false;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    w = c->w;
    h = c->h;
    argb.resize(size_t(w) * h);
    // Rows are copied one at a time because a surface's pitch may be larger than w * 4.
    for (int y = 0; y < h; ++y)
        memcpy(&argb[size_t(y) * w], (uint8_t*)c->pixels + size_t(y) * c->pitch, size_t(w) * 4);
    SDL_FreeSurface(c);
    return true;
}

}  // namespace harness
