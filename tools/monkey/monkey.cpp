// The replay runner's monkey: reads the screen after each frame and queues input.
#include "monkey.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

#include "app/frame.h"
#include "app/startup.h"
#include "assets/backdrops.h"
#include "engine/control.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/setup.h"
#include "players/profiles.h"
#include "players/trophies.h"
#include "story/scenery.h"
#include "ui/credits.h"
#include "ui/decision.h"
#include "ui/lngwnd.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"
#include "state.h"

// Parts of the profile window and the scenery screen that builds without them lack. Where the
// module is linked these are its own; where it is not they stay null and the monkey aims at
// where those parts sit on screen.
extern Btn NextBtn __attribute__((weak));
extern float WndPX __attribute__((weak));
extern float WndPY __attribute__((weak));
extern float WndTargetPY __attribute__((weak));
extern bool Typing __attribute__((weak));
extern bool AskedDeletion __attribute__((weak));

namespace monkey {

// [SECTION] State

namespace {

constexpr double kStuckS = 15 * 60;  // no change of screen for this long is a problem

struct Input {
    enum Kind { Move, Press, Release, KeyDown, KeyUp, Text, FocusLost, FocusGained };
    Input(Kind k, float px = 0, float py = 0, int code = HGEK_LBUTTON) : kind(k), x(px), y(py), key(code) {}
    Kind kind;
    float x, y;
    int key;
    std::string text;
};
using Group = std::vector<Input>;

struct Figures {
    double seconds = 0;
    int levels = 0, scenes = 0, windows = 0, screens = 0;
    int clicks = 0, swaps = 0, random_inputs = 0, typed_names = 0, deletions = 0, language_switches = 0;
    int fullscreen_toggles = 0, focus_changes = 0, quit_questions = 0, defeats = 0;
    long rss_noted_kb = -1;
    std::vector<std::string> problems;
};

struct Monkey {
    bool on = false, exit_seen = false;
    std::mt19937 rng;
    std::deque<Group> queue;
    Figures figures;
    double memory_at = 0;
    double think = 0.5, idle = 0, last_time = 0, end_at = 0;

