// The game's particle presets (content/Images/Particles), run the way the game runs them: the
// bursts spawned through managers end by themselves, a fuse's sweep reaches the far end of its
// row or column, the selection trail lives exactly as long as it is fired, and the insects
// spread over the whole screen.
//
// With BRV_PRESET_SHOTS=DIR set, each scene is also saved as DIR/<preset>.png, drawn with soft
// round glows in place of the particle sheet, to look at while tuning the presets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "../engine/fixture.h"
#include "engine/hgeparticle.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kW = 800, kH = 600;
constexpr int kCell = 64;  // the board of the wide screens: 11 x 9 cells of 64 pixels
constexpr int kBoardX = (kW - 11 * kCell) / 2, kBoardY = 8;

std::string Preset(const char* name) {
    return std::string(BRV_SOURCE_DIR) + "/content/Images/Particles/" + name;
}

struct Presets : ::testing::Test {
    fixture::Engine eng{kW, kH};
    HGE* hge = nullptr;
    std::map<std::string, hgeSprite*> sprites;
    std::vector<HTEXTURE> textures;

    void SetUp() override {
        ASSERT_TRUE(eng.Start());
        hge = eng.hge;
        // The particle images as the catalogue cuts them: size, hot spot in the middle, blend.
        struct Img {
            const char* name;
            int size;
            DWORD rgb;
            float core;  // 0..1: how much of the radius is a bright core
            int blend;
        } imgs[] = {
            {"P_Nature", 32, 0xE8FF90, 0.15f, BLEND_DEFAULT}, {"P_Hint", 32, 0xFFF2B0, 0.1f, 0},
            {"P_Sel", 32, 0xFFFFFF, 0.1f, 0},                  {"P_Sel2", 32, 0xB0E0FF, 0.1f, 0},
            {"P_Explo", 64, 0xFFD890, 0.2f, 0},                {"P_Spark", 32, 0xFFF0A0, 0.3f, BLEND_DEFAULT},
            {"P_Core", 32, 0xC0F0FF, 0.15f, 0},                {"P_Fuse", 32, 0xFFC060, 0.15f, 0},
        };
        for (const Img& i : imgs) {
            HTEXTURE t = Glow(i.size, i.rgb, i.core);
            textures.push_back(t);
            hgeSprite* s = new hgeSprite(t, 0, 0, float(i.size), float(i.size));
            s->SetHotSpot(i.size / 2.0f, i.size / 2.0f);
            s->SetBlendMode(i.blend);
            sprites[i.name] = s;
        }
    }
    void TearDown() override {
        for (auto& [name, s] : sprites) delete s;
        for (HTEXTURE t : textures) hge->Texture_Free(t);
    }

    // A soft round glow: white-hot core fading to the rim.
    HTEXTURE Glow(int size, DWORD rgb, float core) {
        HTEXTURE t = hge->Texture_Create(size, size);
        DWORD* p = hge->Texture_Lock(t, false);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = d >= 1 ? 0 : std::pow(1 - d, 2.0f);
                float hot = d < core ? 1 - d / core : 0;
                auto ch = [&](int shift) {
                    float c = float((rgb >> shift) & 0xFF) / 255.0f;
                    return DWORD(std::lround(255 * std::min(1.0f, c + (1 - c) * hot)));
                };
                p[y * size + x] = ARGB(std::lround(255 * a), ch(16), ch(8), ch(0));
            }
        hge->Texture_Unlock(t);
        return t;
    }

    hgeParticleSystemInfo Info(const char* file, const char* sprite) {
        hgeParticleSystemInfo info;
        EXPECT_TRUE(hgeLoadParticlePreset(Preset(file).c_str(), info)) << file;
        info.sprite = sprites[sprite];
        return info;
    }

    // The board's cells, dark, under the effects.
    void Board() {
        hgeSprite tile(0, 0, 0, 1, 1);
        for (int cx = 0; cx < 11; ++cx)
            for (int cy = 0; cy < 9; ++cy) {
                tile.SetColor((cx + cy) % 2 ? 0xFF1E2430 : 0xFF262C3A);
                float x = float(kBoardX + cx * kCell), y = float(kBoardY + cy * kCell);
                tile.RenderStretch(x + 1, y + 1, x + kCell - 1, y + kCell - 1);
            }
    }
    static float CellX(int cx) { return float(kBoardX + cx * kCell + kCell / 2); }
    static float CellY(int cy) { return float(kBoardY + cy * kCell + kCell / 2); }

    // Draws a frame; saves it when shots were asked for.
    template <class F> void Frame(F&& draw, const char* shot = nullptr) {
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0xFF000000);
        draw();
        hge->Gfx_EndScene();
        const char* dir = std::getenv("BRV_PRESET_SHOTS");
        if (shot && dir) {
            EXPECT_TRUE(engine::SaveFrame(std::string(dir) + "/" + shot + ".png"));
        }
    }
    // What draw draws, as pixels, through a render target of the screen's size.
    template <class F> std::vector<DWORD> Pixels(F&& draw) {
        HTARGET t = hge->Target_Create(kW, kH, false);
        hge->Gfx_BeginScene(t);
        hge->Gfx_Clear(0xFF000000);
        draw();
        hge->Gfx_EndScene();
        HTEXTURE tex = hge->Target_GetTexture(t);
        DWORD* p = hge->Texture_Lock(tex, true);
        std::vector<DWORD> px;
        if (p) px.assign(p, p + kW * kH);
        hge->Texture_Unlock(tex);
        hge->Target_Free(t);
        EXPECT_EQ(px.size(), size_t(kW * kH));
        px.resize(size_t(kW * kH));
        return px;
    }
};

