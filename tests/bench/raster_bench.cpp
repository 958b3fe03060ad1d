// The cost per pixel of our software rasterizer on its heavy loads: a 32 x 32-node water mesh
// over 512 x 512 pixels drawn 1:1 with its nodes moved up to 1.5 pixels, and turned particle
// quads. The same mesh through SDL's software renderer is the figure to beat. And the stretch
// of the picture into a full screen, ours against SDL's.
//
//   build/tests/bench/raster_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/blit.h"
#include "engine/raster.h"

namespace {

using engine::raster::Blend;
using engine::raster::Vertex;

constexpr int kScreenW = 1280, kScreenH = 720;
constexpr int kNodes = 32, kMeshPx = 512, kTexPx = 512;

struct Mesh {
    std::vector<Vertex> v;
    std::vector<int> idx;
};

// Nodes on a 512-pixel square at the centre of the screen, each moved by a fixed wave.
Mesh WaterMesh(uint32_t argb, bool vary) {
    Mesh m;
    const float step = float(kMeshPx) / (kNodes - 1);
    const float x0 = (kScreenW - kMeshPx) / 2.0f, y0 = (kScreenH - kMeshPx) / 2.0f;
    for (int j = 0; j < kNodes; ++j)
        for (int i = 0; i < kNodes; ++i) {
            float dx = 1.5f * std::sin(i * 0.7f + j * 0.3f), dy = 1.5f * std::cos(i * 0.4f - j * 0.9f);
            uint32_t c = vary ? argb - uint32_t((i + j) % 16) * 0x01010101u : argb;
            m.v.push_back({x0 + i * step + dx, y0 + j * step + dy, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c),
                           uint8_t(c >> 24), float(i) / (kNodes - 1), float(j) / (kNodes - 1)});
        }
    for (int j = 0; j + 1 < kNodes; ++j)
        for (int i = 0; i + 1 < kNodes; ++i) {
            int n = j * kNodes + i;
            for (int k : {n, n + 1, n + kNodes + 1, n, n + kNodes + 1, n + kNodes}) m.idx.push_back(k);
        }
    return m;
}

std::vector<uint32_t> Picture(int size, bool soft_disc) {
    std::vector<uint32_t> px(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1, d = dx * dx + dy * dy;
            uint32_t a = soft_disc ? (d < 1 ? uint32_t((1 - d) * 255) : 0) : 255;
            uint32_t r = x * 7 & 255, g = y * 5 & 255, b = (x ^ y) & 255;
            px[size_t(y) * size + x] = a << 24 | r << 16 | g << 8 | b;
        }
    return px;
}

