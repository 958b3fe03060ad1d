// Frame costs of the engine on the offscreen software renderer: a frame of the loading state,
// and scenes of many alpha-blended 64 x 64 sprites at 1280 x 720; a layer made of stretched
// pictures, as a backdrop's are when it is chosen; and the blitter's rows alone, four and eight
// pixels at a time.
//
//   build/tests/bench/engine_bench
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "app/frame.h"
#include "app/startup.h"
#include "assets/catalogue.h"
#include "engine/blit.h"
#include "engine/control.h"
#include "engine/hgesprite.h"
#include "platform/platform.h"

namespace {

// A headless engine at 1280 x 720 that draws every frame it is given.
struct Screen {
    HGE* h = nullptr;
    Screen() {
        engine::HeadlessOptions o;
        o.draw_all = true;
        engine::SetHeadless(o);
        h = hgeCreate(HGE_VERSION);
        h->System_SetState(HGE_SCREENWIDTH, 1280);
        h->System_SetState(HGE_SCREENHEIGHT, 720);
        h->System_SetState(HGE_WINDOWED, true);
        if (!h->System_Initiate()) h = nullptr;
    }
    ~Screen() {
        if (!h) return;
        h->System_Shutdown();
        h->Release();
    }
};

// A 64 x 64 texture with a soft round gem, so blending has real alpha to work on.
HTEXTURE GemTexture(HGE* h) {
    HTEXTURE t = h->Texture_Create(64, 64);
    DWORD* px = h->Texture_Lock(t, false);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float dx = (x - 31.5f) / 32, dy = (y - 31.5f) / 32, d = dx * dx + dy * dy;
            DWORD a = d < 1 ? DWORD((1 - d) * 255) : 0;
            px[y * 64 + x] = ARGB(a, 80 + x * 2, 120 + y, 200);
        }
    h->Texture_Unlock(t);
    return t;
}

void BM_Sprites(benchmark::State& state) {
    Screen screen;
    if (!screen.h) {
        state.SkipWithError("no renderer");
        return;
    }
    HGE* h = screen.h;
    HTEXTURE tex = GemTexture(h);
    hgeSprite spr(tex, 0, 0, 64, 64);
    spr.SetHotSpot(32, 32);
    const int count = int(state.range(0));
    for (auto _ : state) {
        h->Gfx_BeginScene();
        h->Gfx_Clear(0xFF102030);
        for (int i = 0; i < count; ++i) spr.Render(float((i * 37) % 1280), float((i * 53) % 720));
        h->Gfx_EndScene();
    }
    state.SetItemsProcessed(state.iterations() * count);
    h->Texture_Free(tex);
}
BENCHMARK(BM_Sprites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame of the loading state: the frame function and the render function with the
// loading picture stretched over 800 x 600.
void BM_LoadingFrame(benchmark::State& state) {
    Screen screen;
    if (!screen.h) {
        state.SkipWithError("no renderer");
        return;
    }
    hge = screen.h;
    HTEXTURE tex = hge->Texture_Create(512, 512);
    S_LoadScrn = new hgeSprite(tex, 0, 0, 512, 512);
    currentState = gsLoading;
    LoadWait = 1e9f;  // never leaves the loading screen
    for (auto _ : state) {
        FrameFunc();
        RenderFunc();
    }
    delete S_LoadScrn;
    S_LoadScrn = nullptr;
    hge->Texture_Free(tex);
    hge = nullptr;
}
BENCHMARK(BM_LoadingFrame)->Unit(benchmark::kMillisecond);

// One scene into a layer of the 1280 x 720 screen: cleared, and pictures stretched onto it as
// copies, as a backdrop makes its layers when it is chosen. Argument 0: a streak, a 256 x 256
// picture stretched over 720 x 720 in grey, partly past the left edge; 1: a backdrop's halves,
// two 512 x 768 pictures over 640 x 720 each.
void BM_LayerOfStretchedPictures(benchmark::State& state) {
    Screen screen;
    if (!screen.h) {
        state.SkipWithError("no renderer");
        return;
    }
    HGE* h = screen.h;
    const bool halves = state.range(0) == 1;
    const int tw = halves ? 512 : 256, th = halves ? 768 : 256;
    HTEXTURE tex = h->Texture_Create(tw, th);
    DWORD* px = h->Texture_Lock(tex, false);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) px[y * tw + x] = ARGB(255, (x * 7) & 255, (y * 5) & 255, (x ^ y) & 255);
    h->Texture_Unlock(tex);
    hgeSprite spr(tex, 0, 0, float(tw), float(th));
    spr.SetBlendMode(BLEND_COPY);
    const HTARGET layer = h->Layer_Create();
    for (auto _ : state) {
        h->Gfx_BeginScene(layer);
        h->Gfx_Clear(0);
        if (halves) {
            spr.SetColor(0xFFFFFFFF);
            spr.RenderStretch(0, 0, 640, 720);
            spr.RenderStretch(640, 0, 1280, 720);
        } else {
            spr.SetColor(0xFFB2B2B2);
            spr.RenderStretch(-256, 0, 464, 720);
        }
        h->Gfx_EndScene();
    }
    h->Target_Free(layer);
    h->Texture_Free(tex);
}
BENCHMARK(BM_LayerOfStretchedPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// A 768 x 768 picture of light, a third of it opaque, put onto the same 16 rows of a picture
// again and again (so both stay in the processor's caches). The first argument is the blend:
// 0 alpha untinted, 1 adding tinted in grey, 2 adding in white with an alpha, as the streaks
// are added; the second how many pixels at a time (4, 8 or 16), where the processor can.
void BM_BlitRows(benchmark::State& state) {
    const int w = 768, h = 768;
    std::mt19937 rng(1);
    std::vector<uint32_t> src(size_t(w) * h), dst(size_t(w) * 16);
    for (uint32_t& p : src) p = (rng() % 3 ? 0x80000000u : 0xFF000000u) | (rng() & 0x7F7F7F);
    for (uint32_t& p : dst) p = rng();
    const int at_once = int(state.range(1));
    if (engine::blit::UseRowWidth(at_once) != at_once) {
        state.SkipWithError("this processor cannot blend that many pixels at a time");
        engine::blit::UseRowWidth(16);
        return;
    }
    using engine::blit::Tint;
    const Tint tints[] = {{255, 255, 255, 255}, {179, 179, 179, 100}, {255, 255, 255, 100}};
    const Tint tint = tints[state.range(0)];
    const engine::blit::Mode mode = state.range(0) == 0 ? engine::blit::Mode::Alpha : engine::blit::Mode::Add;
    for (auto _ : state)
        for (int y = 0; y < h; y += 16)
            engine::blit::Rect(dst.data(), w, src.data() + size_t(y) * w, w, w, 16, mode, tint);
    state.SetItemsProcessed(state.iterations() * w * h);
    engine::blit::UseRowWidth(16);
}
BENCHMARK(BM_BlitRows)->ArgsProduct({{0, 1, 2}, {4, 8, 16}})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
