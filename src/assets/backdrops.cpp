// The animated backdrops.
//
// Drawing cost. Where there is no GPU every pixel drawn costs CPU time, so the parts of a
// backdrop that do not change are drawn once into screen layers of the engine and put back from
// there, only where they are needed, while each frame still shows exactly what the drawing
// order below says:
//   - a picture's two halves, once its fade-in is over: one layer, put back as a copy where it
//     is opaque, blended where the water (or nothing) shows through, and not at all where it
//     is clear; the water is drawn only below the parts that let it show;
//   - each light streak, always stretched over the same square: one layer holding it
//     stretched and in its grey, of which only the parts that add light are added, in white
//     with the streak's alpha (the same pixels as the grey and the alpha applied together,
//     for one multiply less a pixel).
// The layers are drawn between frames (UpdateBackdrop), redrawn when the engine reports their
// content lost (device reset, window mode toggled), and until they are ready the sprites are
// drawn straight as before. BackdropCache = false always draws straight, for comparison.
#include "assets/backdrops.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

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
// Draws the unchanging layers from cached copies once they are ready (the default); false draws
// every sprite straight, the reference picture the tests compare the cached drawing with.
bool BackdropCache = true;

static const float kWaterClockPerS = 0.55f;
static const float kStreakGrey = 0.7f;
static const float kFinalRoomStreakGrey = 0.9f;
static const char* kNatureLoop = "\\Audio\\Sounds\\Nature_Loop.ogg";
static const int kAdditive = BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;
static const float kWaterSidePx = 512;  // the mesh's texture rectangle, drawn at its own size

// One additive pass of a light streak: a sprite in a grey of some level, with the alpha of one
// entry of StreakAlphas, stretched over a fixed rectangle.
struct StreakPass {
    hgeSprite* sprite;
    float grey;
    int alpha;  // index into StreakAlphas
    float x1, y1, x2, y2;
};

// A rectangle of a layer to put back, in whole game pixels, and the blend value to use.
struct LayerRect {
    float x1, y1, x2, y2;
    int blend;
};

// The halves of the current picture at full opacity, in a layer.
struct HalvesCache {
    HTARGET layer = 0;
    hgeSprite *left = nullptr, *right = nullptr;  // what it holds, for which screen
    HTEXTURE left_tex = 0, right_tex = 0;
    int w = 0, h = 0;
    bool ready = false;
    std::vector<LayerRect> rects;
    int cols = 0, rows = 0;
    std::vector<char> see;  // per cell, row by row: some pixel of it lets what is below show
};

// A streak stretched over its rectangle, in a layer, and where it adds light.
struct StreakCache {
    HTARGET layer = 0;
    hgeSprite* sprite = nullptr;
    HTEXTURE tex = 0;
    float grey = 0;  // the grey the layer holds it in
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool ready = false;
    unsigned long used = 0;  // the last preparation that needed it
    std::vector<LayerRect> rects;
};

static HalvesCache Halves;
static StreakCache Streaks[4];  // as many as one backdrop draws
static unsigned long CachePass = 0;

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
    s->SetBlendMode(kAdditive);
    s->SetColor(color);
    s->RenderStretch(x1, y1, x2, y2);
}

// The halves of backdrop id; false for the ids that draw none.
static bool HalvesOf(int id, hgeSprite** left, hgeSprite** right) {
    hgeSprite* const kHalves[][2] = {
        {SNatureBckNoWater_1, SNatureBckNoWater_2},
        {SStartingRoom_1, SStartingRoom_2},
        {SCorridor_1, SCorridor_2},
        {SRoom_0_1, SRoom_0_2}, {SRoom_1_1, SRoom_1_2}, {SRoom_2_1, SRoom_2_2},
        {SRoom_3_1, SRoom_3_2}, {SRoom_4_1, SRoom_4_2}, {SRoom_5_1, SRoom_5_2},
        {SMainDoor_1, SMainDoor_2},
        {SFinalRoom_1, SFinalRoom_2},
    };
    if (id < 1 || id > 11) return false;
    *left = kHalves[id - 1][0];
    *right = kHalves[id - 1][1];
    return true;
}

static bool CurrentHalves(hgeSprite** left, hgeSprite** right) { return HalvesOf(Backdrop_Type, left, right); }

