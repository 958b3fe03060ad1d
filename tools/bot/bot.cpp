// The replay runner's player: reads the board after each frame and queues mouse input.
#include "bot.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <random>

#include "app/frame.h"
#include "app/startup.h"
#include "assets/backdrops.h"
#include "engine/control.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/setup.h"
#include "ui/decision.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

namespace bot {

// [SECTION] State

namespace {

constexpr double kSettleLimitS = 30;    // a board that moves this long without a rest is stuck
constexpr double kQuestionLimitS = 10;  // "GameOver_Time" fades in about 3.3 seconds
constexpr double kHiddenQuestionLimitS = 2;
constexpr double kFadeOutLimitS = 3;   // the fade-out takes two thirds of a second
constexpr double kTimeOutLimitS = 15;  // a cascade may still run when the clock ends
constexpr double kFadeInLimitS = 5;    // a backdrop fades in within a second
constexpr double kCloseLimitS = 3;
constexpr double kGiveUpS = 120;     // a level without a clock that the bot cannot finish
constexpr int kResetsPerBoard = 60;  // tries at a board that is to be emptied

// Mouse input for one frame: moves and button changes, seen by the next frame.
struct Input {
    enum Kind { Move, Press, Release } kind;
    float x = 0, y = 0;
    int key = HGEK_LBUTTON;
};
using Group = std::vector<Input>;

struct Cell {
    int x, y;
};

struct Figures {
    int levels = 0, won = 0, lost = 0, left = 0, arcade_levels = 0, puzzles = 0;
    int swaps = 0, refused = 0, undos = 0, resets = 0, restarts = 0, ignored_presses = 0, hints = 0;
    double seconds = 0;
    std::vector<std::string> problems;
};

struct Bot {
    bool on = false;
    std::mt19937 rng;
    std::vector<std::string> levels;
    size_t next = 0;
    std::deque<Group> queue;
    Figures figures;

    // the level in play
    std::string level;
    double level_time = 0, rest_time = 0, think = 0.3;
    double moving = 0, defeat_wait = 0, hidden_question = 0, fading = 0, timed_out = 0, fading_in = 0;
    double page_open = 0, question_open = 0;
    bool had_problem = false, waiting_for_hint = false, quitting = false;
    int arcade_idle_level = 3, puzzle_resets = 0;

    // the previous frame, for the events
    bool was_fading = false, was_defeated = false;
    int last_arcade_level = 1, last_puzzle = 0;
};
Bot g;

// [SECTION] Helpers

double Uniform() { return std::uniform_real_distribution<double>(0, 1)(g.rng); }
int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(g.rng); }
bool Chance(double p) { return Uniform() < p; }

int Button() { return Chance(0.3) ? HGEK_RBUTTON : HGEK_LBUTTON; }

// The mouse position that puts the pointer (mouse - (10, 3)) at (px, py).
Input MoveTo(float px, float py) { return {Input::Move, px + 10, py + 3}; }
// The pointer in the middle of a cell's hover box.
Input MoveToCell(Cell c) { return MoveTo(float(SlotX(c.x) - 9), float(SlotY(c.y) - 2)); }
Input MoveToButton(const Btn& b) { return MoveTo(b.x + b.Width / 2, b.y + b.Height / 2); }

void Click(Input at, int key) {
    g.queue.push_back({at, {Input::Press, 0, 0, key}});
    g.queue.push_back({{Input::Release, 0, 0, key}});
}

void Run(const Group& group) {
    for (const Input& i : group) {
        if (i.kind == Input::Move)
            engine::InjectMouseMove(i.x, i.y);
        else
            engine::InjectMouseButton(i.key, i.kind == Input::Press);
    }
}

void Say(const char* what) {
    printf("bot: %.1f s: %s \"%s\" after %.1f s\n", g.figures.seconds, what, g.level.c_str(), g.level_time);
    fflush(stdout);
}

// The level is timed, its clock runs and its objective has a time-out.
bool ClockEndsLevel() {
    const bool has_time_out =
        GM_Objective >= objArcade && GM_Objective <= objSeventhToBottom && GM_Objective != objPuzzle;
    return Timed && IsTimedMode && has_time_out;
}

bool HasResetAndUndo() {
    switch (GM_Objective) {
    case objClearRocks:
    case objClearSeventh:
    case objClearCores:
    case objClearBoard:
    case objOpenAllLocks:
    case objPuzzle: return true;
    default: return false;
    }
}

// [SECTION] Looking at swaps

using Codes = std::array<std::array<int, kBoardRows>, kBoardColumns>;

Codes BoardCodes() {
    Codes c;
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) c[x][y] = Elements[x][y].Element;
    return c;
}