    // what the last frame showed, for counting what changed
    int last_state = -1, last_page = -1;
    bool last_windows[6] = {};
    bool last_fading = false, last_defeat = false, last_clicked_next = false;
    double on_screen = 0;   // game seconds on the same screen and page
    double in_level = 0;    // game seconds in the level in play
    double level_stay = 0;  // how long the monkey means to stay in it
    bool wait_for_defeat = false;
};
Monkey g;

// [SECTION] Helpers

double Uniform() { return std::uniform_real_distribution<double>(0, 1)(g.rng); }
int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(g.rng); }
bool Chance(double p) { return Uniform() < p; }
int Button() { return Chance(0.3) ? HGEK_RBUTTON : HGEK_LBUTTON; }

int ScreenW() { return hge->System_GetState(HGE_SCREENWIDTH); }
int ScreenH() { return hge->System_GetState(HGE_SCREENHEIGHT); }

long ResidentKb() {
    FILE* f = fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    fclose(f);
    return kb;
}

// The mouse position that puts the pointer (mouse - (10, 3)) at (px, py).
Input MoveTo(float px, float py) { return {Input::Move, px + 10, py + 3}; }
Input MoveToButton(const Btn& b) { return MoveTo(b.x + b.Width / 2, b.y + b.Height / 2); }
Input MoveToCell(int x, int y) { return MoveTo(float(SlotX(x) - 9), float(SlotY(y) - 2)); }

void Click(Input at, int key) {
    g.queue.push_back({at, {Input::Press, 0, 0, key}});
    for (int hold = Pick(3); hold > 0; --hold) g.queue.push_back({});
    g.queue.push_back({{Input::Release, 0, 0, key}});
    ++g.figures.clicks;
}
void ClickButton(const Btn& b) { Click(MoveToButton(b), Button()); }
void Key(int key) {
    g.queue.push_back({{Input::KeyDown, 0, 0, key}});
    g.queue.push_back({{Input::KeyUp, 0, 0, key}});
}
void Type(const std::string& text) {
    Input i{Input::Text};
    i.text = text;
    g.queue.push_back({i});
    for (size_t k = 0; k < text.size(); ++k) g.queue.push_back({});  // one character a frame
}
void Wait(int frames) {
    for (; frames > 0; --frames) g.queue.push_back({});
}

void Run(const Group& group) {
    for (const Input& i : group) {
        switch (i.kind) {
        case Input::Move: engine::InjectMouseMove(i.x, i.y); break;
        case Input::Press: engine::InjectMouseButton(i.key, true); break;
        case Input::Release: engine::InjectMouseButton(i.key, false); break;
        case Input::KeyDown: engine::InjectKey(i.key, true); break;
        case Input::KeyUp: engine::InjectKey(i.key, false); break;
        case Input::Text: engine::InjectText(i.text); break;
        case Input::FocusLost: engine::InjectFocus(false); break;
        case Input::FocusGained: engine::InjectFocus(true); break;
        }
    }
}

void Problem(const std::string& what) {
    g.figures.problems.push_back(what);
    fprintf(stderr, "monkey: %.1f s: %s\n", g.figures.seconds, what.c_str());
}

// A point the main page's Exit button does not cover, or where it does not count.
bool ExitsAt(float px, float py) {
    return currentState == gsMenu && MState == msMain && !IsProfileActive && IsInside(Btns[0], px, py);
}

std::string RandomName() {
    static const char* kParts[] = {"An", "na", "Bo", "ri", "Ül", "ke", "Zé", "lo", "Mar", "ta", "ß", " ", "x"};
    std::string name;
    for (int n = 1 + Pick(4); n > 0; --n) name += kParts[Pick(int(sizeof kParts / sizeof *kParts))];
    return name;
}

// [SECTION] Random input

void RandomInput() {
    ++g.figures.random_inputs;
    const float w = float(ScreenW()), h = float(ScreenH());
    float px = float(Uniform() * w), py = float(Uniform() * h);
    if (ExitsAt(px, py)) py = Btns[0].y - 40;
    const double r = Uniform();
    if (r < 0.45) {
        Click(MoveTo(px, py), Button());
    } else if (r < 0.6) {
        // a drag to anywhere near
        const int key = Button();
        float qx = px + float(Pick(121) - 60), qy = py + float(Pick(121) - 60);
        if (ExitsAt(qx, qy)) qy = Btns[0].y - 40;
        g.queue.push_back({MoveTo(px, py), {Input::Press, 0, 0, key}});
        Wait(Pick(5));
        g.queue.push_back({MoveTo(qx, qy)});
        g.queue.push_back({{Input::Release, 0, 0, key}});
    } else if (r < 0.7) {
        g.queue.push_back({MoveTo(px, py)});
    } else if (r < 0.85) {
        static const int kKeys[] = {HGEK_ENTER, HGEK_ESCAPE, HGEK_BACKSPACE, HGEK_DELETE, HGEK_LEFT, HGEK_RIGHT,
                                    HGEK_UP,    HGEK_DOWN,   HGEK_SPACE,     HGEK_TAB,    HGEK_A,    HGEK_Z};
        Key(kKeys[Pick(int(sizeof kKeys / sizeof *kKeys))]);
    } else if (r < 0.95) {
        Type(RandomName());
    } else {
        ++g.figures.focus_changes;
        g.queue.push_back({{Input::FocusLost}});
        Wait(1 + Pick(90));
        g.queue.push_back({{Input::FocusGained}});
    }
}

// [SECTION] Screens

// The profile window: 512 x 512 in the middle of the screen, its buttons New, Delete, Select,
// Cancel in two rows at the bottom, its rows of players at the top.
void ProfileWindow() {
    const bool typing = &Typing && Typing;
    const bool asked = &AskedDeletion && AskedDeletion;
    if (asked) return;  // the decision window answers it
    const float x = &WndPX ? WndPX : float(ScreenW() / 2 - 256);
    const float y = &WndPY ? WndPY : float(ScreenH() / 2 - 256);
    if (&WndTargetPY && y > WndTargetPY + 0.5f) return;  // still sliding in
    if (typing) {
        const double r = Uniform();
        if (r < 0.6) {
            Type(RandomName());
            Key(HGEK_ENTER);
            ++g.figures.typed_names;
        } else if (r < 0.7) {
            Key(HGEK_ESCAPE);
        } else if (r < 0.85) {
            Key(Chance(0.5) ? HGEK_BACKSPACE : (Chance(0.5) ? HGEK_LEFT : HGEK_DELETE));
        } else {
            Type(RandomName());
        }
        return;
    }
    const double r = Uniform();
    const float bx[2] = {x + 48 + 100, x + 264 + 100};
    const float by[2] = {y + 352 + 27, y + 410 + 27};
    if (r < 0.3) {
        Click(MoveTo(bx[0], by[0]), Button());  // New
    } else if (r < 0.4) {
        Click(MoveTo(bx[1], by[0]), Button());  // Delete
        ++g.figures.deletions;
    } else if (r < 0.7) {
        Click(MoveTo(x + 64 + 190, y + 110 + 40 * Pick(5) + 18), Button());  // a row
    } else if (r < 0.9) {
        Click(MoveTo(bx[0], by[1]), Button());  // Select
    } else {
        Click(MoveTo(bx[1], by[1]), Button());  // Cancel
    }
}

void Menu() {
    if (IsActive) {
        // a question of the menu's windows (deleting a player): yes or no, once it rests
        if (WndPosY <= WndTargetPosY + 0.5f) ClickButton(DecideBtns[Pick(2)]);
        return;
    }
    if (IsProfileActive || MState == msProfile) return ProfileWindow();
    const double r = Uniform();
    switch (MState) {
    case msMain:
        if (r < 0.1 && &Typing) {
            // the player banner at the bottom of the screen, where the profile window is built in
            Click(MoveTo(float(ScreenW() / 2), float(ScreenH() - 32)), Button());
        } else {
            // New Game most often; Options, Trophies, Credits; never Exit
            const int weights[5] = {0, 1, 1, 3, 4};
            int pick = Pick(9);
            int i = 4;
            for (int k = 4; k >= 1; --k) {
                if (pick < weights[k]) {
                    i = k;
                    break;
                }
                pick -= weights[k];
            }
            ClickButton(Btns[i]);
        }
        break;
    case msNewGame:
        ClickButton(Btns[r < 0.3 ? 0 : 1 + Pick(4)]);
        break;
    case msOptions:
        if (r < 0.15) {
            ClickButton(Btns[4]);
            ++g.figures.fullscreen_toggles;
        } else if (r < 0.3) {
            ClickButton(Btns[3]);
        } else if (r < 0.45) {
            ClickButton(Btns[2]);
        } else if (r < 0.7) {
            ClickButton(Btns[1]);
        } else {
            ClickButton(Btns[0]);
        }
        break;
    case msLang:
        if (WasLngWndActive && std::fabs(WndLngWndY - WndTargetLngWndY) < 1) {
            const int row = Pick(2);
            Click(MoveTo(float(ScreenW() / 2), WndLngWndY + 110 + 40 * float(row) + 18), Button());
            ++g.figures.language_switches;
        }
        break;
    case msCredits:
    case msTrophies:
        if (r < 0.4) ClickButton(Btns[0]);
        else Click(MoveTo(float(ScreenW() / 2 - 200 + Pick(400)), float(ScreenH() / 2 - 200 + Pick(400))), Button());
        break;
    default: ClickButton(Btns[0]); break;
    }
}

// The story's scenes: Next, or a place in the scene (its hot spots are where the rooms are).
void Story() {
    if (&NextBtn && NextBtn.Width > 0 && Chance(0.7)) {
        ClickButton(NextBtn);
        return;
    }
    Click(MoveTo(float(Pick(ScreenW())), float(Pick(ScreenH() - 100))), Button());
}

int Code(int x, int y) { return Elements[x][y].Element; }
bool Lines(int e) { return e > 0 && e != elRock && e != elLock; }
int RunLength(int (&c)[kBoardColumns][kBoardRows], int x, int y, int dx, int dy) {
    const int e = c[x][y];
    if (!Lines(e)) return 0;
    int n = 1;
    for (int k = 1; IsOnBoard(x + k * dx, y + k * dy) && c[x + k * dx][y + k * dy] == e; ++k) ++n;
    for (int k = 1; IsOnBoard(x - k * dx, y - k * dy) && c[x - k * dx][y - k * dy] == e; ++k) ++n;
    return n >= 3 ? n : 0;
}

// A swap that makes a line, when there is one.
bool FindSwap(int& ax, int& ay, int& bx, int& by) {
    int c[kBoardColumns][kBoardRows];
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) c[x][y] = Code(x, y);
    std::vector<std::array<int, 4>> found;
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y)
            for (int d = 0; d < 2; ++d) {
                const int x2 = x + (d == 0), y2 = y + (d == 1);
                if (!IsOnBoard(x2, y2) || c[x][y] <= 0 || c[x2][y2] <= 0) continue;
                std::swap(c[x][y], c[x2][y2]);
                const bool line = RunLength(c, x, y, 1, 0) || RunLength(c, x, y, 0, 1) || RunLength(c, x2, y2, 1, 0) || RunLength(c, x2, y2, 0, 1);
                std::swap(c[x][y], c[x2][y2]);
                if (line) found.push_back({x, y, x2, y2});
            }
    if (found.empty()) return false;
    const auto& s = found[size_t(Pick(int(found.size())))];
    ax = s[0], ay = s[1], bx = s[2], by = s[3];
    return true;
}