// The pictures of the backdrops are held in memory only for the last few chosen: each one's
// halves take 8 MB decoded. The one chosen now is decoded on a worker while its fade-in starts
// (about 30 ms for two halves), so one is enough: every change fades in from black anyway.
static const int kBackdropsKept = 1;
static int KeptBackdrops[kBackdropsKept] = {};  // most recent first; 0 = none

static void WantHalves(int id, bool wanted) {
    hgeSprite *left = nullptr, *right = nullptr;
    if (!hge || !HalvesOf(id, &left, &right)) return;
    for (hgeSprite* s : {left, right})
        if (s && s->GetTexture()) hge->Texture_Want(s->GetTexture(), wanted);
}

static void KeepBackdrop(int id) {
    if (id < 1 || id > 11) return;
    int* at = std::find(KeptBackdrops, KeptBackdrops + kBackdropsKept, id);
    if (at == KeptBackdrops + kBackdropsKept) {
        at = KeptBackdrops + kBackdropsKept - 1;  // the one chosen longest ago goes
        WantHalves(*at, false);
    }
    std::rotate(KeptBackdrops, at, at + 1);
    KeptBackdrops[0] = id;
    WantHalves(id, true);
}

// Whether the halves can be drawn without waiting for their decode. A picture not decoded yet
// is left out for the first tenth of its fade-in (at most 26 of 255 there, on black), while
// its worker finishes; later the drawing waits for it.
static bool HalvesShowable(hgeSprite* left, hgeSprite* right) {
    if (Backdrop_Alpha >= 0.1f) return true;
    for (hgeSprite* s : {left, right})
        if (s && !hge->Texture_IsReady(s->GetTexture())) return false;
    return true;
}

// Where the halves go in the current layout: the left one in r[0], the right one in r[1].
static void HalfRects(int w, int h, float r[2][4]) {
    const float half = float(w / 2);
    const bool wide = w > 800;
    const float side = wide ? 640.0f : 500.0f, bottom = wide ? 768.0f : float(h);
    const float rects[2][4] = {{half - side, 0, half, bottom}, {half, 0, half + side, bottom}};
    std::copy(&rects[0][0], &rects[0][0] + 8, &r[0][0]);
}

// The streak passes of the current backdrop in the current layout, in drawing order; returns
// how many (at most 4).
static int CurrentStreaks(int w, int h, StreakPass out[4]) {
    const float half = float(w / 2);
    const float fh = float(h);
    const bool wide = w > 800;
    const float g = kStreakGrey, fg = kFinalRoomStreakGrey;
    auto put = [&](std::initializer_list<StreakPass> passes) {
        int n = 0;
        for (const StreakPass& p : passes) out[n++] = p;
        return n;
    };
    switch (Backdrop_Type) {
    case 1:  // squares of the screen's height whatever the layout
        return put({{SNatureStreaks1, g, 0, -256, 0, fh - 256, fh},
                    {SNatureStreaks2, g, 1, 0, 0, fh, fh},
                    {SNatureStreaks3, g, 2, 128, 0, fh + 128, fh},
                    {SNatureStreaks4, g, 3, 256, 0, fh + 256, fh}});
    case 2:
        if (wide)
            return put({{SSR_Streaks, g, 0, half - 512, 101, half + fh - 512, fh + 101},
                        {SSR_Streaks, g, 1, half - 562, 226, half + fh - 542, fh + 226},
                        {SSR_Streaks, g, 2, half - 592, 250, half + fh - 572, fh + 250}});
        return put({{SSR_Streaks, g, 0, half - 390, 79, half + fh - 390, fh + 79},
                    {SSR_Streaks, g, 1, half - 421, 177, half + fh - 421, fh + 177},
                    {SSR_Streaks, g, 2, half - 440, 195, half + fh - 440, fh + 195}});
    case 3:
        if (wide)
            return put({{SC_Streaks1, g, 0, half - 400, 32, half, 873},
                        {SC_Streaks2, g, 1, half, 32, half + 400, 873}});
        return put({{SC_Streaks1, g, 0, half - 320, 32, half, 692},
                    {SC_Streaks2, g, 1, half, 32, half + 320, 692}});
    case 11:
        if (wide)
            return put({{SFRStreaks1, fg, 0, half - 640, 0, half + 304, 768},
                        {SFRStreaks2, fg, 1, half - 640, 0, half + 469, 768}});
        return put({{SFRStreaks1, fg, 0, half - 500, 0, half + 237, 600},
                    {SFRStreaks2, fg, 1, half - 500, 0, half + 366, 600}});
    default: return 0;
    }
}