bool Lines(int e) { return e > 0 && e != elRock && e != elLock; }

// The length of the longest run of equal pieces through (x, y) along (dx, dy), 0 below three.
int RunLength(const Codes& c, int x, int y, int dx, int dy) {
    const int e = c[x][y];
    if (!Lines(e)) return 0;
    int n = 1;
    for (int k = 1; IsOnBoard(x + k * dx, y + k * dy) && c[x + k * dx][y + k * dy] == e; ++k) ++n;
    for (int k = 1; IsOnBoard(x - k * dx, y - k * dy) && c[x - k * dx][y - k * dy] == e; ++k) ++n;
    return n >= 3 ? n : 0;
}

int LineCells(const Codes& c, Cell p) { return RunLength(c, p.x, p.y, 1, 0) + RunLength(c, p.x, p.y, 0, 1); }

// What the objective would gain from a line through p on the swapped board.
double Worth(const Codes& c, Cell p) {
    const int line = LineCells(c, p);
    if (!line) return 0;
    const int e = c[p.x][p.y];
    double worth = line;
    if (e == elBomb || e == elFuse || e >= elTNT_Red) worth += 3;
    if ((GM_Objective == objOpenAllLocks && e == elKey) || (GM_Objective == objClearCores && e == elCore) ||
        ((GM_Objective == objClearSeventh || GM_Objective == objCollectSeventh) && e == elSeventh))
        worth += 6;
    if ((GM_Objective == objClearRocks || GM_Objective == objOpenAllLocks) && (e == elBomb || e == elFuse)) worth += 4;
    if (GM_Objective == objClearBackground && Bck_TileElements[p.x][p.y] > 0) worth += 3;
    if (GM_Objective == objSeventhToBottom) {
        for (int y = 0; y < p.y; ++y)
            if (c[p.x][y] == elSeventh) worth += 5;  // the seventh above falls
    }
    return worth;
}

struct Swap {
    Cell a, b;
    double worth;  // 0: makes no line
};

std::vector<Swap> Swaps() {
    std::vector<Swap> out;
    Codes c = BoardCodes();
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y)
            for (Cell d : {Cell{1, 0}, Cell{0, 1}}) {
                Cell a{x, y}, b{x + d.x, y + d.y};
                if (!IsOnBoard(b.x, b.y) || c[a.x][a.y] <= 0 || c[b.x][b.y] <= 0) continue;
                std::swap(c[a.x][a.y], c[b.x][b.y]);
                double worth = Worth(c, a) + Worth(c, b);
                if (GM_Objective == objSeventhToBottom && worth > 0 && d.y == 1 && c[b.x][b.y] == elSeventh) worth += 8;
                std::swap(c[a.x][a.y], c[b.x][b.y]);
                out.push_back({a, b, worth});
            }
    return out;
}

// The hint's piece and a neighbour it can move to, if the swap makes a line.
bool HintSwap(Swap& s) {
    if (!IsOnBoard(HintX, HintY)) return false;
    Codes c = BoardCodes();
    const Cell a{HintX, HintY};
    for (Cell d : {Cell{-1, 0}, Cell{1, 0}, Cell{0, -1}, Cell{0, 1}}) {
        const Cell b{a.x + d.x, a.y + d.y};
        if (!IsOnBoard(b.x, b.y) || c[b.x][b.y] <= 0) continue;
        std::swap(c[a.x][a.y], c[b.x][b.y]);
        const bool line = LineCells(c, b) > 0;
        std::swap(c[a.x][a.y], c[b.x][b.y]);
        if (line) {
            s = {a, b, 1};
            return true;
        }
    }
    return false;
}

// [SECTION] Actions

