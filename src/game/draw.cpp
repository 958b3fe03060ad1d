// The play field's drawing, in layers from the board up to the message in its middle.
#include "game/draw.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/startup.h"
#include "assets/catalogue.h"
#include "engine/hgecolor.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/input.h"
#include "game/setup.h"

// [SECTION] Helpers

namespace {

constexpr float kBarLengthPx = 300;    // a full bar on screen
constexpr float kBarHeightPx = 32;
constexpr float kBarSheetWidth = 480;  // a full bar's region on the sheet "GUI\bars.png"
constexpr float kBarSheetHeight = 60;
constexpr float kFlareEndPx = 295;     // a bar this long or longer shows no glow at its end
constexpr float kFlareSizePx = 96;
constexpr int kBlendAdditive = BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE;  // engine blend 0

DWORD Colour(float r, float g, float b, float a) { return hgeColorRGB(r, g, b, a).GetHWColor(); }
DWORD White(float a) { return Colour(1, 1, 1, a); }

// The sprite of each element code; codes without a kind have none.
hgeSprite* PieceSprite(int code) {
    static hgeSprite** const kPieces[] = {
        nullptr, &Cube, &Orb,  &Triangle, &Octa, &Trapezoid, &Diamond,   &Seventh,  // 0..7
        &Bomb,   &Rock, &Core, &Key,      &Lock, &StopWatch, nullptr,    nullptr,   // 8..15
        nullptr, &Fuse, &TNT_Red, &TNT_Green, &TNT_Blue, &TNT_Yellow,               // 16..21
    };
    if (code < 0 || code >= int(std::size(kPieces)) || !kPieces[code]) return nullptr;
    return *kPieces[code];
}

// Every sprite of the board, coloured together at the start of each frame.
hgeSprite** const kBoardSprites[] = {
    &BckTile, &Tile, &Cube, &Orb,  &Triangle,  &Octa, &Trapezoid, &Diamond,   &Seventh,  &Bomb,
    &Rock,    &Core, &Key,  &Lock, &StopWatch, &Fuse, &TNT_Red,   &TNT_Green, &TNT_Blue, &TNT_Yellow,
};


struct Screen {
    int W, H;
    bool narrow;  // 800 pixels wide or less
};

// Top of both bars: one tile spacing above the board, 9 pixels down.
float BarTop(const Screen& s) { return float(s.H / 2 - (TileSpacing * 9) / 2 - TileSpacing + 9); }

void DrawBoard(const Screen& s) {
    const float size = float(TileSize);
    // All tiles first, then all pieces: a piece gliding into a neighbouring cell stays above
    // the tiles of both cells.
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            const float sx = float(SlotX(x)), sy = float(SlotY(y));
            const bool bck = GM_HasBck && Bck_TileElements[x][y] > 0;
            hgeSprite* tile = bck ? BckTile : Tile;
            if (!tile) continue;
            if (s.narrow)
                tile->RenderStretch(sx - 20, sy - 20, sx - 20 + size, sy - 20 + size);
            else if (bck)
                tile->RenderStretch(sx - 34, sy - 34, sx + 34, sy + 34);
            else
                tile->Render(sx, sy);
        }
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            const E_Tile& cell = Elements[x][y];
            hgeSprite* piece = PieceSprite(cell.Element);
            if (!piece) continue;
            if (s.narrow)
                piece->RenderStretch(cell.PosX - 20, cell.PosY - 20, cell.PosX - 20 + size, cell.PosY - 20 + size);
            else
                piece->Render(cell.PosX, cell.PosY);
        }
}

void DrawFrame(const Screen& s) {
    if (!SprFrame) return;
    const float ox = float(OriginX), oy = float(OriginY);
    SprFrame->SetColor(White(ElementAlphas));
    if (!s.narrow)
        SprFrame->RenderStretch(ox, oy, ox + 775, oy + 640);
    else
        SprFrame->RenderStretch(ox + 8, oy + 8, ox + 624, oy + 516);
}

void DrawGameButton(const Btn& b) {
    const bool held = hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON);
    hgeSprite* look = !b.PointedAt ? Btn_Idle : held ? Btn_Pressed : Btn_Hover;
    if (look) look->RenderStretch(b.x, b.y, b.x + b.Width, b.y + b.Height);
    if (fnt_Sm && b.BtnTxt) {
        fnt_Sm->SetColor(b.PointedAt ? Colour(1.0f, 0.99f, 0.47f, ElementAlphas)
                                     : Colour(0.84f, 0.64f, 0.22f, ElementAlphas));
        fnt_Sm->Render(b.x + b.Width / 2, b.y + b.Height / 2 - 14, HGETEXT_CENTER, b.BtnTxt);
    }
}

void DrawButtons() {
    for (hgeSprite* look : {Btn_Idle, Btn_Hover, Btn_Pressed})
        if (look) look->SetColor(White(ElementAlphas));
    const int count = HasResetAndUndo(GM_Objective) ? 3 : 1;
    for (int i = 0; i < count; ++i) DrawGameButton(GameBtns[i]);
}

// A bar's filled part: length px on screen showing the share length / 300 of the sheet's
// region from (tx, ty). The sprite's full region is put back afterwards.
void DrawBarFill(hgeSprite* bar, float tx, float ty, float length, float bx, float by, DWORD colour) {
    if (!bar || length <= 0) return;
    bar->SetTextureRect(tx, ty, kBarSheetWidth * length / kBarLengthPx, kBarSheetHeight);
    bar->SetColor(colour);
    bar->RenderStretch(bx, by, bx + length, by + kBarHeightPx);
    bar->SetTextureRect(tx, ty, kBarSheetWidth, kBarSheetHeight);
}

