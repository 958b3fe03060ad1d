// The replay runner's player: reads the board after each frame and queues mouse input.
#include "bot.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <random>

#include <SimpleIni.h>

#include "app/frame.h"
#include "app/startup.h"
#include "assets/backdrops.h"
#include "engine/control.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/setup.h"
#include "players/trophies.h"
#include "story/scenery.h"
#include "ui/credits.h"
#include "ui/decision.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"
#include "state.h"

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
constexpr double kStoryResetS = 240;  // story runs: Reset where the level has it, this often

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

// One scenery file as the story player reads it: where it leads and what it shows.
struct Scene {
    int background = -1, features = 0;
    bool subtitle = false;
    std::string after_scn = "none", after_lvl = "none";
    float w = 0, h = 0;
    struct Spot {
        float x = 0, y = 0;
        std::string scn = "none", lvl = "none";
    } spots[6];
};

// What the story player knows of the story and where it is in it.
struct Story {
    std::map<std::string, Scene> scenes;  // by path, lower case, backslashes
    std::string scene;                    // the scenery on screen, "" before the story begins
    bool begun = false, finished = false, in_level = false, tried_sealed = false, checked = false;
    double scene_time = 0, think = 1, stuck = 0, menu_wait = 0;
    int problems = 0, scenes_seen = 0, hot_spots = 0, nexts = 0, sealed = 0;
};

// The result of one level of a story-like run.
struct LevelRun {
    int tries = 1, swaps_at_start = 0;
};

enum class Kind { Round, Levels, Story };

struct Bot {
    bool on = false;
    Kind kind = Kind::Round;
    bool timed = true;
    uint32_t seed = 0;
    Story story;
    LevelRun run;
    std::mt19937 rng;
    std::vector<std::string> levels;
    size_t next = 0;
    std::deque<Group> queue;
    Figures figures;