// A swap by dragging, by two presses, or by one press in the strip where two boxes overlap.
void QueueSwap(const Swap& s) {
    const int key = Button();
    const double style = Uniform();
    if (style < 0.1 && s.a.y == s.b.y) {
        // The left cell is selected and swapped with the right one in the same scan.
        const Cell left = s.a.x < s.b.x ? s.a : s.b;
        const int h = TileSpacing / 2 + 2;
        const float strip_left = float(SlotX(left.x) + TileSpacing - h - 9), strip_right = float(SlotX(left.x) + h - 9);
        Click(MoveTo((strip_left + strip_right) / 2, float(SlotY(left.y) - 2)), key);
    } else if (style < 0.55) {
        g.queue.push_back({MoveToCell(s.a), {Input::Press, 0, 0, key}});
        for (int hold = Pick(4); hold > 0; --hold) g.queue.push_back({});
        g.queue.push_back({MoveToCell(s.b)});
        g.queue.push_back({{Input::Release, 0, 0, key}});
    } else {
        Click(MoveToCell(s.a), key);
        for (int pause = Pick(10); pause > 0; --pause) g.queue.push_back({});
        Click(MoveToCell(s.b), Button());
    }
    ++g.figures.swaps;
}

void PressButton(int index) { Click(MoveToButton(GameBtns[index]), Button()); }

// Leaves the level through the quit question.
void GiveUp() {
    g.quitting = true;
    PressButton(kBtnMenu);
}

void BeginLevel(const std::string& name) {
    g.level = name;
    ++g.figures.levels;
    g.level_time = g.rest_time = 0;
    g.moving = g.defeat_wait = g.hidden_question = g.fading = g.timed_out = g.fading_in = 0;
    g.page_open = g.question_open = 0;
    g.had_problem = g.waiting_for_hint = g.quitting = false;
    g.arcade_idle_level = 2 + Pick(3);
    g.puzzle_resets = 0;
    g.think = 0.3;
}

void StartNextLevel() {
    if (g.levels.empty()) return;
    const std::string name = g.levels[g.next++ % g.levels.size()];
    IsStory = false;
    IsTimedMode = Chance(0.75);
    g.queue.clear();
    StartGameMode(name.c_str());
    if (GM_Objective == objArcade) IsTimedMode = true;  // as the menu starts the arcade
    if (GM_Objective == objPuzzle && Chance(0.5)) {
        // A player whose profile stands late in the chain, so its end and wrap come round too.
        PuzzleCurrentLvl = kPuzzleCount - 1 - Pick(8);
        if (IsTutorialActive) HideTutWnd();
        StartGameMode(name.c_str());
    }
    BeginLevel(name);
    // A fresh level is no event of the last one.
    g.was_fading = SetFadeOut;
    g.was_defeated = Defeat;
    g.last_arcade_level = MultiLevelMap_CurrentLevel;
    g.last_puzzle = PuzzleCurrentLvl;
}

// A watchdog fired: report it once for this level and go on with the next one.
void Problem(const std::string& what) {
    if (!g.had_problem) {
        g.had_problem = true;
        g.figures.problems.push_back(what + " in \"" + g.level + "\"");
        fprintf(stderr, "bot: %.1f s: %s in \"%s\"\n", g.figures.seconds, what.c_str(), g.level.c_str());
    }
    if (DecisionActive) {
        DecisionActive = false;
        DeactivateDecision();
    }
    if (IsTutorialActive) HideTutWnd();
    StartNextLevel();
}

