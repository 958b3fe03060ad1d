// The animated backdrops.
#include "assets/backdrops.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "app/startup.h"
#include "assets/catalogue.h"
#include "audio/audio.h"
#include "players/trophies.h"
#include "story/scenery.h"
#include "ui/mainmenu.h"

// [SECTION] State

int Backdrop_Type = 0;
float Backdrop_Alpha = 0.0f;
bool FinishedFadeIn = false;
float StreakAlphas[4] = {0, 0, 0, 0};
float StreakAlphasVariant[4] = {0, 0, 0, 0};
bool SwapStreakAnim[4] = {false, false, false, false};
int SpecialFeatureEnabled = 0;
float t = 0.0f;
int nDist = 32;
hgeDistortionMesh* dis = nullptr;
hgeParticleSystem* BugParticles = nullptr;

static const float kWaterClockPerS = 0.55f;
static const float kStreakGrey = 0.7f;
static const float kFinalRoomStreakGrey = 0.9f;
static const char* kNatureLoop = "\\Audio\\Sounds\\Nature_Loop.ogg";

// [SECTION] Helpers

static DWORD Grey(float level, float alpha) {
    DWORD c = DWORD(level * 255.0f + 0.5f);
    DWORD a = DWORD(std::fmin(std::fmax(alpha, 0.0f), 1.0f) * 255.0f + 0.5f);
    return ARGB(a, c, c, c);
}

static DWORD White(float alpha) { return Grey(1.0f, alpha); }

static void Stretch(hgeSprite* s, float x1, float y1, float x2, float y2) {
    if (s) s->RenderStretch(x1, y1, x2, y2);
}

static void Additive(hgeSprite* s, DWORD color, float x1, float y1, float x2, float y2) {
    if (!s) return;
    s->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
    s->SetColor(color);
    s->RenderStretch(x1, y1, x2, y2);
}

// The left and right halves of a picture in the current layout, tinted with the fade.
static void DrawHalves(hgeSprite* left, hgeSprite* right, int w, int h) {
    const float half = float(w / 2);
    const DWORD tint = White(Backdrop_Alpha);
    if (left) left->SetColor(tint);
    if (right) right->SetColor(tint);
    if (w > 800) {
        Stretch(left, half - 640, 0, half, 768);
        Stretch(right, half, 0, half + 640, 768);
    } else {
        Stretch(left, half - 500, 0, half, float(h));
        Stretch(right, half, 0, half + 500, float(h));
    }
}

// A glow of half-size s centred on (cx, cy).
static void Glow(float cx, float cy, float s) {
    if (!P_Sel) return;
    P_Sel->SetColor(White(StreakAlphas[0]));
    P_Sel->RenderStretch(cx - s, cy - s, cx + s, cy + s);
}

// [SECTION] Init

void InitBackdrops() {
    srand(unsigned(time(nullptr)));
    static const float kPulsePerS[4] = {0.3f, 0.2f, 0.45f, 0.37f};
    for (int i = 0; i < 4; ++i) StreakAlphasVariant[i] = kPulsePerS[i];
    if (!dis) {
        dis = new hgeDistortionMesh(nDist, nDist);
        dis->SetTexture(SNatureBck ? SNatureBck->GetTexture() : 0);
        dis->SetTextureRect(0, 0, 512, 512);
        dis->SetBlendMode(BLEND_ALPHABLEND | BLEND_ZWRITE);
        dis->Clear(0xFF000000, 0.5f);
    }
    if (!BugParticles) BugParticles = new hgeParticleSystem("Particles\\Nature_Bugs.psi", P_Nature);
}

// [SECTION] Progress

void SetBackdrop(int id) {
    if (id != Backdrop_Type) {
        if (id == 1) {
            EnvPath = kNatureLoop;
            SetCurrentEnvSound(EnvPath.c_str());
            EnvSndOn = true;
        } else if (id > 1) {
            StopEnvSound();
            EnvSndOn = false;
        }
    }
    SpecialFeatureEnabled = 0;
    Backdrop_Type = id;
    Backdrop_Alpha = 0.0f;
    FinishedFadeIn = false;
    if (BugParticles) BugParticles->Stop(true);
}

