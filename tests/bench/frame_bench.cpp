// Whole frames of the game as the player sees them at 1024 x 768, on the software path (the
// headless engine draws every frame into its own picture and presents it): the frame and
// render functions of the game run by the engine's own loop, one frame per iteration.
//   - an empty frame: a scene that is only cleared and presented, the floor under every frame;
//   - the menu on the lake, untouched, after the logos (the player window of a first start closed);
//   - the arcade in play, kept busy: a 3 x 3 block bursts whenever the board comes to rest.
// Each drawn whole every frame (argument 0) and as the game draws it, again only where it
// changed (1).
//
//   build/tests/bench/frame_bench
//
// BRV_BENCH_ROW_WIDTH=4, 8 or 16 blends the rows that many pixels at a time (at most what the
// processor can), to compare the widths on one machine.
//
// BRV_BENCH_PAUSE_MS=N sleeps N ms before each frame, as the game sleeps between frames at the
// display's rate. Frames back to back find much of what the frame before read still in the
// processor's caches; after a pause, as in the game, they find less of it. The time to read is
// then the processor's (the second column), which leaves the pauses out.
//
// BRV_BENCH_DISPLAY=1 shows the frames in a window on the display (DISPLAY, an X server such
// as Xvfb) and puts each one there as the game does, where by default they go to no screen at
// all. The empty frame is then a clear and a present; the first column includes the wait for
// the X server to take the picture, the second the processor's time of the game alone.
//
// BRV_BENCH_FRAMES=N runs every benchmark once, for N frames. Under callgrind
// (tests/bench/cachesim.sh) the counts of those frames alone are written out, named by the
// benchmark and the number of frames: instructions and cache misses, the same on every run
// whatever else the machine is doing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include "app/frame.h"
#include "app/startup.h"
#include "assets/backdrops.h"
#include "assets/catalogue.h"
#include "audio/audio.h"
#include "engine/blit.h"
#include "engine/control.h"
#include "game/board.h"
#include "game/setup.h"
#include "platform/platform.h"
#include "players/profiles.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

