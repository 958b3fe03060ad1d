// brv-replay: runs the real game headless with a fixed frame time, a fixed seed and scripted
// input, for scenario tests and screenshots.
//
//   brv-replay [--data DIR] [--home DIR] [--desktop WxH] [--modes WxH,WxH,...]
//              [--seed N] [--dt SECONDS] [--out DIR] [--draw-all | --draw-every N] [--check-parts]
//              [--on-display] [--script FILE|-]
//
// --draw-all rasterises every frame, --draw-every N every N-th (the others are only recorded,
// and rasterised when a shot asks for one), so a long run under the sanitizers still draws
// every screen it passes.
//
// --on-display shows the window on the display (DISPLAY) rather than keeping it offscreen, and
// puts there every frame that is drawn, as fast as they come: a run can be watched, or timed
// with its presents.
//
// --check-parts (with --draw-all) draws every frame that the renderer draws only in parts a
// second time whole, compares the two, and at the end prints on stderr one line:
// "frames drawn in parts: N, whole: M, differing: K".
//
// Exit status: 0 when the script ran to its end and the game shut down; 2 for a bad command
// line, an unknown command or a malformed script line (with its number); 1 when a step failed
// at run time (a shot that could not be written).
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/frame.h"
#include "app/startup.h"
#include "engine/control.h"
#include "platform/platform.h"
#include "script.h"
#include "state.h"

namespace fs = std::filesystem;

#ifndef BRV_DEFAULT_DATA_DIR
#define BRV_DEFAULT_DATA_DIR "game"
#endif

// [SECTION] State