void UpdateBackdrop(float dt) {
    t += kWaterClockPerS * dt;

    if (Backdrop_Alpha < 1.0f) {
        Backdrop_Alpha = std::fmin(Backdrop_Alpha + dt, 1.0f);
        for (float& a : StreakAlphas) a = Backdrop_Alpha;
    }
    if (Backdrop_Alpha == 1.0f) FinishedFadeIn = true;

    // The streaks pulse once the pictures are in; every one starts falling from 1.
    if ((Backdrop_Type < 4 || Backdrop_Type == 11) && Backdrop_Alpha == 1.0f) {
        for (int i = 0; i < 4; ++i) {
            const float v = StreakAlphasVariant[i];
            if (!SwapStreakAnim[i]) {
                if (StreakAlphas[i] < 1.0f) StreakAlphas[i] += v * dt;
                if (StreakAlphas[i] >= 1.0f) {
                    StreakAlphas[i] = 1.0f;
                    SwapStreakAnim[i] = true;
                }
            }
            if (SwapStreakAnim[i]) {
                if (StreakAlphas[i] > 0.0f) StreakAlphas[i] -= v * dt;
                if (StreakAlphas[i] <= 0.0f) {
                    StreakAlphas[i] = 0.0f;
                    SwapStreakAnim[i] = false;
                }
            }
        }
    }

    if (Backdrop_Type == 1) {
        if (dis) {
            // The border nodes stay put, so the edges of the water stay straight.
            for (int i = 1; i < nDist - 1; ++i)
                for (int j = 1; j < nDist - 1; ++j) {
                    const float phase = 2.0f * float(i + j) + 10.0f * t;
                    dis->SetDisplacement(j, i, 1.5f * cosf(phase), 1.5f * sinf(phase), HGEDISP_NODE);
                }
        }
        if (BugParticles) {
            const int w = hge->System_GetState(HGE_SCREENWIDTH);
            const int h = hge->System_GetState(HGE_SCREENHEIGHT);
            BugParticles->Update(dt);
            BugParticles->FireAt(float(rand() % w), float(rand() % h));
        }
    }
}

// [SECTION] Draw

static void DrawNature(int w, int h) {
    const float half = float(w / 2);
    const bool wide = w > 800;
    if (dis) {
        for (int i = 1; i < nDist; ++i)
            for (int j = 1; j < nDist; ++j) dis->SetColor(j, i, White(Backdrop_Alpha));
        dis->Render(half - 390, wide ? 254.0f : 88.0f);
    }
    DrawHalves(SNatureBckNoWater_1, SNatureBckNoWater_2, w, h);
    const float side = float(h);
    hgeSprite* streaks[4] = {SNatureStreaks1, SNatureStreaks2, SNatureStreaks3, SNatureStreaks4};
    const float left[4] = {-256, 0, 128, 256};
    for (int k = 0; k < 4; ++k)
        Additive(streaks[k], Grey(kStreakGrey, StreakAlphas[k]), left[k], 0, left[k] + side, side);
    if (BugParticles) BugParticles->Render();
}

static void DrawStartingRoom(int w, int h) {
    const float half = float(w / 2);
    const float fh = float(h);
    DrawHalves(SStartingRoom_1, SStartingRoom_2, w, h);
    if (w > 800) {
        Additive(SSR_Streaks, Grey(kStreakGrey, StreakAlphas[0]), half - 512, 101, half + fh - 512, fh + 101);
        Additive(SSR_Streaks, Grey(kStreakGrey, StreakAlphas[1]), half - 562, 226, half + fh - 542, fh + 226);
        Additive(SSR_Streaks, Grey(kStreakGrey, StreakAlphas[2]), half - 592, 250, half + fh - 572, fh + 250);
    } else {
        Additive(SSR_Streaks, Grey(kStreakGrey, StreakAlphas[0]), half - 390, 79, half + fh - 390, fh + 79);
        Additive(SSR_Streaks, Grey(kStreakGrey, StreakAlphas[1]), half - 421, 177, half + fh - 421, fh + 177);
        Additive(SSR_Streaks, Grey(kStreakGrey, StreakAlphas[2]), half - 440, 195, half + fh - 440, fh + 195);
    }
    // The lamps light one by one as the first boards are solved; the scrying screen wakes last.
    struct Feature {
        float wide_cx, wide_cy, narrow_cx, narrow_cy;  // wide: from the middle; narrow: absolute
    };
    static const Feature kGlows[5] = {
        {0, 0, 0, 0}, {231, 400, 581, 314}, {365, 405, 686, 317}, {516, 411, 795, 321}, {23, 376, 419, 294},
    };
    const int f = SpecialFeatureEnabled;
    if (f < 1 || f > 4) return;
    const bool wide = w > 800;
    if (f == 4 && SSR_Screen) {
        if (wide) SSR_Screen->RenderStretch(half - 62, 287, half + 119, 472);
        else SSR_Screen->RenderStretch(349, 230, 488, 365);
    }
    const Feature& g = kGlows[f];
    if (wide) Glow(half + g.wide_cx, g.wide_cy, 256);
    else Glow(g.narrow_cx, g.narrow_cy, 128);
}