void Level() {
    if (!FinishedFadeIn) return;
    if (IsTutorialActive) {
        if (WndTrY <= WndTrTargetY + 0.5f) ClickButton(CloseBtn);
        return;
    }
    if (DecisionActive || IsActive) {
        if (!IsActive || WndPosY > WndTargetPosY + 0.5f) return;
        // defeat: try again or leave; quit question: mostly stay, leave once the stay is over
        const bool leave = Defeat ? Chance(0.5) : (g.in_level > g.level_stay || Chance(0.3));
        ClickButton(DecideBtns[leave ? 0 : 1]);
        return;
    }
    if (Defeat || SetFadeOut) return;
    const bool clock_runs = Timed && IsTimedMode && GM_Objective != objPuzzle;
    if (g.wait_for_defeat && clock_runs && g.in_level < 600) {
        if (Chance(0.1)) Click(MoveToCell(Pick(kBoardColumns), Pick(kBoardRows)), Button());  // a stray press
        return;
    }
    if (g.in_level > g.level_stay) {
        ClickButton(GameBtns[kBtnMenu]);
        ++g.figures.quit_questions;
        return;
    }
    if (Moved || MovedLastFrame || CheckIfValid) {
        if (Chance(0.02)) Click(MoveToCell(Pick(kBoardColumns), Pick(kBoardRows)), Button());
        return;
    }
    const double r = Uniform();
    if (r < 0.03) {
        ClickButton(GameBtns[kBtnMenu]);
        ++g.figures.quit_questions;
        return;
    }
    if (r < 0.08 && GameBtns[kBtnUndo].Width > 0) {
        ClickButton(GameBtns[Chance(0.7) ? kBtnUndo : kBtnReset]);
        return;
    }
    int ax, ay, bx, by;
    if (!FindSwap(ax, ay, bx, by)) return;
    ++g.figures.swaps;
    if (Chance(0.5)) {
        const int key = Button();
        g.queue.push_back({MoveToCell(ax, ay), {Input::Press, 0, 0, key}});
        Wait(Pick(4));
        g.queue.push_back({MoveToCell(bx, by)});
        g.queue.push_back({{Input::Release, 0, 0, key}});
    } else {
        Click(MoveToCell(ax, ay), Button());
        Wait(Pick(8));
        Click(MoveToCell(bx, by), Button());
    }
}