// Whether the cache holds the pass's sprite, in its grey, over its rectangle.
static bool SamePass(const StreakCache& c, const StreakPass& p) {
    return c.sprite == p.sprite && c.tex == p.sprite->GetTexture() && c.grey == p.grey && c.x1 == p.x1 &&
           c.y1 == p.y1 && c.x2 == p.x2 && c.y2 == p.y2;
}

// [SECTION] Cached layers

// What the pixels of one cell of a layer hold, as the display shows them.
struct CellSeen {
    bool any_alpha = false;  // some pixel is not clear
    bool all_opaque = true;  // every pixel is opaque
    bool any_light = false;  // some pixel would add light: colour and alpha both above 0
};

// Cells of this many game pixels square: smaller ones fit the parts to draw more tightly,
// larger ones make fewer rectangles.
static const int kCellPx = 16;

// Reads a layer cell by cell; cols x rows cells cover the w x h screen, the last ones cut
// short. Empty when the layer can't be read.
static std::vector<CellSeen> SeeCells(HTARGET layer, int w, int h, int* cols, int* rows) {
    *cols = (w + kCellPx - 1) / kCellPx;
    *rows = (h + kCellPx - 1) / kCellPx;
    const HTEXTURE tex = hge->Target_GetTexture(layer);
    const int tw = hge->Texture_GetWidth(tex), th = hge->Texture_GetHeight(tex);
    const DWORD* px = tex ? hge->Texture_Lock(tex, true) : nullptr;
    if (!px) return {};
    // A cell holds the display pixels whose centres lie in it (a layer may have more pixels
    // than the game, in a scaled full screen).
    auto edge = [](int game, int n, int pixels) {
        const float at = std::ceil(float(game) * float(pixels) / float(n) - 0.5f);
        return std::clamp(int(at), 0, pixels);
    };
    std::vector<int> xs(size_t(*cols) + 1), ys(size_t(*rows) + 1);
    for (int c = 0; c <= *cols; ++c) xs[size_t(c)] = edge(std::min(c * kCellPx, w), w, tw);
    for (int r = 0; r <= *rows; ++r) ys[size_t(r)] = edge(std::min(r * kCellPx, h), h, th);
    std::vector<CellSeen> cells(size_t(*cols) * size_t(*rows));
    for (int r = 0; r < *rows; ++r)
        for (int y = ys[size_t(r)]; y < ys[size_t(r) + 1]; ++y) {
            const DWORD* line = px + size_t(y) * size_t(tw);
            for (int c = 0; c < *cols; ++c) {
                DWORD any = 0, all = 0xFFFFFFFFu, light = 0;  // without a branch a pixel
                for (int x = xs[size_t(c)]; x < xs[size_t(c) + 1]; ++x) {
                    const DWORD p = line[x];
                    any |= p;
                    all &= p;
                    light |= (p & 0x00FFFFFFu) && (p >> 24) ? 1u : 0u;
                }
                CellSeen& cell = cells[size_t(r) * size_t(*cols) + size_t(c)];
                cell.any_alpha |= (any >> 24) != 0;
                cell.all_opaque &= (all >> 24) == 255;
                cell.any_light |= light != 0;
            }
        }
    hge->Texture_Unlock(tex);
    return cells;
}