// Nanoseconds per covered pixel, next to the usual time per frame.
void CountPixels(benchmark::State& state, double pixels_per_draw) {
    state.counters["ns/px"] = benchmark::Counter(pixels_per_draw * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
}

// Arguments: blend (0 Copy, 1 Alpha, 2 Add), vertex colour (0 white, 1 one colour, 2 varying),
// eight pixels at a time where the processor can (1) or not (0).
void BM_RasterMesh(benchmark::State& state) {
    if (engine::blit::UseWideRows(state.range(2) != 0) != (state.range(2) != 0)) {
        state.SkipWithError("this processor has no AVX2");
        return;
    }
    const Blend blend = Blend(state.range(0));
    const uint32_t color = state.range(1) == 0 ? 0xFFFFFFFFu : 0xC0FFE0A0u;
    Mesh m = WaterMesh(color, state.range(1) == 2);
    std::vector<uint32_t> tex = Picture(kTexPx, false), screen(size_t(kScreenW) * kScreenH, 0xFF203040u);
    for (auto _ : state) {
        engine::raster::DrawTriangles({screen.data(), kScreenW, kScreenH, kScreenW}, {0, 0, 0, 0},
                                      {tex.data(), kTexPx, kTexPx, kTexPx}, m.v.data(), int(m.v.size()), m.idx.data(),
                                      int(m.idx.size()), blend);
        benchmark::ClobberMemory();
    }
    CountPixels(state, double(kMeshPx) * kMeshPx);
    engine::blit::UseWideRows(true);
}
BENCHMARK(BM_RasterMesh)->ArgsProduct({{0, 1, 2}, {0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Arguments: blend (1 Alpha, 2 Add), eight pixels at a time (1) or not (0). 2000 soft 32 x 32
// particles of one colour, each turned.
void BM_RasterParticles(benchmark::State& state) {
    if (engine::blit::UseWideRows(state.range(1) != 0) != (state.range(1) != 0)) {
        state.SkipWithError("this processor has no AVX2");
        return;
    }
    constexpr int kCount = 2000, kSize = 32;
    const Blend blend = Blend(state.range(0));
    std::vector<uint32_t> tex = Picture(kSize, true), screen(size_t(kScreenW) * kScreenH, 0xFF203040u);
    std::vector<Vertex> v;
    std::vector<int> idx;
    for (int i = 0; i < kCount; ++i) {
        float cx = 40 + (i * 97 % 1200), cy = 40 + (i * 61 % 640), a = i * 0.37f, r = kSize / std::sqrt(2.0f);
        int first = int(v.size());
        for (int k = 0; k < 4; ++k) {
            float t = a + k * 1.5707964f;
            float u = k == 1 || k == 2, w = k >= 2;
            v.push_back({cx + r * std::cos(t), cy + r * std::sin(t), 255, 200, 120, 180, u, w});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(first + k);
    }
    for (auto _ : state) {
        engine::raster::DrawTriangles({screen.data(), kScreenW, kScreenH, kScreenW}, {0, 0, 0, 0},
                                      {tex.data(), kSize, kSize, kSize}, v.data(), int(v.size()), idx.data(),
                                      int(idx.size()), blend);
        benchmark::ClobberMemory();
    }
    CountPixels(state, double(kCount) * kSize * kSize);
    engine::blit::UseWideRows(true);
}
BENCHMARK(BM_RasterParticles)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The water mesh through SDL's software renderer, white vertices; argument 0 copies, 1 blends.
void BM_SdlMesh(benchmark::State& state) {
    Mesh m = WaterMesh(0xFFFFFFFFu, false);
    std::vector<uint32_t> tex = Picture(kTexPx, false);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(screen);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTexPx, kTexPx);
    SDL_UpdateTexture(t, nullptr, tex.data(), kTexPx * 4);
    SDL_SetTextureBlendMode(t, state.range(0) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    std::vector<SDL_Vertex> sv;
    for (const Vertex& p : m.v) sv.push_back({{p.x, p.y}, {p.r, p.g, p.b, p.a}, {p.u, p.v}});
    for (auto _ : state) {
        SDL_RenderGeometry(r, t, sv.data(), int(sv.size()), m.idx.data(), int(m.idx.size()));
        SDL_RenderFlush(r);
    }
    CountPixels(state, double(kMeshPx) * kMeshPx);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_SdlMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// The game's 1024 x 768 picture stretched into a full screen of 1280 x 1024 (to 1280 x 960):
// ours (0) against SDL_SoftStretchLinear (1).
void BM_StretchToFullScreen(benchmark::State& state) {
    std::vector<uint32_t> src(1024 * 768), dst(1280 * 1024);
    for (size_t i = 0; i < src.size(); ++i) src[i] = uint32_t(i * 2654435761u);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), 1024, 768, 32, 1024 * 4, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(dst.data(), 1280, 1024, 32, 1280 * 4, SDL_PIXELFORMAT_RGB888);
    SDL_Rect to{0, 32, 1280, 960};
    for (auto _ : state) {
        if (state.range(0) == 0) engine::blit::StretchLinear(src.data(), 1024, 768, 1024, dst.data() + 32 * 1280, 1280, 960, 1280);
        else SDL_SoftStretchLinear(s, nullptr, d, &to);
        benchmark::DoNotOptimize(dst.data());
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(d);
}
BENCHMARK(BM_StretchToFullScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