    // the level in play
    std::string level;
    double level_time = 0, rest_time = 0, think = 0.3;
    double moving = 0, defeat_wait = 0, hidden_question = 0, fading = 0, timed_out = 0, fading_in = 0;
    double page_open = 0, question_open = 0, next_reset = kStoryResetS;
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

// One line of JSON for a level just won or lost in a story-like run.
void ReportLevel(const char* result) {
    std::string level;
    for (char c : g.level) level += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    printf("bot: level {\"level\":\"%s\",\"result\":\"%s\",\"try\":%d,\"swaps\":%d,\"timed\":%s,"
           "\"time_left\":%.1f,\"seconds\":%.1f,\"seed\":%u}\n",
           level.c_str(), result, g.run.tries, g.figures.swaps - g.run.swaps_at_start,
           (Timed && IsTimedMode) ? "true" : "false", double(RemainingTime), g.level_time, g.seed);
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
    if (name != g.level || g.kind == Kind::Round) g.run = LevelRun{1, g.figures.swaps};
    g.level = name;
    ++g.figures.levels;
    g.level_time = g.rest_time = 0;
    g.moving = g.defeat_wait = g.hidden_question = g.fading = g.timed_out = g.fading_in = 0;
    g.page_open = g.question_open = 0;
    g.next_reset = kStoryResetS;
    g.had_problem = g.waiting_for_hint = g.quitting = false;
    g.arcade_idle_level = 2 + Pick(3);
    g.puzzle_resets = 0;
    g.think = 0.3;
}

void Finish();

void StartNextLevel() {
    if (g.levels.empty()) return;
    if (g.kind == Kind::Levels && g.next >= g.levels.size()) return Finish();
    const std::string name = g.levels[g.next++ % g.levels.size()];
    IsStory = false;
    IsTimedMode = g.kind == Kind::Round ? Chance(0.75) : g.timed;
    g.queue.clear();
    StartGameMode(name.c_str());
    if (GM_Objective == objArcade) IsTimedMode = true;  // as the menu starts the arcade
    if (GM_Objective == objPuzzle && g.kind == Kind::Round && Chance(0.5)) {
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
    if (g.kind == Kind::Story) {
        // The story goes on where it stands; a story that keeps failing is given up.
        g.had_problem = false;
        g.moving = g.defeat_wait = g.hidden_question = g.fading = g.timed_out = g.fading_in = 0;
        g.page_open = g.question_open = 0;
        if (++g.story.problems > 8) Finish();
        return;
    }
    StartNextLevel();
}

// Counts wins, defeats, arcade levels, solved puzzles and levels that follow one another.
void NoteEvents() {
    if (SetFadeOut && !g.was_fading) {
        ++g.figures.won;
        Say("won");
        if (g.kind != Kind::Round) ReportLevel("won");
    }
    if (!SetFadeOut && g.was_fading && g.kind == Kind::Levels) {
        g.was_fading = false;
        StartNextLevel();
        return;
    }
    if (!SetFadeOut && g.was_fading && currentState == gsInGame && !g.had_problem) BeginLevel(CurrentMode);
    if (Defeat && !g.was_defeated) {
        ++g.figures.lost;
        Say("lost");
        if (g.kind != Kind::Round) ReportLevel("lost");
    }
    if (!Defeat && g.was_defeated && currentState == gsInGame) {
        ++g.figures.restarts;
        const int tries = g.run.tries + 1;
        BeginLevel(CurrentMode);
        g.run.tries = tries;
        g.run.swaps_at_start = g.figures.swaps;  // each try counts its own swaps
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
    if (g.kind == Kind::Round && !ClockEndsLevel() && g.level_time > kGiveUpS) {
        Say("left");
        ++g.figures.left;
        GiveUp();
        return;
    }
    // A board that the objective can no longer be met on (cores or sevenths split so that no
    // three can meet): a player in the story lays it out again after a while.
    if (g.kind != Kind::Round && GM_HasPredefined && HasResetAndUndo() && g.level_time > g.next_reset) {
        g.next_reset = g.level_time + kStoryResetS;
        PressButton(kBtnReset);
        ++g.figures.resets;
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
        if (++g.puzzle_resets > kResetsPerBoard && g.kind == Kind::Round) {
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
    } else if (r < 0.085 && g.kind == Kind::Round) {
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

// [SECTION] The story

std::string Key(std::string path) {
    for (char& c : path) c = c == '/' ? '\\' : char(tolower(static_cast<unsigned char>(c)));
    return path;
}

// Every scenery file of the game folder, read as the scenery loader reads it.
void ReadStory() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("Data/Scenery", ec)) {
        if (e.path().extension() != ".scn") continue;
        CSimpleIniA ini;
        if (ini.LoadFile(e.path().c_str()) < 0) continue;
        auto text = [&](const std::string& k) { return std::string(ini.GetValue("SCENERY", k.c_str(), "none")); };
        auto num = [&](const std::string& k) { return float(atoi(text(k).c_str())); };
        Scene s;
        s.background = int(num("Background"));
        s.features = int(num("BckFeatures"));
        s.subtitle = text("Subtitle") != "none";
        s.after_scn = text("AfterSound_Scn");
        s.after_lvl = text("AfterSound_Lvl");
        s.w = num("HotSpot_W");
        s.h = num("HotSpot_H");
        for (int n = 0; n < 6; ++n) {
            const std::string p = "HotSpot_" + std::to_string(n);
            s.spots[n] = {num(p + "_X"), num(p + "_Y"), text(p + "_Scn"), text(p + "_Lvl")};
        }
        g.story.scenes[Key("\\Data\\Scenery\\" + e.path().filename().string())] = s;
    }
}

int ScreenW() { return hge->System_GetState(HGE_SCREENWIDTH); }
int ScreenH() { return hge->System_GetState(HGE_SCREENHEIGHT); }

// The screen point of a hot spot's centre, placed as the scenery loader places it.
void SpotOnScreen(const Scene::Spot& spot, float& x, float& y) {
    const int w = ScreenW();
    if (w > 800) {
        x = spot.x + float(w / 2 - 640);
        y = spot.y;
    } else {
        x = (spot.x + float(w / 2) - 500) / 1.28f;
        y = spot.y / 1.28f;
    }
}

void Press(Input at) {
    const int key = Button();
    g.queue.push_back({at, {Input::Press, 0, 0, key}});
    g.queue.push_back({{Input::Release, 0, 0, key}});
}

void MovedOn(const std::string& scene) {
    g.story.scene = scene == "none" ? "" : Key(scene);
    g.story.scene_time = g.story.stuck = 0;
    g.story.think = 0.8 + 0.8 * Uniform();  // the subtitle window rises for 0.6 s, Next with it
    g.story.tried_sealed = g.story.checked = false;
}

void Finish() {
    if (!g.on) return;
    const Story& s = g.story;
    if (g.kind == Kind::Story) {
        printf("bot: story {\"finished\":%s,\"timed\":%s,\"credits\":%s,\"scenes\":%d,\"nexts\":%d,"
               "\"hot_spots\":%d,\"sealed_doors\":%d,\"levels_won\":%d,\"levels_lost\":%d,\"swaps\":%d,"
               "\"seconds\":%.1f,\"story_trophies\":[%d,%d,%d,%d,%d],\"relaxed\":%s,\"problems\":%d}\n",
               s.finished ? "true" : "false", g.timed ? "true" : "false", IsCreditsActive ? "true" : "false",
               s.scenes_seen, s.nexts, s.hot_spots, s.sealed, g.figures.won, g.figures.lost, g.figures.swaps,
               g.figures.seconds, UnlockedStory[0], UnlockedStory[1], UnlockedStory[2], UnlockedStory[3],
               UnlockedStory[4], UnlockedRelaxed ? "true" : "false", int(g.figures.problems.size()));
    }
    printf("bot: %s\n", ReportJson().c_str());
    fflush(stdout);
    g.on = false;
    FrameProbe = nullptr;
    DoExit = true;
}

void StoryProblem(const std::string& what) {
    g.figures.problems.push_back(what + " in \"" + g.story.scene + "\"");
    fprintf(stderr, "bot: %.1f s: %s in \"%s\"\n", g.figures.seconds, what.c_str(), g.story.scene.c_str());
    g.story.stuck = 0;
    if (++g.story.problems > 8) Finish();
}

// The menu: the story button of the mode page, then the credits at the end.
void StoryMenu(double dt) {
    Story& s = g.story;
    if (s.begun && s.scene == "credits") {
        if (IsCreditsActive && MState == msCredits) {
            s.finished = true;
            Finish();
        } else if ((s.stuck += dt) > 5) {
            StoryProblem("the credits did not open");
            s.scene = "";
        }
        return;
    }
    if (!FinishedFadeIn) return;
    if ((s.menu_wait += dt) < 0.6) return;
    s.menu_wait = 0;
    if (Btns[4].Width <= 0) {
        // No menu to click: start the story as its button does, and say so.
        StoryProblem("the main menu has no buttons");
        IsStory = true;
        IsTimedMode = g.timed;
        s.begun = true;
        if (StoryCurrentPuzzlePath == "none" || StoryCurrentPuzzlePath.empty()) {
            MovedOn("\\Data\\Scenery\\00.scn");
            ClickedNxt = false;
            LoadScenery("\\Data\\Scenery\\00.scn");
        } else {
            StartGameMode(StoryCurrentPuzzlePath.c_str());
        }
        return;
    }
    if (MState == msMain) {
        Click(MoveToButton(Btns[4]), Button());  // "New_Game"
    } else if (MState == msNewGame && !s.begun) {
        Click(MoveToButton(Btns[g.timed ? 4 : 3]), Button());  // "Mode_Main" or "Mode_Relaxed"
        s.begun = true;
        MovedOn("\\Data\\Scenery\\00.scn");
    } else if ((s.stuck += 0.6) > 20) {
        StoryProblem("the menu does not start the story");
    }
}

// A scenery on screen: Next under a subtitle, else the hot spot that leads on.
void StoryScene(double dt) {
    Story& s = g.story;
    if (s.in_level) {
        // Back from a level: the chaining named the scenery (the return scenery included).
        s.in_level = false;
        MovedOn(GM_NxtSceneryName);
    }
    if (!FinishedFadeIn) return;
    auto it = s.scenes.find(s.scene);
    if (it == s.scenes.end()) {
        if ((s.stuck += dt) > 3) StoryProblem("a scenery the story does not have");
        return;
    }
    const Scene& scene = it->second;
    s.scene_time += dt;
    // A click is acted on a frame or two later: look at the scene once it has had time to load.
    if (!s.checked && s.scene_time >= 0.1) {
        s.checked = true;
        ++s.scenes_seen;
        if (Backdrop_Type != scene.background)
            StoryProblem("backdrop " + std::to_string(Backdrop_Type) + " instead of " + std::to_string(scene.background));
        if (SpecialFeatureEnabled != scene.features)
            StoryProblem("features " + std::to_string(SpecialFeatureEnabled) + " instead of " +
                         std::to_string(scene.features));
    }
    if ((s.stuck += dt) > 30) return StoryProblem("the scene does not move on");
    if (s.scene_time < s.think) return;

    const int h = ScreenH();
    if (scene.subtitle && (scene.after_scn != "none" || scene.after_lvl != "none")) {
        if (SubtitleWndY > float(h - 256) + 0.5f) return;  // Next rises with the window: wait for it
        Click(MoveToButton(NextBtn), Button());
        ++s.nexts;
        if (scene.after_scn == "Credits") {
            s.scene = "credits";
            s.stuck = 0;
        } else if (scene.after_scn != "none") {
            MovedOn(scene.after_scn);
        } else {
            s.scene_time = -1e9;  // a level follows
        }
        return;
    }
    if (!scene.subtitle && (scene.after_scn != "none" || scene.after_lvl != "none")) return;  // moves on by itself

    // The hot spots: now and then a door that is still sealed, then the one that leads on.
    int pick = -1, sealed = -1;
    for (int n = 0; n < 6; ++n) {
        const Scene::Spot& spot = scene.spots[n];
        if (Backdrop_Type == 3 && HotSpotProgress[n]) continue;
        if (spot.scn == "none" && spot.lvl == "none") continue;
        auto target = s.scenes.find(Key(spot.scn));
        const bool back = target != s.scenes.end() && Key(target->second.after_scn) == s.scene;
        if (back) sealed = n;
        else if (pick < 0) pick = n;
    }
    if (sealed >= 0 && !s.tried_sealed && Chance(0.3)) pick = sealed;
    s.tried_sealed = true;
    if (pick < 0) {
        if (s.stuck > 5) StoryProblem("no hot spot leads on");
        return;
    }
    float x, y;
    SpotOnScreen(scene.spots[pick], x, y);
    Press(MoveTo(x + float(Pick(9) - 4), y + float(Pick(9) - 4)));
    ++s.hot_spots;
    if (pick == sealed) ++s.sealed;
    if (scene.spots[pick].scn != "none") MovedOn(scene.spots[pick].scn);
    else s.scene_time = -1e9;
}

// [SECTION] Frame

void Probe() {
    if (!g.on) return;
    const float dt = hge->Timer_GetDelta();
    g.figures.seconds += dt;
    NoteEvents();
    if (!g.on) return;  // the run has finished

    if (!g.queue.empty()) {
        Run(g.queue.front());
        g.queue.pop_front();
        return;
    }
    if (g.kind == Kind::Story) {
        if (currentState == gsMenu) return StoryMenu(dt);
        if (currentState == gsStory) return StoryScene(dt);
        if (currentState == gsInGame && !g.story.in_level) {
            g.story.in_level = true;
            BeginLevel(CurrentMode);
        }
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
                Answer(g.kind != Kind::Round || Chance(0.5) ? 0 : 1);  // try again, or back to the menu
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

void StartLevels(uint32_t Seed, bool Timed, const std::vector<std::string>& Levels) {
    g = Bot{};
    g.on = true;
    g.kind = Kind::Levels;
    g.timed = Timed;
    g.seed = Seed;
    g.rng.seed(Seed);
    g.levels = Levels;
    FrameProbe = Probe;
}

void StartStory(uint32_t Seed, bool Timed) {
    g = Bot{};
    g.on = true;
    g.kind = Kind::Story;
    g.timed = Timed;
    g.seed = Seed;
    g.rng.seed(Seed);
    ReadStory();
    FrameProbe = Probe;
}

void Start(uint32_t Seed, const std::vector<std::string>& Levels) {
    g = Bot{};
    g.on = true;
    g.seed = Seed;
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
        out += i ? "," : "";
        out += replay::JsonString(f.problems[i]);
    }
    return out + "]}";
}

}  // namespace bot