// Turns cells into as few rectangles as runs allow: neighbours in a row that take the same
// blend value join, and so do equal runs of consecutive rows. blend_of gives a cell's blend
// value, or -1 for a cell that needs no drawing. Copies come first: the rectangles do not
// overlap, so their order does not matter, and runs of one kind draw in one call.
template <class BlendOf>
static std::vector<LayerRect> MergeCells(const std::vector<CellSeen>& cells, int cols, int rows, int w, int h,
                                         BlendOf blend_of) {
    std::vector<LayerRect> out;
    std::vector<size_t> open, next;  // rectangles that reach the bottom of the previous row
    for (int r = 0; r < rows; ++r) {
        next.clear();
        const float y1 = float(r * kCellPx), y2 = float(std::min((r + 1) * kCellPx, h));
        for (int c = 0; c < cols;) {
            const int blend = blend_of(cells[size_t(r) * size_t(cols) + size_t(c)]);
            int end = c + 1;
            while (end < cols && blend_of(cells[size_t(r) * size_t(cols) + size_t(end)]) == blend) ++end;
            if (blend >= 0) {
                const float x1 = float(c * kCellPx), x2 = float(std::min(end * kCellPx, w));
                auto grow = std::find_if(open.begin(), open.end(), [&](size_t i) {
                    return out[i].x1 == x1 && out[i].x2 == x2 && out[i].blend == blend && out[i].y2 == y1;
                });
                if (grow != open.end()) {
                    out[*grow].y2 = y2;
                    next.push_back(*grow);
                } else {
                    out.push_back({x1, y1, x2, y2, blend});
                    next.push_back(out.size() - 1);
                }
            }
            c = end;
        }
        std::swap(open, next);
    }
    std::stable_partition(out.begin(), out.end(), [](const LayerRect& r) { return r.blend == BLEND_COPY; });
    return out;
}

static bool EnsureLayer(HTARGET& layer) {
    if (!layer || !hge->Target_GetTexture(layer)) layer = hge->Layer_Create();
    return layer != 0;
}

// Draws a sprite stretched as it is, its own alpha included, into the open layer scene; the
// sprite keeps its blend value and colours.
static void DrawCopy(hgeSprite* s, float x1, float y1, float x2, float y2, DWORD color = 0xFFFFFFFF) {
    const int blend = s->GetBlendMode();
    DWORD colors[4];
    for (int i = 0; i < 4; ++i) colors[i] = s->GetColor(i);
    s->SetBlendMode(BLEND_COPY);
    s->SetColor(color);
    s->RenderStretch(x1, y1, x2, y2);
    s->SetBlendMode(blend);
    for (int i = 0; i < 4; ++i) s->SetColor(colors[i], i);
}

// The halves cache, if it holds these halves for this screen and may be used now.
static const HalvesCache* ReadyHalves(hgeSprite* left, hgeSprite* right, int w, int h) {
    const HalvesCache& c = Halves;
    if (!BackdropCache || Backdrop_Alpha != 1.0f || !c.ready) return nullptr;
    if (c.left != left || c.right != right || c.w != w || c.h != h) return nullptr;
    if ((left && left->GetTexture() != c.left_tex) || (right && right->GetTexture() != c.right_tex)) return nullptr;
    return hge->Target_HasContent(c.layer) ? &c : nullptr;
}

static bool BlendsByAlpha(const hgeSprite* s) {
    return !s || ((s->GetBlendMode() & BLEND_ALPHABLEND) && !(s->GetBlendMode() & BLEND_COPY));
}

static void PrepareHalves(hgeSprite* left, hgeSprite* right, int w, int h) {
    if (ReadyHalves(left, right, w, h)) return;
    HalvesCache& c = Halves;
    c.ready = false;
    // The layer holds what alpha blending of the halves would put down; other blend values
    // are drawn straight.
    if ((!left && !right) || !BlendsByAlpha(left) || !BlendsByAlpha(right)) return;
    if (!EnsureLayer(c.layer) || !hge->Gfx_BeginScene(c.layer)) return;
    hge->Gfx_Clear(0);
    float r[2][4];
    HalfRects(w, h, r);
    if (left) DrawCopy(left, r[0][0], r[0][1], r[0][2], r[0][3]);
    if (right) DrawCopy(right, r[1][0], r[1][1], r[1][2], r[1][3]);
    hge->Gfx_EndScene();

    int cols = 0, rows = 0;
    const std::vector<CellSeen> cells = SeeCells(c.layer, w, h, &cols, &rows);
    if (cells.empty()) return;
    c.rects = MergeCells(cells, cols, rows, w, h, [](const CellSeen& s) {
        return !s.any_alpha ? -1 : s.all_opaque ? BLEND_COPY : BLEND_DEFAULT;
    });
    c.cols = cols, c.rows = rows;
    c.see.resize(cells.size());
    std::transform(cells.begin(), cells.end(), c.see.begin(), [](const CellSeen& s) { return char(!s.all_opaque); });
    c.left = left, c.right = right;
    c.left_tex = left ? left->GetTexture() : 0, c.right_tex = right ? right->GetTexture() : 0;
    c.w = w, c.h = h;
    c.ready = true;
}