// Counts wins, defeats, arcade levels, solved puzzles and levels that follow one another.
void NoteEvents() {
    if (SetFadeOut && !g.was_fading) {
        ++g.figures.won;
        Say("won");
    }
    if (!SetFadeOut && g.was_fading && currentState == gsInGame && !g.had_problem) BeginLevel(CurrentMode);
    if (Defeat && !g.was_defeated) {
        ++g.figures.lost;
        Say("lost");
    }
    if (!Defeat && g.was_defeated && currentState == gsInGame) {
        ++g.figures.restarts;
        BeginLevel(CurrentMode);
    }
    if (MultiLevelMap && MultiLevelMap_CurrentLevel > g.last_arcade_level)
        g.figures.arcade_levels += MultiLevelMap_CurrentLevel - g.last_arcade_level;
    if (GM_Objective == objPuzzle &&
        (PuzzleCurrentLvl == g.last_puzzle + 1 || (g.last_puzzle == kPuzzleCount - 1 && PuzzleCurrentLvl == -1)) &&
        g.last_puzzle >= 0) {
        ++g.figures.puzzles;
        g.puzzle_resets = 0;
        g.level_time = 0;  // the chain goes on: time for the next puzzle
    }
    g.was_fading = SetFadeOut;
    g.was_defeated = Defeat;
    g.last_arcade_level = MultiLevelMap_CurrentLevel;
    g.last_puzzle = PuzzleCurrentLvl;
}

// A board at rest: the next move, or one of the other things a player does.
void Act() {
    if (Selected) {
        Click(MoveTo(5, 5), HGEK_LBUTTON);  // a press outside the board drops the selection
        return;
    }
    if (MultiLevelMap && MultiLevelMap_CurrentLevel >= g.arcade_idle_level) return;  // let the clock run out
    if (!ClockEndsLevel() && g.level_time > kGiveUpS) {
        Say("left");
        ++g.figures.left;
        GiveUp();
        return;
    }
    std::vector<Swap> all = Swaps(), good;
    for (const Swap& s : all)
        if (s.worth > 0) good.push_back(s);
    const bool can_undo = HasResetAndUndo() && !vMove.empty();

    if (good.empty()) {
        // The game empties a random board or copies a map back by itself; boards that are to be
        // emptied wait for the player.
        if (!HasResetAndUndo()) return;
        if (++g.puzzle_resets > kResetsPerBoard) {
            Say("left");
            ++g.figures.left;
            GiveUp();
            return;
        }
        if (can_undo && Chance(0.5)) {
            PressButton(kBtnUndo);
            ++g.figures.undos;
        } else {
            PressButton(kBtnReset);
            ++g.figures.resets;
        }
        return;
    }
    if (g.waiting_for_hint) {
        g.waiting_for_hint = false;
        Swap s;
        if (igs_FiveSecDelay >= 5 && HintSwap(s)) {
            ++g.figures.hints;
            QueueSwap(s);
            return;
        }
    }
    const double r = Uniform();
    if (r < 0.03) {
        std::vector<Swap> bad;
        for (const Swap& s : all)
            if (s.worth == 0) bad.push_back(s);
        if (!bad.empty()) {
            ++g.figures.refused;
            QueueSwap(bad[size_t(Pick(int(bad.size())))]);
            return;
        }
    } else if (r < 0.06 && can_undo) {
        PressButton(kBtnUndo);
        ++g.figures.undos;
        return;
    } else if (r < 0.065 && HasResetAndUndo()) {
        PressButton(kBtnReset);
        ++g.figures.resets;
        return;
    } else if (r < 0.08) {
        // Select a piece, then press a diagonal neighbour: the selection moves there.
        const Cell a{1 + Pick(kBoardColumns - 2), 1 + Pick(kBoardRows - 2)};
        const Cell d{a.x + (Chance(0.5) ? 1 : -1), a.y + (Chance(0.5) ? 1 : -1)};
        if (Elements[a.x][a.y].Element > 0 && Elements[d.x][d.y].Element > 0) {
            Click(MoveToCell(a), Button());
            Click(MoveToCell(d), Button());
            return;
        }
    } else if (r < 0.085) {
        PressButton(kBtnMenu);  // the quit question, answered "no"
        return;
    } else if (r < 0.12 && GM_HasHint) {
        g.waiting_for_hint = true;
        g.think = 5.5;  // the hint sparkle waits five idle seconds
        return;
    }
    Swap s;
    if (Chance(0.3) && HintSwap(s)) {
        ++g.figures.hints;
        QueueSwap(s);
        return;
    }
    double best = 0;
    for (const Swap& c : good) best = std::max(best, c.worth);
    std::vector<Swap> top;
    for (const Swap& c : good)
        if (c.worth >= best - 1) top.push_back(c);
    QueueSwap(top[size_t(Pick(int(top.size())))]);
}

void Answer(int index) { Click(MoveToButton(DecideBtns[index]), Button()); }

