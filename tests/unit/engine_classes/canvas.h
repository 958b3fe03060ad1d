// A headless engine with a 64 x 64 render target to draw into and read back, shared by the
// tests of the engine's utility classes.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "../engine/fixture.h"

struct Canvas : ::testing::Test {
    static constexpr int kSize = 64;
    fixture::Engine eng{kSize, kSize};
    HGE* hge = nullptr;
    std::vector<DWORD> px;  // the last drawing, row by row

    void SetUp() override {
        ASSERT_TRUE(eng.Start());
        hge = eng.hge;
    }
    // Clears the target to opaque black, runs f, and keeps the result in px.
    template <class F> void Draw(F&& f) {
        HTARGET t = hge->Target_Create(kSize, kSize, false);
        ASSERT_TRUE(hge->Gfx_BeginScene(t));
        hge->Gfx_Clear(0xFF000000);
        f();
        hge->Gfx_EndScene();
        HTEXTURE tex = hge->Target_GetTexture(t);
        DWORD* p = hge->Texture_Lock(tex, true);
        ASSERT_NE(p, nullptr);
        px.assign(p, p + kSize * kSize);
        hge->Texture_Unlock(tex);
        hge->Target_Free(t);
    }
    DWORD At(int x, int y) const { return px[size_t(y) * kSize + x]; }
    bool Lit(int x, int y) const { return (At(x, y) & 0x00FFFFFF) != 0; }
    int LitCount() const {
        int n = 0;
        for (DWORD p : px) n += (p & 0x00FFFFFF) != 0;
        return n;
    }
    // The centre of the lit pixels, weighted by brightness; (-1, -1) when nothing is lit.
    void Centroid(float* cx, float* cy) const {
        double sx = 0, sy = 0, sw = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                DWORD p = At(x, y);
                double w = GETR(p) + GETG(p) + GETB(p);
                sx += w * (x + 0.5);
                sy += w * (y + 0.5);
                sw += w;
            }
        *cx = sw > 0 ? float(sx / sw) : -1.0f;
        *cy = sw > 0 ? float(sy / sw) : -1.0f;
    }
    // The brightest pixel (the first of equals, row by row).
    void Brightest(int* bx, int* by) const {
        int best = -1;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                DWORD p = At(x, y);
                int w = int(GETR(p) + GETG(p) + GETB(p));
                if (w > best) {
                    best = w;
                    *bx = x;
                    *by = y;
                }
            }
    }
};
