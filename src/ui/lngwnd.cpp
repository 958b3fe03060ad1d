// The language window: the two languages of the list, one row each. A mouse button held over a
// row picks it: the choice is stored, every table is reloaded and the menu returns to its
// options page. The window has no close button; picking closes it.
#include "ui/lngwnd.h"

#include "app/startup.h"
#include "assets/catalogue.h"
#include "lang/language.h"
#include "ui/mainmenu.h"

// [SECTION] State

float WndLngWndX = 0, WndLngWndY = 0, WndTargetLngWndY = 0;
bool IsLngWndActive = false, WasLngWndActive = false;
std::string WndLngTitle;

static const float kSlidePxPerS = 1350.0f;
static const DWORD kGold = 0xFFD6A338;       // (0.84, 0.64, 0.22)
static const DWORD kHighlight = 0x66D6A338;  // the same gold at alpha 0.4
static const float kRowTop = 110, kRowHeight = 36, kRowStep = 40;

static int ScreenW() { return hge->System_GetState(HGE_SCREENWIDTH); }
static int ScreenH() { return hge->System_GetState(HGE_SCREENHEIGHT); }

// [SECTION] Init

void InitLngWnd() {
    WndLngWndY = float(ScreenH());
    IsLngWndActive = WasLngWndActive = false;
}

// [SECTION] Show and hide

void DisplayLngWnd() {
    const int w = ScreenW(), h = ScreenH();
    WndLngWndY = float(h);
    WndLngWndX = float(w / 2 - 256);
    WndTargetLngWndY = float(h / 2 - 256);
    WasLngWndActive = IsLngWndActive = true;
    // Left of the narrow layout's button column; the rows' names and areas stay centred.
    if (w <= 800) WndLngWndX -= 96;
}

void HideLngWnd() { IsLngWndActive = false; }

// [SECTION] Progress

void ProgressLngWnd(float DeltaT) {
    const float h = float(ScreenH());
    if (WasLngWndActive && !IsLngWndActive) {
        if (WndLngWndY < h) WndLngWndY += kSlidePxPerS * DeltaT;
        if (WndLngWndY >= h) {
            WasLngWndActive = false;
            WndLngWndY = h;
        }
    }
    if (IsLngWndActive && WndLngWndY > WndTargetLngWndY) {
        WndLngWndY -= kSlidePxPerS * DeltaT;
        if (WndLngWndY < WndTargetLngWndY) WndLngWndY = WndTargetLngWndY;
    }
}

// [SECTION] Draw (and the pick, which acts on a held button rather than a release)

static void PickLanguage(int ID) {
    LoadLanguage(ID);
    hge->Ini_SetInt("BRIMVELDER_CONFIG", "Lang", ID);
    ApplyLanguageSettings();
    HideLngWnd();
    MState = msOptions;
}

void DrawLngWnd() {
    const float x = WndLngWndX, y = WndLngWndY;
    const int w = ScreenW();
    if (SprGenericWnd) {
        SprGenericWnd->SetColor(0xFFFFFFFF);  // shared: other windows tint it
        SprGenericWnd->Render(x, y);
    }
    if (SprLine) {
        SprLine->SetColor(0xFFFFFFFF);
        SprLine->RenderStretch(x + 12, y + 72, x + 492, y + 104);
    }
    if (fnt_Med) {
        fnt_Med->SetColor(kGold);
        fnt_Med->Render(x + 256, y + 36, HGETEXT_CENTER, WndLngTitle.c_str());
    }

    float mx = 0, my = 0;
    hge->Input_GetMousePos(&mx, &my);
    mx -= 10;
    my -= 3;
    const bool held = hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON);

    for (int row = 0; row < 2; ++row) {
        const float top = kRowTop + kRowStep * float(row);
        const bool over = mx > float(w / 2 - 160) && mx < float(w / 2 + 160) && my > y + top &&
                          my < y + top + kRowHeight;
        if (over) {
            if (SprSelectionSquare) {
                SprSelectionSquare->SetColor(kHighlight);
                SprSelectionSquare->RenderStretch(x + 64, y + top, x + 448, y + top + kRowHeight);
            }
            if (IsLngWndActive && held) PickLanguage(row);
        }
        if (fnt_Med) {
            fnt_Med->SetColor(0xFFFFFFFF);
            fnt_Med->Render(float(w / 2), y + top, HGETEXT_CENTER, (row == 0 ? Lng1 : Lng2).c_str());
        }
    }
}