void DrawBarEmpty(float bx, float by, DWORD colour) {
    if (!Bar_Empty) return;
    Bar_Empty->SetColor(colour);
    Bar_Empty->RenderStretch(bx, by, bx + kBarLengthPx, by + kBarHeightPx);
}

// The glow at the moving end of a bar that is neither empty nor (nearly) full.
void DrawFlare(hgeSprite* flare, float length, float bx, float by) {
    if (!flare || length <= 0 || length >= kFlareEndPx) return;
    const int blend = flare->GetBlendMode();
    flare->SetBlendMode(kBlendAdditive);
    flare->SetColor(White(ElementAlphas));
    const float x = bx + length - kFlareSizePx / 2, y = by + kBarHeightPx / 2 - kFlareSizePx / 2;
    flare->RenderStretch(x, y, x + kFlareSizePx, y + kFlareSizePx);
    flare->SetBlendMode(blend);
}

void DrawTimeBar(const Screen& s) {
    const float bx = float(s.W / 2 - 310), by = BarTop(s);
    // The starting time of the current arcade level, otherwise the level's time.
    const float full = float(MultiLevelMap_CurrentLevel - 1) * GM_TimeMultiplier + GM_RemainingTime;
    const float f = full > 0 ? std::clamp(RemainingTime / full, 0.0f, 1.0f) : 0.0f;
    const float length = kBarLengthPx * f;
    // White, flushing red when the alarm strikes.
    const DWORD tint = Colour(1, 1 - AlarmColoring, 1 - AlarmColoring, ElementAlphas);

    DrawBarEmpty(bx, by, tint);
    DrawBarFill(Bar_Time, 1, 188, length, bx, by, tint);
    DrawFlare(Bar_FlareGreen, length, bx, by);
    if (StopWatch) {
        StopWatch->SetColor(tint);
        StopWatch->RenderStretch(bx - 34, by - 2, bx - 34 + 32, by - 2 + 32);
    }
}

void DrawTargetBar(const Screen& s) {
    const float bx = float(s.W / 2 + 10), by = BarTop(s);
    const float done = GM_Objective == objCollectSeventh ? float(SeventhMatches) : MatchesMade;
    const float r = TargetMatches > 0 ? std::max(done / TargetMatches, 0.0f) : 1.0f;
    const float length = std::min(kBarLengthPx * r, kBarLengthPx);
    const DWORD colour = White(ElementAlphas);

    DrawBarEmpty(bx, by, colour);
    DrawBarFill(Bar_Step, 1, 127, length, bx, by, colour);
    DrawFlare(Bar_FlareBlue, length, bx, by);
}

void DrawParticles() {
    for (hgeParticleSystem* ps : {HintParticles, SelParticles, Sel2Particles})
        if (ps) ps->Render();
    if (P_Manager) P_Manager->Render();
    if (CoreSteadyParticles) CoreSteadyParticles->Render();
    for (hgeParticleManager* pm : {BombSparks, CoreManager, FuseManager})
        if (pm) pm->Render();
}

// "Level" and the number of the arcade level or the puzzle, below the board's left end (on
// a narrow screen the puzzle's number goes to the top middle, clear of the buttons).
void DrawLevelNumber(const Screen& s) {
    const bool puzzle = GM_Objective == objPuzzle;
    hgeFont* font = s.narrow ? fnt_Sm : fnt_Med;
    if (!font || !GameStrings) return;
    float lx = float(s.W / 2 - (TileSpacing * 11) / 2 + TileSpacing / 3);
    float ly = float(s.H / 2 + (TileSpacing * 9) / 2 + TileSpacing / 3);
    if (puzzle && s.narrow) {
        lx = float(s.W / 2);
        ly = 12;
    }
    const char* label = GameStrings->GetString("Level");
    const std::string number = std::to_string(puzzle ? PuzzleCurrentLvl + 1 : MultiLevelMap_CurrentLevel);
    font->SetColor(White(ElementAlphas));
    font->Render(lx, ly, HGETEXT_CENTER, label);
    font->Render(lx + font->GetStringWidth(label) - 10, ly, HGETEXT_CENTER, number.c_str());
}

// Slides in from the right at the top: only the window's lower-left quarter shows.
void DrawTrophyPopUp() {
    if (SprGenericWnd) {
        SprGenericWnd->SetColor(White(1));
        SprGenericWnd->RenderStretch(TrophyPosX, -128, TrophyPosX + 256, 128);
    }
    if (TrophyDisplay) {
        TrophyDisplay->SetColor(White(1));
        TrophyDisplay->RenderStretch(TrophyPosX + 24, 8, TrophyPosX + 120, 104);
    }
}

void DrawCentralTxt(const Screen& s) {
    if (!fnt_Big || !CentralTxt) return;
    fnt_Big->SetColor(White(CentralTxtAlpha));
    fnt_Big->Render(float(s.W / 2), float(s.H / 2 - 24), HGETEXT_CENTER, CentralTxt);
}

}  // namespace

// [SECTION] Draw

void DrawGame() {
    Screen s;
    s.W = hge->System_GetState(HGE_SCREENWIDTH);
    s.H = hge->System_GetState(HGE_SCREENHEIGHT);
    s.narrow = s.W <= 800;

    for (hgeSprite** sprite : kBoardSprites)
        if (*sprite) (*sprite)->SetColor(White(ElementAlphas));
    DrawBoard(s);
    DrawFrame(s);
    DrawButtons();
    if (Timed) DrawTimeBar(s);
    if (GM_TargetAmount > 0) DrawTargetBar(s);
    DrawParticles();  // the effects lie over the board and do not fade with it
    if (MultiLevelMap || GM_Objective == objPuzzle) DrawLevelNumber(s);
    if (DisplayingTrophy) DrawTrophyPopUp();
    if (CentralTxtAlpha > 0) DrawCentralTxt(s);
}
