// The tutorial window.
#include "ui/tutorial.h"

#include <algorithm>
#include <cstring>

#include "app/startup.h"
#include "assets/catalogue.h"
#include "lang/language.h"

// [SECTION] State

float WndTrX = 0, WndTrY = 0;
float WndTrTargetY = 0;
bool IsTutorialActive = false;
bool WasTrWndActive = false;
hgeStringTable* TutorialStrings = nullptr;
Btn CloseBtn;
std::string TutTxt;
std::string TutPicID;
// Mouse buttons as the previous ProgressTutWnd call found them, kept up to date even while the
// window is closed.
static bool LKSLState = false, LKSRState = false;

static const float kSlidePxPerS = 1350.0f;
static const float kCloseW = 180, kCloseH = 50;

// [SECTION] Helpers

static int ScreenW() { return hge->System_GetState(HGE_SCREENWIDTH); }
static int ScreenH() { return hge->System_GetState(HGE_SCREENHEIGHT); }

// Hangs the button's bottom edge 480 below the window's top, so it must run again after each move
// of WndTrY. It reads CloseBtn.Height, which InitTutWnd therefore sets first.
static void PlaceCloseButton() {
    CloseBtn.x = float(ScreenW() / 2) - kCloseW / 2;
    CloseBtn.y = WndTrY + 480 - CloseBtn.Height;
}

// What a picture key shows.
enum class Picture { None, Sprite, StepBars, TimeBars, PuzzleTrophy };

// Searches the table from the top for an exact match. An unknown or empty key gives Picture::None,
// and sprite comes back null for everything except Picture::Sprite rows.
static Picture PictureOf(const std::string& key, hgeSprite*& sprite) {
    struct Row {
        const char* key;
        // The address of the global rather than its value: the table is built once, on the first
        // call, while the sprite pointer is read anew at each lookup.
        hgeSprite** sprite;
        Picture kind;
    };
    static const Row kPictures[] = {
        {"Tut_00", &Tut_00, Picture::Sprite},     {"Tut_01", nullptr, Picture::StepBars},
        {"M_Arcade", nullptr, Picture::StepBars}, {"Tut_02", nullptr, Picture::TimeBars},
        {"Tut_12", nullptr, Picture::TimeBars},   {"Tut_03", &Tut_01, Picture::Sprite},
        {"Tut_04", &Tut_02, Picture::Sprite},     {"M_Puzzle", &Tut_02, Picture::Sprite},
        {"Tut_05", &Tut_03, Picture::Sprite},     {"Tut_08", &Tut_03, Picture::Sprite},
        {"Tut_10", &Tut_03, Picture::Sprite},     {"Tut_06", &Tut_04, Picture::Sprite},
        {"Tut_07", &Tut_04, Picture::Sprite},     {"Tut_09", &Tut_04, Picture::Sprite},
        {"Tut_13", &Tut_04, Picture::Sprite},     {"Tut_11", &Tut_05, Picture::Sprite},
        {"Tut_14", &Tut_06, Picture::Sprite},     {"Tut_15", &Tut_06, Picture::Sprite},
        {"Tut_16", &Tut_07, Picture::Sprite},     {"Tut_17", &Tut_08, Picture::Sprite},
        {"Tut_18", &Tut_09, Picture::Sprite},     {"Tut_19", &Tut_12, Picture::Sprite},
        {"Tut_20", &Tut_10, Picture::Sprite},     {"Tut_21", &Tut_11, Picture::Sprite},
        {"M_Puzzle_Win", nullptr, Picture::PuzzleTrophy},
    };
    sprite = nullptr;
    for (const Row& r : kPictures) {
        if (key != r.key) continue;
        if (r.sprite) sprite = *r.sprite;
        return r.kind;
    }
    return Picture::None;
}

// A bar 340 x 40 at (x, y) showing width w of the sheet's 480 x 60 region from (tx, ty).
static void DrawBar(hgeSprite* bar, float tx, float ty, float w, float x, float y) {
    if (!bar) return;
    bar->SetColor(0xFFFFFFFF);
    bar->SetTextureRect(tx, ty, w, 60);
    // Region and drawn width shrink by the same factor, so the bar is cut off rather than
    // squeezed: w = 240 gives 170 of the 340 pixels.
    bar->RenderStretch(x, y, x + 340.0f * (w / 480.0f), y + 40);
    // Puts the full region back, since the same sprite is drawn again with other widths.
    bar->SetTextureRect(tx, ty, 480, 60);
}

static void DrawFlare(hgeSprite* flare, float cx, float cy) {
    if (!flare) return;
    // The additive mode is only for this draw; the sprite gets its former mode back below.
    const int blend = flare->GetBlendMode();
    flare->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
    flare->SetColor(0xFFFFFFFF);
    flare->RenderStretch(cx - 48, cy - 48, cx + 48, cy + 48);
    flare->SetBlendMode(blend);
}

// The bar drawings explain the target bar (steps) and the time bar of a level.
static void DrawStepBars(float x0, float close_y) {
    // Three rows 45 apart, from the top: empty, half full, full. The last ends 30 above the close
    // button.
    const float y0 = close_y - 160;
    DrawBar(Bar_Empty, 1, 66, 480, x0, y0);
    DrawBar(Bar_Empty, 1, 66, 480, x0, y0 + 45);
    DrawBar(Bar_Step, 1, 127, 240, x0, y0 + 45);
    // Centred on the end of the half-full bar: 170 is half of 340, and 65 is the row's offset of
    // 45 plus half the bar's height.
    DrawFlare(Bar_FlareBlue, x0 + 170, y0 + 65);
    DrawBar(Bar_Step, 1, 127, 480, x0, y0 + 90);
}