// [SECTION] Counting

void Note(double dt) {
    const int state = currentState, page = currentState == gsMenu ? int(MState) : -1;
    if (state != g.last_state || page != g.last_page) {
        ++g.figures.screens;
        g.on_screen = 0;
        if (state == gsInGame && g.last_state != gsInGame) {
            ++g.figures.levels;
            g.in_level = 0;
            g.level_stay = 10 + 50 * Uniform();
            g.wait_for_defeat = Chance(0.2);  // in a timed level: let the clock run out
        }
        if (state == gsStory && g.last_state != gsStory) ++g.figures.scenes;
    }
    g.on_screen += dt;
    if (state == gsInGame) g.in_level += dt;
    // a chained level (the fade-out ended in the game) and a defeat's fresh start
    if (state == gsInGame && g.last_state == gsInGame && g.last_fading && !SetFadeOut) ++g.figures.levels;
    if (Defeat && !g.last_defeat) {
        ++g.figures.defeats;
        g.wait_for_defeat = false;
    }
    // a new scene: Next was clicked and the screen took it
    if (state == gsStory && g.last_clicked_next && !ClickedNxt) ++g.figures.scenes;

    const bool windows[6] = {IsCreditsActive, IsLngWndActive, IsTrophiesActive, IsProfileActive, IsActive,
                             IsTutorialActive};
    for (int i = 0; i < 6; ++i) {
        if (windows[i] && !g.last_windows[i]) ++g.figures.windows;
        g.last_windows[i] = windows[i];
    }
    g.last_state = state;
    g.last_page = page;
    g.last_fading = SetFadeOut;
    g.last_defeat = Defeat;
    g.last_clicked_next = ClickedNxt;

    if (g.on_screen > kStuckS) {
        char what[128];
        snprintf(what, sizeof what, "screen %d page %d unchanged for %.0f s", state, page, kStuckS);
        Problem(what);
        g.on_screen = 0;
    }
}