// [SECTION] Frame

void Probe() {
    if (!g.on) return;
    const float dt = hge->Timer_GetDelta();
    g.figures.seconds += dt;
    NoteEvents();

    if (!g.queue.empty()) {
        Run(g.queue.front());
        g.queue.pop_front();
        return;
    }
    if (currentState != gsInGame) {
        StartNextLevel();
        return;
    }
    g.level_time += dt;
    if (!FinishedFadeIn) {
        if ((g.fading_in += dt) > kFadeInLimitS) Problem("the backdrop never faded in");
        return;
    }
    g.fading_in = 0;

    if (IsTutorialActive) {
        if (WndTrY > WndTrTargetY + 0.5f) return;
        g.page_open += dt;
        if (g.page_open > kCloseLimitS) return Problem("the tutorial page does not close");
        if (g.page_open > 0.3) Click(MoveToButton(CloseBtn), Button());
        return;
    }
    g.page_open = 0;

    if (DecisionActive) {
        if (!IsActive) {
            if ((g.hidden_question += dt) > kHiddenQuestionLimitS) Problem("a question is waited for but not shown");
            return;
        }
        if (WndPosY > WndTargetPosY + 0.5f) return;
        g.question_open += dt;
        if (g.question_open > kCloseLimitS) return Problem("the question does not close");
        if (g.question_open > 0.3) {
            if (Defeat)
                Answer(Chance(0.5) ? 0 : 1);  // try again, or back to the menu
            else
                Answer(g.quitting ? 0 : 1);
        }
        return;
    }
    g.hidden_question = g.question_open = 0;

    if (Defeat) {
        if ((g.defeat_wait += dt) > kQuestionLimitS) Problem("the defeat question never opened");
        return;
    }
    if (SetFadeOut) {
        if ((g.fading += dt) > kFadeOutLimitS) Problem("the fade-out never ended");
        return;
    }
    if (ClockEndsLevel() && RemainingTime <= 0) {
        if ((g.timed_out += dt) > kTimeOutLimitS) return Problem("the clock ran out without a defeat");
    } else {
        g.timed_out = 0;
    }

    if (Moved || MovedLastFrame || CheckIfValid) {
        if ((g.moving += dt) > kSettleLimitS) return Problem("the board never settled");
        g.rest_time = 0;
        if (MovedLastFrame && Chance(0.002)) {
            ++g.figures.ignored_presses;  // pieces are falling: the press must change nothing
            Click(MoveToCell({Pick(kBoardColumns), Pick(kBoardRows)}), Button());
        }
        return;
    }
    g.moving = 0;
    g.rest_time += dt;
    if (g.rest_time < g.think) return;
    g.rest_time = 0;
    g.think = 0.05 + 0.5 * Uniform();
    Act();
}

}  // namespace

// [SECTION] Interface

void Start(uint32_t Seed, const std::vector<std::string>& Levels) {
    g = Bot{};
    g.on = true;
    g.rng.seed(Seed);
    g.levels = Levels;
    g.next = Levels.empty() ? 0 : size_t(Pick(int(Levels.size())));  // the seed picks where the round starts
    FrameProbe = Probe;
}

std::string ReportJson() {
    const Figures& f = g.figures;
    char head[512];
    snprintf(head, sizeof head,
             "{\"levels\":%d,\"won\":%d,\"lost\":%d,\"left\":%d,\"restarts\":%d,\"arcade_levels\":%d,"
             "\"puzzles\":%d,\"swaps\":%d,\"refused\":%d,\"undos\":%d,\"resets\":%d,\"hints\":%d,"
             "\"ignored_presses\":%d,\"seconds\":%.1f,\"problems\":[",
             f.levels, f.won, f.lost, f.left, f.restarts, f.arcade_levels, f.puzzles, f.swaps, f.refused, f.undos,
             f.resets, f.hints, f.ignored_presses, f.seconds);
    std::string out = head;
    for (size_t i = 0; i < f.problems.size(); ++i) {
        out += i ? ",\"" : "\"";
        for (char c : f.problems[i]) out += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
        out += "\"";
    }
    return out + "]}";
}

}  // namespace bot