// The cached copy of a streak pass, if there is one ready.
static const StreakCache* ReadyStreak(const StreakPass& p) {
    if (!BackdropCache || !p.sprite) return nullptr;
    for (const StreakCache& c : Streaks)
        if (c.ready && SamePass(c, p))
            return hge->Target_HasContent(c.layer) ? &c : nullptr;
    return nullptr;
}

static void PrepareStreak(const StreakPass& p, int w, int h) {
    if (!p.sprite) return;
    StreakCache* c = nullptr;
    for (StreakCache& s : Streaks)
        if (SamePass(s, p)) c = &s;
    if (!c) {  // the one unused for longest, never one this preparation needs
        for (StreakCache& s : Streaks)
            if (s.used != CachePass && (!c || s.used < c->used)) c = &s;
        if (!c) return;
        c->ready = false;
    }
    c->used = CachePass;
    if (c->ready && hge->Target_HasContent(c->layer)) return;
    c->ready = false;
    if (!EnsureLayer(c->layer) || !hge->Gfx_BeginScene(c->layer)) return;
    hge->Gfx_Clear(0);
    DrawCopy(p.sprite, p.x1, p.y1, p.x2, p.y2, Grey(p.grey, 1.0f));
    hge->Gfx_EndScene();
    int cols = 0, rows = 0;
    const std::vector<CellSeen> cells = SeeCells(c->layer, w, h, &cols, &rows);
    if (cells.empty()) return;
    c->rects = MergeCells(cells, cols, rows, w, h, [](const CellSeen& s) { return s.any_light ? kAdditive : -1; });
    c->sprite = p.sprite;
    c->tex = p.sprite->GetTexture();
    c->grey = p.grey;
    c->x1 = p.x1, c->y1 = p.y1, c->x2 = p.x2, c->y2 = p.y2;
    c->ready = true;
}

// The water is drawn as a copy where the halves are cached: then its texture must be opaque
// in the mesh's rectangle, which is looked at once per texture.
static HTEXTURE WaterTexSeen = 0;
static bool WaterTexOpaque = false;

static void PrepareWater() {
    const HTEXTURE tex = dis ? dis->GetTexture() : 0;
    if (!tex || tex == WaterTexSeen) return;
    WaterTexSeen = tex;
    WaterTexOpaque = false;
    float x, y, w, h;
    dis->GetTextureRect(&x, &y, &w, &h);
    const int left = int(x), top = int(y);
    const int width = std::min(int(w), hge->Texture_GetWidth(tex) - left);
    const int height = std::min(int(h), hge->Texture_GetHeight(tex) - top);
    if (width <= 0 || height <= 0) return;
    const DWORD* px = hge->Texture_Lock(tex, true, left, top, width, height);
    if (!px) return;
    WaterTexOpaque = std::all_of(px, px + size_t(width) * size_t(height), [](DWORD p) { return (p >> 24) == 255; });
    hge->Texture_Unlock(tex);
}

// The water mesh with every node opaque: its texture, and the nodes of row 0 and column 0
// that keep the colour they were cleared to (the others are white at full opacity then).
static bool WaterIsOpaque() {
    if (!dis || !WaterTexOpaque || dis->GetTexture() != WaterTexSeen) return false;
    for (int i = 0; i < nDist; ++i)
        if (GETA(dis->GetColor(0, i)) != 255 || GETA(dis->GetColor(i, 0)) != 255) return false;
    return true;
}

// Brings the layers the current backdrop draws from up to date, between frames: the engine
// draws into layers only outside the frame's scene.
static void PrepareCaches() {
    if (!BackdropCache || !hge) return;
    const int w = hge->System_GetState(HGE_SCREENWIDTH);
    const int h = hge->System_GetState(HGE_SCREENHEIGHT);
    ++CachePass;
    StreakPass passes[4];
    const int n = CurrentStreaks(w, h, passes);
    for (int i = 0; i < n; ++i) PrepareStreak(passes[i], w, h);
    hgeSprite *left = nullptr, *right = nullptr;
    if (Backdrop_Alpha == 1.0f && CurrentHalves(&left, &right)) PrepareHalves(left, right, w, h);
    if (Backdrop_Type == 1) PrepareWater();
}

// [SECTION] Init