// [SECTION] Frame

void Probe() {
    if (!g.on || !hge) return;
    // game time: it stands while the game sleeps without the focus
    const double now = hge->Timer_GetTime(), dt = std::max(0.0, now - g.last_time);
    g.last_time = now;
    const double before = g.figures.seconds;
    g.figures.seconds += dt;
    if (g.memory_at > 0 && before < g.memory_at && g.figures.seconds >= g.memory_at) {
        g.figures.rss_noted_kb = ResidentKb();
        printf("monkey: %.1f s: resident %ld kB\n", g.figures.seconds, g.figures.rss_noted_kb);
        fflush(stdout);
    }
    Note(dt);
    if (g.end_at > 0 && g.figures.seconds >= g.end_at) {
        // The run's game time is over: the report, then the end, as the Exit button does.
        printf("monkey: %s\n", ReportJson().c_str());
        fflush(stdout);
        g.on = false;
        g.exit_seen = true;
        DoExit = true;
        return;
    }
    if (DoExit && !g.exit_seen) {
        g.exit_seen = true;  // the runner's own end sets it too, after the last step
        char what[160];
        snprintf(what, sizeof what, "the game was told to end (screen %d, page %d)", int(currentState), int(MState));
        Problem(what);
    }

    if (!g.queue.empty()) {
        Run(g.queue.front());
        g.queue.pop_front();
        return;
    }
    g.idle += dt;
    if (g.idle < g.think) return;
    g.idle = 0;
    g.think = 0.1 + 0.8 * Uniform();

    if (Chance(0.12)) return RandomInput();
    switch (currentState) {
    case gsSplash:
        if (Chance(0.3)) Chance(0.5) ? Key(HGEK_SPACE) : Click(MoveTo(300, 300), Button());
        break;
    case gsMenu: Menu(); break;
    case gsInGame: Level(); break;
    case gsStory: Story(); break;
    default: break;
    }
}

}  // namespace

// [SECTION] Interface

void Start(uint32_t Seed, double MemoryAtSeconds, double EndAtSeconds) {
    g = Monkey{};
    g.on = true;
    g.rng.seed(Seed);
    g.memory_at = MemoryAtSeconds;
    g.end_at = EndAtSeconds;
    g.last_time = hge ? hge->Timer_GetTime() : 0;
    replay::BeforeFrame = Probe;
}

std::string ReportJson() {
    const Figures& f = g.figures;
    char head[768];
    snprintf(head, sizeof head,
             "{\"seconds\":%.1f,\"levels\":%d,\"scenes\":%d,\"windows\":%d,\"screens\":%d,\"clicks\":%d,"
             "\"swaps\":%d,\"random_inputs\":%d,\"typed_names\":%d,\"deletions\":%d,\"language_switches\":%d,"
             "\"fullscreen_toggles\":%d,\"focus_changes\":%d,\"quit_questions\":%d,\"defeats\":%d,"
             "\"rss_noted_kb\":%ld,\"rss_now_kb\":%ld,\"problems\":[",
             f.seconds, f.levels, f.scenes, f.windows, f.screens, f.clicks, f.swaps, f.random_inputs, f.typed_names,
             f.deletions, f.language_switches, f.fullscreen_toggles, f.focus_changes, f.quit_questions, f.defeats,
             f.rss_noted_kb, ResidentKb());
    std::string out = head;
    for (size_t i = 0; i < f.problems.size(); ++i) {
        out += i ? "," : "";
        out += replay::JsonString(f.problems[i]);
    }
    return out + "]}";
}

}  // namespace monkey