namespace {

std::vector<replay::Step> g_steps;
size_t g_next = 0;
long g_frames_left = 0;
std::string g_out = ".";
float g_dt = 1.0f / 60.0f;
int g_status = 0;
bool g_ending = false;

void Usage() {
    fprintf(stderr,
            "usage: brv-replay [--data DIR] [--home DIR] [--desktop WxH] [--modes WxH,WxH,...]\n"
            "                  [--seed N] [--dt SECONDS] [--out DIR] [--draw-all | --draw-every N] [--check-parts]\n"
            "                  [--on-display] [--script FILE|-]\n");
}

bool ParseSize(const std::string& s, int& w, int& h) {
    return sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

// Runs script steps until one asks for frames. False ends the loop.
bool RunSteps() {
    using replay::Step;
    if (replay::BeforeFrame) replay::BeforeFrame();
    while (g_frames_left == 0) {
        if (g_next >= g_steps.size()) {
            // The end of the script shuts the game down as the exit button would.
            if (!g_ending) {
                g_ending = true;
                DoExit = true;
                return true;
            }
            return false;
        }
        const Step& s = g_steps[g_next++];
        std::string error;
        switch (s.kind) {
        case Step::Frames: g_frames_left = s.n; break;
        case Step::WaitSeconds: g_frames_left = long(std::ceil(s.seconds / g_dt - 1e-4)); break;
        case Step::Move: engine::InjectMouseMove(s.x, s.y); break;
        case Step::Button: engine::InjectMouseButton(s.key, s.down); break;
        case Step::Key: engine::InjectKey(s.key, s.down); break;
        case Step::Text: engine::InjectText(s.text); break;
        case Step::Focus: engine::InjectFocus(s.down); break;
        case Step::Shot: {
            std::string path = (fs::path(g_out) / (s.text + ".png")).string();
            if (!engine::SaveFrame(path)) {
                fprintf(stderr, "brv-replay: line %d: can't write %s\n", s.line, path.c_str());
                g_status = 1;
            }
            break;
        }
        case Step::Dump:
            std::cout << replay::DumpJson() << std::endl;
            break;
        case Step::Call:
            if (!replay::CallEntry(s.text, s.args, error)) {
                fprintf(stderr, "brv-replay: line %d: %s\n", s.line, error.c_str());
                g_status = 1;
            }
            break;
        case Step::Set:
            if (!replay::SetGlobal(s.text, s.args[0], error)) {
                fprintf(stderr, "brv-replay: line %d: %s\n", s.line, error.c_str());
                g_status = 1;
            }
            break;
        case Step::Quit:
            g_next = g_steps.size();
            g_ending = true;
            DoExit = true;
            return true;
        }
    }
    --g_frames_left;
    return true;
}

// Names of `set` and `call` are checked before the run, like the commands themselves.
bool CheckNames(int& line, std::string& error) {
    for (const replay::Step& s : g_steps) {
        bool known = true;
        if (s.kind == replay::Step::Set) {
            known = false;
            for (const replay::Global& g : replay::Globals()) known = known || g.name == s.text;
            if (!known) error = "unknown global '" + s.text + "'";
        } else if (s.kind == replay::Step::Call) {
            known = false;
            for (const replay::Entry& e : replay::Entries()) known = known || e.name == s.text;
            if (!known) error = "unknown function '" + s.text + "'";
        }
        if (!known) {
            line = s.line;
            return false;
        }
    }
    return true;
}

}  // namespace

// [SECTION] Entry

int main(int argc, char** argv) {
    std::string data = BRV_DEFAULT_DATA_DIR, home, script_path = "-";
    int desk_w = 1280, desk_h = 1024;
    std::vector<std::pair<int, int>> modes = {{1280, 720}, {1024, 768}, {800, 600}};
    engine::HeadlessOptions options;
    bool check_parts = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--draw-all") {
            options.draw_all = true;
        } else if (a == "--draw-every" && value(v)) {
            char* end = nullptr;
            const long n = strtol(v.c_str(), &end, 10);
            if (!end || *end || n < 1 || n > 1000000) return Usage(), 2;
            options.draw_every = int(n);
        } else if (a == "--check-parts") {
            check_parts = true;
        } else if (a == "--on-display") {
            options.on_display = true;
        } else if (a == "--data" && value(v)) {
            data = v;
        } else if (a == "--home" && value(v)) {
            home = v;
        } else if (a == "--desktop" && value(v)) {
            if (!ParseSize(v, desk_w, desk_h)) return Usage(), 2;
        } else if (a == "--modes" && value(v)) {
            modes.clear();
            std::stringstream ss(v);
            std::string item;
            while (std::getline(ss, item, ',')) {
                int w, h;
                if (!ParseSize(item, w, h)) return Usage(), 2;
                modes.push_back({w, h});
            }
        } else if (a == "--seed" && value(v)) {
            options.seed = uint32_t(strtoul(v.c_str(), nullptr, 10));
        } else if (a == "--dt" && value(v)) {
            options.frame_seconds = strtof(v.c_str(), nullptr);
            if (!(options.frame_seconds > 0)) return Usage(), 2;
        } else if (a == "--out" && value(v)) {
            g_out = v;
        } else if (a == "--script" && value(v)) {
            script_path = v;
        } else {
            Usage();
            return 2;
        }
    }
    g_dt = options.frame_seconds;

    std::string source;
    if (script_path == "-") {
        std::stringstream ss;
        ss << std::cin.rdbuf();
        source = ss.str();
    } else if (!platform::ReadFile(script_path, source)) {
        fprintf(stderr, "brv-replay: can't read %s\n", script_path.c_str());
        return 2;
    }
    int line = 0;
    std::string error;
    if (!replay::ParseScript(source, g_steps, line, error) || !CheckNames(line, error)) {
        fprintf(stderr, "brv-replay: line %d: %s\n", line, error.c_str());
        return 2;
    }

    // Paths given relative to where the runner was started stay valid after the change of
    // working folder below.
    std::error_code ec;
    g_out = fs::absolute(g_out, ec).string();
    fs::create_directories(g_out, ec);

    bool temp_home = home.empty();
    if (temp_home) {
        char tmpl[] = "/tmp/brv-replay-home-XXXXXX";
        if (!mkdtemp(tmpl)) {
            perror("brv-replay: mkdtemp");
            return 1;
        }
        home = tmpl;
    }
    home = fs::absolute(home, ec).string();
    fs::create_directories(home, ec);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    if (!platform::SetWorkingFolder(data)) {
        fprintf(stderr, "brv-replay: no game folder at %s\n", data.c_str());
        return 2;
    }
    platform::PretendDesktop(desk_w, desk_h);
    platform::PretendDisplayModes(modes);
    platform::PretendHeadless(true);
    engine::SetHeadless(options);
    engine::SetFrameHook(RunSteps);

    engine::CheckPartialFrames(check_parts);

    WinMain();

    if (check_parts) {
        const engine::PartialFrames f = engine::PartialFrameCounts();
        fprintf(stderr, "frames drawn in parts: %ld, whole: %ld, differing: %ld\n", f.in_parts, f.whole, f.differed);
    }
    if (temp_home) fs::remove_all(home, ec);
    return g_status;
}