static void DrawTimeBars(float x0, float close_y) {
    // Takes the same three rows as the step bars but counts upwards, so here the full bar is on
    // top and the empty one at the bottom.
    const float y0 = close_y - 70;
    DrawBar(Bar_Empty, 1, 66, 480, x0, y0);
    DrawBar(Bar_Empty, 1, 66, 480, x0, y0 - 45);
    DrawBar(Bar_Time, 1, 188, 240, x0, y0 - 45);
    DrawFlare(Bar_FlareGreen, x0 + 170, y0 - 25);
    DrawBar(Bar_Time, 1, 188, 480, x0, y0 - 90);
}

// [SECTION] Init / Display / Hide

void InitTutWnd() {
    WndTrY = float(ScreenH());
    WndTrX = float(ScreenW() / 2 - 256);
    WndTrTargetY = float(ScreenH() / 2 - 256);
    IsTutorialActive = false;
    WasTrWndActive = false;
    // A repeated call replaces the table. TutTxt is a string of its own and does not point into
    // the old one.
    delete TutorialStrings;
    TutorialStrings = new hgeStringTable(LanguageTablePath("Lng_Tutorial.lng").c_str());
    CloseBtn.Width = kCloseW;
    CloseBtn.Height = kCloseH;
    PlaceCloseButton();
}

void DisplayTutWnd(std::string TxtIdentifier, std::string PicIdent) {
    WndTrY = float(ScreenH());
    WndTrX = float(ScreenW() / 2 - 256);
    WndTrTargetY = float(ScreenH() / 2 - 256);
    // Stays set after HideTutWnd until the slide out is finished; together with a cleared
    // IsTutorialActive it means "sliding out".
    WasTrWndActive = true;
    IsTutorialActive = true;
    TutPicID = PicIdent;
    // Looked up once per opening, unlike the button's caption. Without a table the identifier
    // itself is shown.
    TutTxt = TutorialStrings ? TutorialStrings->GetString(TxtIdentifier.c_str()) : TxtIdentifier;
    PlaceCloseButton();
}

// Only starts the closing: ProgressTutWnd has to keep running to slide the window away and clear
// WasTrWndActive.
void HideTutWnd() { IsTutorialActive = false; }

// [SECTION] Progress

void ProgressTutWnd(float DeltaT) {
    const float H = float(ScreenH());
    if (WasTrWndActive && !IsTutorialActive) {
        if (WndTrY < H) WndTrY += kSlidePxPerS * DeltaT;
        if (WndTrY >= H) {
            WasTrWndActive = false;
            WndTrY = H;
        }
        PlaceCloseButton();
    }
    if (IsTutorialActive) {
        // The limit stops a long frame from overshooting. On a screen 768 high the edge goes from
        // 768 to 128, which takes just under half a second.
        if (WndTrY > WndTrTargetY) WndTrY = std::max(WndTrY - kSlidePxPerS * DeltaT, WndTrTargetY);
        // Comes before the pointer test, so the button is tested where it stands in this frame.
        PlaceCloseButton();
        UpdatePointedAt(CloseBtn);
        if (IsClicked(CloseBtn, LKSLState, LKSRState)) {
            HideTutWnd();
            // The pointer test no longer runs once the window is closing, so the highlight would
            // otherwise stay on during the slide.
            CloseBtn.PointedAt = false;
        }
    }
    LKSLState = hge->Input_GetKeyState(HGEK_LBUTTON);
    LKSRState = hge->Input_GetKeyState(HGEK_RBUTTON);
}

// [SECTION] Draw

void DrawTutWnd() {
    // No flag is tested here: a closed window stays out of sight because its top edge is parked at
    // the screen's height.
    if (SprGenericWnd) {
        SprGenericWnd->SetColor(0xFFFFFFFF);
        SprGenericWnd->Render(WndTrX, WndTrY);
    }
    if (fnt_Sm) {
        fnt_Sm->SetColor(0xFFFFFFFF);
        // Passed through "%s" so that a percent sign in the text is not read as a format. The box
        // leaves 48 pixels on each side of the 512 wide window.
        fnt_Sm->printfb(WndTrX + 48, WndTrY + 48, 416, 416, HGETEXT_LEFT | HGETEXT_TOP, "%s", TutTxt.c_str());
    }
    const float half = float(ScreenW() / 2);
    // The top edge of the close button, 480 less its height of 50; the pictures are laid out
    // upwards from here.
    const float close_y = WndTrY + 430;
    hgeSprite* sprite = nullptr;
    switch (PictureOf(TutPicID, sprite)) {
    case Picture::Sprite:
        if (sprite) {
            sprite->SetColor(0xFFFFFFFF);
            sprite->RenderStretch(half - 137, WndTrY + 223, half + 137, close_y);
        }
        break;
    case Picture::StepBars: DrawStepBars(half - 170, close_y); break;
    case Picture::TimeBars: DrawTimeBars(half - 170, close_y); break;
    case Picture::PuzzleTrophy:
        if (T_Puzzle_2) {
            T_Puzzle_2->SetColor(0xFFFFFFFF);
            T_Puzzle_2->Render(half - 64, WndTrY + 270);
        }
        break;
    case Picture::None: break;
    }
    // The caption is looked up every frame, so a change of language shows at once.
    Btn close = CloseBtn;
    close.BtnTxt = TutorialStrings ? TutorialStrings->GetString("Close") : "Close";
    DrawButton(close);
}