TEST_F(Presets, EveryPresetReadsCleanly) {
    for (const char* f : {"Nature_Bugs.psi", "Sel_Particle.psi", "Explo.psi", "Bomb_Spark.psi", "Core.psi",
                          "FuseHorzXPlode.psi", "FuseVertXPlode.psi"}) {
        hgeParticleSystemInfo info;
        EXPECT_TRUE(hgeLoadParticlePreset(Preset(f).c_str(), info)) << f;
    }
    EXPECT_EQ(eng.Log().find("not understood"), std::string::npos) << eng.Log();
}

TEST_F(Presets, BurstsSpawnedThroughManagersEndByThemselves) {
    struct {
        const char* file;
        const char* sprite;
        float ends_within;  // seconds
    } cases[] = {
        {"Explo.psi", "P_Explo", 1.0f},         {"Bomb_Spark.psi", "P_Spark", 1.0f},
        {"Core.psi", "P_Core", 1.0f},           {"Sel_Particle.psi", "P_Core", 1.0f},
        {"FuseHorzXPlode.psi", "P_Fuse", 1.2f}, {"FuseVertXPlode.psi", "P_Fuse", 1.2f},
    };
    for (auto& c : cases) {
        hgeParticleSystemInfo info = Info(c.file, c.sprite);
        hgeParticleManager pm;
        pm.SpawnPS(&info, 400, 300);
        pm.Update(kDt);
        EXPECT_GT(pm.GetSystemsAlive(), 0) << c.file;
        float t = kDt;
        while (pm.GetSystemsAlive() && t < 10) {
            pm.Update(kDt);
            t += kDt;
        }
        EXPECT_LE(t, c.ends_within) << c.file;
    }

    // How the play field uses them, for the eye: a line of three bursting and single pieces at
    // four moments of their burst; bomb sparks and core shimmers as they run.
    hgeParticleSystemInfo explo = Info("Explo.psi", "P_Explo"), spark = Info("Bomb_Spark.psi", "P_Spark"),
                          core = Info("Core.psi", "P_Core"), fuse = Info("Core.psi", "P_Fuse"),
                          steady = Info("Sel_Particle.psi", "P_Core");
    hgeParticleManager xplo, sparks, cores;
    const float kShotAt = 2.0f;
    const float ages[] = {0.05f, 0.15f, 0.3f, 0.5f};
    float delay_spark = 0, delay_core = 0;
    for (float t = 0; t < kShotAt; t += kDt) {
        for (int i = 0; i < 4; ++i)
            if (t < kShotAt - ages[i] && t + kDt >= kShotAt - ages[i]) {
                xplo.SpawnPS(&explo, CellX(1 + 2 * i), CellY(1));
                if (i == 1)
                    for (int k = 0; k < 3; ++k) xplo.SpawnPS(&explo, CellX(3 + k), CellY(3));
            }
        if ((delay_spark -= kDt) <= 0) {
            sparks.SpawnPS(&spark, CellX(2) - 3, CellY(6) - 27);
            delay_spark = 0.35f;
        }
        if ((delay_core -= kDt) <= 0) {
            cores.SpawnPS(&core, CellX(5), CellY(6));
            cores.SpawnPS(&fuse, CellX(8), CellY(6));
            float a = t * 3.0f;
            cores.SpawnPS(&steady, CellX(5) + 28 * std::sin(a), CellY(6) + 28 * std::cos(a));
            delay_core = 0.08f;
        }
        xplo.Update(kDt);
        sparks.Update(kDt);
        cores.Update(kDt);
    }
    Frame([&] {
        Board();
        xplo.Render();
        sparks.Render();
        cores.Render();
    }, "Explo_Spark_Core");
}