namespace {

#ifdef CALLGRIND_ZERO_STATS
bool UnderCallgrind() { return RUNNING_ON_VALGRIND != 0; }
#else
bool UnderCallgrind() { return false; }
#endif

// The frames a benchmark times, counted alone under callgrind: the counts so far are dropped
// when it is made and written out when it goes.
struct Counted {
    Counted(benchmark::State& state, const char* name) : state(state), name(name) {
#ifdef CALLGRIND_ZERO_STATS
        if (UnderCallgrind()) CALLGRIND_ZERO_STATS;
#endif
    }
    ~Counted() {
#ifdef CALLGRIND_ZERO_STATS
        if (!UnderCallgrind()) return;
        const std::string what =
            name + "/" + std::to_string(state.range(0)) + " frames=" + std::to_string(state.iterations());
        CALLGRIND_DUMP_STATS_AT(what.c_str());
#endif
    }
    benchmark::State& state;
    std::string name;
};

// Every benchmark once, for BRV_BENCH_FRAMES frames, where that is set.
void FixedFrames(benchmark::internal::Benchmark* b) {
    const char* n = std::getenv("BRV_BENCH_FRAMES");
    if (n && std::atoi(n) > 0) b->Iterations(std::atoi(n));
}

// The pause before each timed frame, from BRV_BENCH_PAUSE_MS.
void Pause() {
    static const int ms = std::getenv("BRV_BENCH_PAUSE_MS") ? std::atoi(std::getenv("BRV_BENCH_PAUSE_MS")) : 0;
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Runs the engine's loop until hook returns false; hook runs before every frame.
void RunFrames(std::function<bool()> hook) {
    engine::SetFrameHook(std::move(hook));
    hge->System_Start();
    engine::SetFrameHook(nullptr);
}

// The game at 1024 x 768 with the data build, past its loading screen and logos, on the menu.
struct Game {
    Game() {
        platform::SetWorkingFolder(BRV_GAME_DIR);
        engine::HeadlessOptions o;
        o.draw_all = true;
        const char* display = std::getenv("BRV_BENCH_DISPLAY");
        o.on_display = display && *display && std::string(display) != "0";
        engine::SetHeadless(o);
        // Callgrind's cache simulation counts no misses for the 32-byte loads of the rows
        // blended eight pixels at a time: there they go four at a time, so that the counts
        // stand for the memory a frame reads, unless BRV_BENCH_WIDE asks for the instructions
        // players' processors run.
        if (UnderCallgrind() && !std::getenv("BRV_BENCH_WIDE")) engine::blit::UseWideRows(false);
        if (const char* n = std::getenv("BRV_BENCH_ROW_WIDTH")) engine::blit::UseRowWidth(std::atoi(n));
        hge = hgeCreate(HGE_VERSION);
        hge->System_SetState(HGE_SCREENWIDTH, 1024);
        hge->System_SetState(HGE_SCREENHEIGHT, 768);
        hge->System_SetState(HGE_FRAMEFUNC, FrameFunc);
        hge->System_SetState(HGE_RENDERFUNC, RenderFunc);
        hge->System_Initiate();
        SoundOn = MusicOn = false;
        LoadPreLoadingData();
        currentState = gsLoading;
        LoadWait = 0.05f;
        int frames = 0, on_menu = 0;
        RunFrames([&] {
            ++frames;
            if (currentState == gsSplash && FinishedFadeIn && frames % 30 == 0) {  // skips the logos
                engine::InjectKey(HGEK_SPACE, true);
                engine::InjectKey(HGEK_SPACE, false);
            }
            if (currentState == gsMenu && IsProfileActive) {  // the first start's player window, closed
                HideProfiles();
                MState = msMain;
            }
            if (currentState == gsMenu && !WasPrActive && Alphas == 1.0f) ++on_menu;
            return on_menu < 120 && frames < 3000;  // the menu's own fade is over
        });
        ok = currentState == gsMenu && Alphas == 1.0f;
    }
    ~Game() {
        FreeGameAssets();
        hge->System_Shutdown();
        hge->Release();
        hge = nullptr;
    }
    bool ok = false;
};

void BM_EmptyFrame(benchmark::State& state) {
    Game game;
    engine::DrawChangesOnly(state.range(0) != 0);
    Counted counted(state, "BM_EmptyFrame");
    for (auto _ : state) {
        Pause();
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0xFF000000);
        hge->Gfx_EndScene();
    }
}
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(FixedFrames);

void BM_MenuFrame(benchmark::State& state) {
    Game game;
    if (!game.ok) {
        state.SkipWithError("the menu never came");
        return;
    }
    engine::DrawChangesOnly(state.range(0) != 0);
    Counted counted(state, "BM_MenuFrame");
    RunFrames([&] {
        Pause();
        return state.KeepRunning();
    });
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(FixedFrames);

// Whenever the board comes to rest, a 3 x 3 block of it bursts, as a line of bombs would make it.
void KeepBusy(std::mt19937& rng) {
    if (Moved || MovedLastFrame) return;
    const int cx = 1 + int(rng() % (kBoardColumns - 2)), cy = 1 + int(rng() % (kBoardRows - 2));
    for (int x = cx - 1; x <= cx + 1; ++x)
        for (int y = cy - 1; y <= cy + 1; ++y) Elements[x][y].MarkedForDestruction = true;
}

void BM_BusyLevelFrame(benchmark::State& state) {
    Game game;
    if (!game.ok) {
        state.SkipWithError("the menu never came");
        return;
    }
    IsTimedMode = true;
    StartGameMode("\\Data\\GameModes\\Mode_Arcade.bgm");
    HideTutWnd();
    std::mt19937 rng(3);
    int frames = 0;
    RunFrames([&] {  // the level's backdrop fades in, the board fills and starts bursting
        RemainingTime = 60;
        KeepBusy(rng);
        return ++frames < 240;
    });
    if (currentState != gsInGame) {
        state.SkipWithError("the arcade did not start");
        return;
    }
    engine::DrawChangesOnly(state.range(0) != 0);
    Counted counted(state, "BM_BusyLevelFrame");
    RunFrames([&] {
        RemainingTime = 60;  // never runs out
        KeepBusy(rng);
        Pause();
        return state.KeepRunning();
    });
}
// Ten seconds of play.
BENCHMARK(BM_BusyLevelFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond)->Apply(FixedFrames);

}  // namespace

BENCHMARK_MAIN();
