// One frame of the level in play: the level update and the play field's drawing, rasterised
// by the offscreen software renderer at 1280 x 720 with the game folder of the build. A busy
// arcade board (pieces bursting, falling and dropping in, explosions and sparks alive) against
// a full board at rest and an (almost) empty one.
//
//   build/tests/bench/level_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "app/frame.h"
#include "app/startup.h"
#include "assets/catalogue.h"
#include "audio/audio.h"
#include "engine/control.h"
#include "game/board.h"
#include "game/draw.h"
#include "game/gamemode.h"
#include "game/progress.h"
#include "game/setup.h"
#include "platform/platform.h"
#include "ui/decision.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

int ParticleSystemsAlive() {
    return P_Manager->GetSystemsAlive() + BombSparks->GetSystemsAlive() + CoreManager->GetSystemsAlive() +
           FuseManager->GetSystemsAlive();
}

struct Level {
    float time = 0;
    Level() {
        platform::SetWorkingFolder(BRV_GAME_DIR);
        engine::HeadlessOptions o;
        o.draw_all = true;
        engine::SetHeadless(o);
        hge = hgeCreate(HGE_VERSION);
        hge->System_SetState(HGE_SCREENWIDTH, 1280);
        hge->System_SetState(HGE_SCREENHEIGHT, 720);
        hge->System_Initiate();
        SoundOn = MusicOn = false;
        LoadGameAssets();
        InitDecision();
        InitTutWnd();
        InitInGame();

        // The arcade's settings, the level under way.
        GM_Objective = objArcade;
        GM_HasBomb = GM_HasFuse = GM_HasColorTNT = GM_HasHint = true;
        GM_RemainingTime = 90;
        GM_TargetAmount = 20;
        IsTimedMode = Timed = MultiLevelMap = true;
        RemainingTime = 60;
        TargetMatches = 20;
        MatchesMade = 7;
        HasSelected = true;
        ElementAlphas = 1;
        currentState = gsInGame;
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y) {
                Elements[x][y].Element = RandomFillElement();
                Elements[x][y].PosX = float(SlotX(x));
                Elements[x][y].PosY = float(SlotY(y));
            }
    }
    ~Level() {
        FreeGameAssets();
        hge->System_Shutdown();
        hge->Release();
        hge = nullptr;
    }
    double update_ms = 0;  // the level update's share, summed over the frames
    long frames = 0;
    void Frame() {
        time += kDt;
        const auto t0 = std::chrono::steady_clock::now();
        ProgressGame(kDt, time);
        update_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
        hge->Gfx_BeginScene();
        DrawGame();
        hge->Gfx_EndScene();
    }
    void Report(benchmark::State& state) {
        state.counters["update_ms"] = update_ms / double(frames);
        state.counters["particle_systems"] = ParticleSystemsAlive();
    }
};

// Whenever the board comes to rest, a 3 x 3 block of it bursts, as a line of bombs would make it.
void KeepBusy(std::mt19937& rng) {
    if (Moved || MovedLastFrame) return;
    const int cx = 1 + int(rng() % (kBoardColumns - 2)), cy = 1 + int(rng() % (kBoardRows - 2));
    for (int x = cx - 1; x <= cx + 1; ++x)
        for (int y = cy - 1; y <= cy + 1; ++y) Elements[x][y].MarkedForDestruction = true;
}

void BM_LevelFrame_BusyArcade(benchmark::State& state) {
    Level level;
    std::mt19937 rng(3);
    for (int i = 0; i < 240; ++i) {
        KeepBusy(rng);
        level.Frame();
    }
    level.update_ms = 0;
    level.frames = 0;
    long particles = 0;
    for (auto _ : state) {
        KeepBusy(rng);
        level.Frame();
        particles += ParticleSystemsAlive();
    }
    level.Report(state);
    state.counters["particle_systems"] = double(particles) / double(level.frames);
}
// Ten seconds of play, the same frames in every run.
BENCHMARK(BM_LevelFrame_BusyArcade)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_LevelFrame_FullBoardAtRest(benchmark::State& state) {
    Level level;
    GM_HasHint = false;
    for (int i = 0; i < 240; ++i) level.Frame();  // the starting board's lines recoloured, the sparks running
    level.update_ms = 0;
    level.frames = 0;
    for (auto _ : state) level.Frame();
    level.Report(state);
}
BENCHMARK(BM_LevelFrame_FullBoardAtRest)->Unit(benchmark::kMillisecond);

// Empty but for one rock in a corner, which keeps the level from being won.
void BM_LevelFrame_EmptyBoard(benchmark::State& state) {
    Level level;
    GM_Objective = objClearBoard;  // nothing drops in
    GM_HasPredefined = true;       // and no move left is no reason to refill
    ClearBoard();
    Elements[0][8].Element = elRock;
    for (int i = 0; i < 240; ++i) level.Frame();
    for (hgeParticleManager* m : {P_Manager, BombSparks, CoreManager, FuseManager}) m->KillAll();
    level.update_ms = 0;
    level.frames = 0;
    for (auto _ : state) level.Frame();
    level.Report(state);
}
BENCHMARK(BM_LevelFrame_EmptyBoard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
