// The cost of loading the catalogue and of drawing the nature backdrop, on the offscreen
// software renderer at 1280 x 720, with the game folder of the build.
//
//   build/tests/bench/assets_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "assets/backdrops.h"
#include "assets/catalogue.h"
#include "engine/control.h"
#include "platform/platform.h"

// The backdrops' switch between cached and straight drawing.
extern bool BackdropCache;

namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key)
        if (key == "VmRSS:") {
            status >> kb;
            break;
        }
    return kb;
}

struct Game {
    explicit Game(int w = 1280, int h = 720) {
        platform::SetWorkingFolder(BRV_GAME_DIR);
        engine::HeadlessOptions o;
        o.draw_all = true;
        engine::SetHeadless(o);
        hge = hgeCreate(HGE_VERSION);
        hge->System_SetState(HGE_SCREENWIDTH, w);
        hge->System_SetState(HGE_SCREENHEIGHT, h);
        hge->System_Initiate();
    }
    ~Game() {
        // The insects and the water outlive an engine in the game; here the next engine loads
        // its own sprites, so they go with this one.
        delete BugParticles;
        BugParticles = nullptr;
        delete dis;
        dis = nullptr;
        FreeGameAssets();
        hge->System_Shutdown();
        hge->Release();
        hge = nullptr;
    }
};

// One load of every pack, picture, sprite and font, as the loading screen's last frame does it.
void BM_LoadGameAssets(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        long before = ResidentKb();
        auto t0 = std::chrono::steady_clock::now();
        LoadGameAssets();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(ms / 1000.0);
        state.counters["resident_MB"] = double(ResidentKb()) / 1024.0;
        state.counters["added_MB"] = double(ResidentKb() - before) / 1024.0;
    }
}
BENCHMARK(BM_LoadGameAssets)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// One frame of the nature backdrop once it has faded in (water mesh, halves, streaks, insects)
// at the screen size of the arguments: drawn from the cached layers, or with /straight every
// sprite drawn as it is, as the reference drawing does.
void NatureFrame(benchmark::State& state, bool cached) {
    Game game(int(state.range(0)), int(state.range(1)));
    LoadGameAssets();
    InitBackdrops();
    BackdropCache = cached;
    SetBackdrop(1);
    for (int i = 0; i < 80; ++i) UpdateBackdrop(1.0f / 60.0f);
    for (auto _ : state) {
        UpdateBackdrop(1.0f / 60.0f);
        hge->Gfx_BeginScene();
        DrawBackdrop();
        hge->Gfx_EndScene();
    }
    BackdropCache = true;
}
void BM_NatureFrame(benchmark::State& state) { NatureFrame(state, true); }
void BM_NatureFrameStraight(benchmark::State& state) { NatureFrame(state, false); }
BENCHMARK(BM_NatureFrame)->Args({1280, 720})->Args({1024, 768})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NatureFrameStraight)->Args({1280, 720})->Args({1024, 768})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