static void DrawCorridor(int w, int h) {
    const float half = float(w / 2);
    const bool wide = w > 800;
    DrawHalves(SCorridor_1, SCorridor_2, w, h);
    if (SC_Lock) {
        SC_Lock->SetColor(White(Backdrop_Alpha));
        for (int k = 0; k < 6; ++k) {
            if (HotSpotProgress[k]) continue;
            if (wide) SC_Lock->RenderStretch(half - 67, 203.0f + 26 * k, half + 24, 234.0f + 26 * k);
            else SC_Lock->RenderStretch(half - 50, 160.0f + 20 * k, half + 16, 182.0f + 20 * k);
        }
    }
    if (wide) {
        Additive(SC_Streaks1, Grey(kStreakGrey, StreakAlphas[0]), half - 400, 32, half, 873);
        Additive(SC_Streaks2, Grey(kStreakGrey, StreakAlphas[1]), half, 32, half + 400, 873);
    } else {
        Additive(SC_Streaks1, Grey(kStreakGrey, StreakAlphas[0]), half - 320, 32, half, 692);
        Additive(SC_Streaks2, Grey(kStreakGrey, StreakAlphas[1]), half, 32, half + 320, 692);
    }
    if (SpecialFeatureEnabled != 1) return;
    float mx = 0, my = 0;
    hge->Input_GetMousePos(&mx, &my);
    const float px = mx - 10, py = my - 3;
    if (!(py > 0 && py < 768)) return;
    for (int k = 0; k < 6; ++k) {
        if (HotSpotProgress[k]) continue;
        // Three doors left and three right of a central gap.
        float left, right;
        if (k < 3) {
            left = wide ? half + 128 * k - 512 : half + 128 * k - 432;
            right = wide ? half + 128 * k - 384 : half + 128 * k - 304;
        } else {
            left = wide ? half + 128 * k - 288 : half + 128 * k - 338;
            right = wide ? half + 128 * k - 160 : half + 128 * k - 210;
        }
        if (!(px > left && px < right)) continue;
        if (wide) Additive(Doors[k], 0xFFFFFFFF, half - 640, 0, half + 640, 768);
        else Additive(Doors[k], 0xFFFFFFFF, half - 500, 0, half + 500, 600);
    }
}

static void DrawFinalRoom(int w, int h) {
    const float half = float(w / 2);
    const bool wide = w > 800;
    DrawHalves(SFinalRoom_1, SFinalRoom_2, w, h);
    if (SpecialFeatureEnabled == 1) {
        if (Ravo_Full) {
            Ravo_Full->SetColor(White(Backdrop_Alpha));
            if (wide) Ravo_Full->RenderStretch(half - 240, 170, half - 10, 780);
            else Ravo_Full->RenderStretch(half - 240, 150, half - 60, 627);
        }
        if (!IsTimedMode) UnlockedRelaxed = true;
    }
    if (wide) {
        Additive(SFRStreaks1, Grey(kFinalRoomStreakGrey, StreakAlphas[0]), half - 640, 0, half + 304, 768);
        Additive(SFRStreaks2, Grey(kFinalRoomStreakGrey, StreakAlphas[1]), half - 640, 0, half + 469, 768);
    } else {
        Additive(SFRStreaks1, Grey(kFinalRoomStreakGrey, StreakAlphas[0]), half - 500, 0, half + 237, 600);
        Additive(SFRStreaks2, Grey(kFinalRoomStreakGrey, StreakAlphas[1]), half - 500, 0, half + 366, 600);
    }
}

void DrawBackdrop() {
    const int w = hge->System_GetState(HGE_SCREENWIDTH);
    const int h = hge->System_GetState(HGE_SCREENHEIGHT);
    // The rooms 0 to 5, the main door: pictures only.
    hgeSprite* const kPlain[][2] = {
        {SRoom_0_1, SRoom_0_2}, {SRoom_1_1, SRoom_1_2}, {SRoom_2_1, SRoom_2_2}, {SRoom_3_1, SRoom_3_2},
        {SRoom_4_1, SRoom_4_2}, {SRoom_5_1, SRoom_5_2}, {SMainDoor_1, SMainDoor_2},
    };
    switch (Backdrop_Type) {
    case 1: DrawNature(w, h); break;
    case 2: DrawStartingRoom(w, h); break;
    case 3: DrawCorridor(w, h); break;
    case 4: case 5: case 6: case 7: case 8: case 9: case 10:
        DrawHalves(kPlain[Backdrop_Type - 4][0], kPlain[Backdrop_Type - 4][1], w, h);
        break;
    case 11: DrawFinalRoom(w, h); break;
    default: break;  // 0 and 12 and above: nothing
    }
}