TEST_F(Presets, AFuseSweepReachesTheFarEndOfItsRowOrColumn) {
    struct {
        const char* file;
        int cx, cy;         // where the line burst: one cell in from the edge
        int far_x, far_y;   // the centre of the far end's cell
    } cases[] = {
        {"FuseHorzXPlode.psi", 1, 4, 10, 4},
        {"FuseVertXPlode.psi", 5, 1, 5, 8},
    };
    for (auto& c : cases) {
        hgeParticleSystemInfo info = Info(c.file, "P_Fuse");
        hgeParticleManager pm;
        pm.SpawnPS(&info, CellX(c.cx), CellY(c.cy));
        bool reached = false;
        int shots = 0;
        for (float t = 0; t < 1.0f && pm.GetSystemsAlive(); t += kDt) {
            pm.Update(kDt);
            if ((shots == 0 && t >= 0.2f) || (shots == 1 && t >= 0.45f)) {
                std::string name = std::string(c.file) + (shots++ ? "_0.45s" : "_0.2s");
                Frame([&] {
                    Board();
                    pm.Render();
                }, name.c_str());
            }
            if (reached) continue;
            std::vector<DWORD> px = Pixels([&] { pm.Render(); });
            // Something bright on the line at or beyond the far cell's centre.
            int fx = int(CellX(c.far_x)), fy = int(CellY(c.far_y));
            for (int d = 0; d < kCell / 2 && !reached; ++d)
                for (int side = -4; side <= 4 && !reached; ++side) {
                    DWORD p = c.far_x != c.cx ? px[size_t(fy + side) * kW + fx + d] : px[size_t(fy + d) * kW + fx + side];
                    reached = GETR(p) > 120;
                }
        }
        EXPECT_TRUE(reached) << c.file;
    }
}

TEST_F(Presets, TheSelectionTrailLivesWhileItIsFired) {
    // Fired every frame on a circle round a piece, half a turn a second, like the selection.
    hgeParticleSystemInfo sel = Info("Sel_Particle.psi", "P_Sel"), sel2 = Info("Sel_Particle.psi", "P_Sel2"),
                          hint = Info("Sel_Particle.psi", "P_Hint");
    hgeParticleSystem a(&sel), b(&sel2), h(&hint);
    float cx = CellX(3), cy = CellY(4), hx = CellX(7), hy = CellY(4);
    float t = 0, last_fire = -1;
    for (; t < 2.0f; t += kDt) {
        float th = 3.14159265f * t;
        a.FireAt(cx + 35 * std::sin(th), cy + 35 * std::cos(th));
        b.FireAt(cx - 35 * std::sin(th), cy - 35 * std::cos(th));
        if (t - last_fire >= 0.06f) {  // a slower caller: every 0.06 s
            float th2 = 170.0f * 3.14159265f / 180.0f * t;
            h.FireAt(hx + 35 * std::sin(th2), hy + 35 * std::cos(th2));
            last_fire = t;
        }
        a.Update(kDt);
        b.Update(kDt);
        h.Update(kDt);
        if (t > 0.1f) {
            ASSERT_GT(a.GetParticlesAlive(), 5) << "fired every frame, it never goes out (t " << t << ")";
            ASSERT_GT(h.GetParticlesAlive(), 3);
        }
    }
    Frame([&] {
        Board();
        a.Render();
        b.Render();
        h.Render();
    }, "Sel_Particle");
    int frames = 0;
    while (a.GetAge() != -2.0f && frames < 600) {
        a.Update(kDt);
        ++frames;
    }
    EXPECT_LE(frames * kDt, 1.0f) << "no longer fired, the trail is gone within a second";
}

TEST_F(Presets, TheInsectsSpreadOverTheScreen) {
    hgeParticleSystemInfo info = Info("Nature_Bugs.psi", "P_Nature");
    hgeParticleSystem bugs(&info);
    for (float t = 0; t < 12.0f; t += kDt) {
        bugs.Update(kDt);
        bugs.FireAt(float(hge->Random_Int(0, kW - 1)), float(hge->Random_Int(0, kH - 1)));
    }
    EXPECT_GE(bugs.GetParticlesAlive(), 15);
    EXPECT_LE(bugs.GetParticlesAlive(), 60);
    hgeSprite meadow(0, 0, 0, 1, 1);
    Frame([&] {
        for (int i = 0; i < 24; ++i) {
            float f = i / 24.0f;
            meadow.SetColor(ARGB(255, int(20 + 30 * f), int(26 + 60 * f), int(48 + 10 * f)));
            meadow.RenderStretch(0, float(i * kH / 24), kW, float((i + 1) * kH / 24));
        }
        bugs.Render();
    }, "Nature_Bugs");
    std::vector<DWORD> px = Pixels([&] { bugs.Render(); });
    int quadrants[4] = {};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (GETG(px[size_t(y) * kW + x]) > 80) ++quadrants[(y >= kH / 2) * 2 + (x >= kW / 2)];
    for (int q = 0; q < 4; ++q) EXPECT_GT(quadrants[q], 0) << "quadrant " << q;
    bugs.Stop(true);
    EXPECT_EQ(bugs.GetParticlesAlive(), 0);
}

}  // namespace