void InitBackdrops() {
    // From the engine's generator: seeded from the clock in the game, from the runner's seed in
    // a replay, so a replay places the fireflies as it did before.
    srand(unsigned(hge->Random_Int(0, 0x7FFFFFFF)));
    static const float kPulsePerS[4] = {0.3f, 0.2f, 0.45f, 0.37f};
    for (int i = 0; i < 4; ++i) StreakAlphasVariant[i] = kPulsePerS[i];
    // Made anew on every call, so a catalogue loaded again never leaves the water or the insects
    // on freed textures and sprites (the game itself calls this once).
    delete dis;
    dis = new hgeDistortionMesh(nDist, nDist);
    dis->SetTexture(SNatureBck ? SNatureBck->GetTexture() : 0);
    dis->SetTextureRect(0, 0, kWaterSidePx, kWaterSidePx);
    dis->SetBlendMode(BLEND_ALPHABLEND | BLEND_ZWRITE);
    dis->Clear(0xFF000000, 0.5f);
    delete BugParticles;
    BugParticles = new hgeParticleSystem("Particles\\Nature_Bugs.psi", P_Nature);
    // No cached layer yet. Layers of an engine that was shut down went with it; within one
    // engine this runs once.
    Halves = HalvesCache();
    for (StreakCache& c : Streaks) c = StreakCache();
    std::fill(KeptBackdrops, KeptBackdrops + kBackdropsKept, 0);
    WaterTexSeen = 0;
    WaterTexOpaque = false;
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
    KeepBackdrop(id);
    Backdrop_Type = id;
    Backdrop_Alpha = 0.0f;
    FinishedFadeIn = false;
    if (BugParticles) BugParticles->Stop(true);
    // The new backdrop's layers at once, in the frame that chose it: its first frame then draws
    // from them, where drawing its streaks straight would cost that frame as much again.
    PrepareCaches();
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

    PrepareCaches();
}

// [SECTION] Draw

// The left and right halves of a picture in the current layout, tinted with the fade.
static void DrawHalves(hgeSprite* left, hgeSprite* right, int w, int h) {
    const DWORD tint = White(Backdrop_Alpha);
    if (left) left->SetColor(tint);
    if (right) right->SetColor(tint);
    // At no opacity they leave what is below as it is (the first frame of a fade-in), which
    // spares that frame taking their pictures in.
    if (GETA(tint) == 0 && BlendsByAlpha(left) && BlendsByAlpha(right)) return;
    if (const HalvesCache* c = ReadyHalves(left, right, w, h)) {
        for (const LayerRect& r : c->rects) hge->Gfx_RenderLayer(c->layer, r.x1, r.y1, r.x2, r.y2, r.blend);
        return;
    }
    if (!HalvesShowable(left, right)) return;
    float r[2][4];
    HalfRects(w, h, r);
    Stretch(left, r[0][0], r[0][1], r[0][2], r[0][3]);
    Stretch(right, r[1][0], r[1][1], r[1][2], r[1][3]);
}

static void DrawStreaks(int w, int h) {
    StreakPass passes[4];
    const int n = CurrentStreaks(w, h, passes);
    for (int i = 0; i < n; ++i) {
        const StreakPass& p = passes[i];
        const DWORD color = Grey(p.grey, StreakAlphas[p.alpha]);
        const StreakCache* c = ReadyStreak(p);
        if (!c) {
            Additive(p.sprite, color, p.x1, p.y1, p.x2, p.y2);
            continue;
        }
        p.sprite->SetBlendMode(kAdditive);  // as the straight drawing leaves the sprite
        p.sprite->SetColor(color);
        if (GETA(color) == 0) continue;  // adds nothing
        const DWORD light = White(StreakAlphas[p.alpha]);  // the grey is in the layer
        for (const LayerRect& r : c->rects) hge->Gfx_RenderLayer(c->layer, r.x1, r.y1, r.x2, r.y2, r.blend, light);
    }
}

// A glow of half-size s centred on (cx, cy).
static void Glow(float cx, float cy, float s) {
    if (!P_Sel) return;
    P_Sel->SetColor(White(StreakAlphas[0]));
    P_Sel->RenderStretch(cx - s, cy - s, cx + s, cy + s);
}

// Whether some cell of the halves cache that lets what is below show lies in the rectangle.
static bool ShowsThrough(const HalvesCache& c, float x1, float y1, float x2, float y2) {
    const int c1 = std::max(0, int(std::floor(x1 / kCellPx))), c2 = std::min(c.cols - 1, int(std::floor(x2 / kCellPx)));
    const int r1 = std::max(0, int(std::floor(y1 / kCellPx))), r2 = std::min(c.rows - 1, int(std::floor(y2 / kCellPx)));
    for (int r = r1; r <= r2; ++r)
        for (int col = c1; col <= c2; ++col)
            if (c.see[size_t(r) * size_t(c.cols) + size_t(col)]) return true;
    return false;
}

// The water with its top-left corner at (x, y). Below cached halves only the cells of the mesh
// under a part that lets it show are drawn (the halves cover the rest at once), as a copy when
// the water is opaque; the mesh draws every cell, so those cells are put together here from its
// nodes exactly as it puts them together.
static void DrawWater(float x, float y, const HalvesCache* below) {
    if (!below) {
        dis->Render(x, y);
        return;
    }
    const int cols = dis->GetCols(), rows = dis->GetRows();
    const HTEXTURE tex = dis->GetTexture();
    float tx, ty, tw, th;
    dis->GetTextureRect(&tx, &ty, &tw, &th);
    const float texw = tex ? float(std::max(hge->Texture_GetWidth(tex), 1)) : 1.0f;
    const float texh = tex ? float(std::max(hge->Texture_GetHeight(tex), 1)) : 1.0f;
    const float cellw = tw / float(cols - 1), cellh = th / float(rows - 1);
    hgeQuad q;
    q.tex = tex;
    q.blend = WaterIsOpaque() ? BLEND_COPY : dis->GetBlendMode();
    auto node = [&](hgeVertex& v, int col, int row) {
        float dx, dy;
        dis->GetDisplacement(col, row, &dx, &dy, HGEDISP_TOPLEFT);
        v = hgeVertex{dx + x, dy + y, 0.5f, dis->GetColor(col, row), (tx + float(col) * cellw) / texw,
                      (ty + float(row) * cellh) / texh};
    };
    for (int row = 0; row + 1 < rows; ++row)
        for (int col = 0; col + 1 < cols; ++col) {
            node(q.v[0], col, row);
            node(q.v[1], col + 1, row);
            node(q.v[2], col + 1, row + 1);
            node(q.v[3], col, row + 1);
            float x1 = q.v[0].x, y1 = q.v[0].y, x2 = x1, y2 = y1;
            for (const hgeVertex& v : q.v) {
                x1 = std::min(x1, v.x), x2 = std::max(x2, v.x);
                y1 = std::min(y1, v.y), y2 = std::max(y2, v.y);
            }
            if (ShowsThrough(*below, x1, y1, x2, y2)) hge->Gfx_RenderQuad(&q);
        }
}

static void DrawNature(int w, int h) {
    const float half = float(w / 2);
    const bool wide = w > 800;
    if (dis) {
        for (int i = 1; i < nDist; ++i)
            for (int j = 1; j < nDist; ++j) dis->SetColor(j, i, White(Backdrop_Alpha));
        DrawWater(half - 390, wide ? 254.0f : 88.0f, ReadyHalves(SNatureBckNoWater_1, SNatureBckNoWater_2, w, h));
    }
    DrawHalves(SNatureBckNoWater_1, SNatureBckNoWater_2, w, h);
    DrawStreaks(w, h);
    if (BugParticles) BugParticles->Render();
}

static void DrawStartingRoom(int w, int h) {
    const float half = float(w / 2);
    DrawHalves(SStartingRoom_1, SStartingRoom_2, w, h);
    DrawStreaks(w, h);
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
    DrawStreaks(w, h);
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
    DrawStreaks(w, h);
}

void DrawBackdrop() {
    const int w = hge->System_GetState(HGE_SCREENWIDTH);
    const int h = hge->System_GetState(HGE_SCREENHEIGHT);
    hgeSprite *left = nullptr, *right = nullptr;
    switch (Backdrop_Type) {
    case 1: DrawNature(w, h); break;
    case 2: DrawStartingRoom(w, h); break;
    case 3: DrawCorridor(w, h); break;
    case 4: case 5: case 6: case 7: case 8: case 9: case 10:  // the rooms 0 to 5, the main door: pictures only
        CurrentHalves(&left, &right);
        DrawHalves(left, right, w, h);
        break;
    case 11: DrawFinalRoom(w, h); break;
    default: break;  // 0 and 12 and above: nothing
    }
}
