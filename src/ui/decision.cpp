// The decision window.
#include "ui/decision.h"

#include <algorithm>

#include "app/startup.h"
#include "assets/catalogue.h"

// [SECTION] State

Btn DecideBtns[2];
const char* DecisionTxt = nullptr;
bool Chosen_Yes = false, Chosen_No = false;
float WndPosX = 0, WndPosY = 0;
float WndBottomLeftX = 0, WndBottomLeftY = 0;
float WndTargetPosY = 0;
bool IsActive = false;
bool WasActive = false;
// ProgressDecisionWnd hands these to IsClicked and refreshes them only while the window is open.
static bool LastMStateL = false, LastMStateR = false;

// On a screen 1080 high the top edge travels from 1080 to 374, 706 pixels, in a little over half a
// second.
static const float kSlidePxPerS = 1350.0f;
static const float kWndW = 512, kWndH = 332;
static const float kButtonsBelowTop = 192;

// [SECTION] Helpers

static int ScreenW() { return hge->System_GetState(HGE_SCREENWIDTH); }
static int ScreenH() { return hge->System_GetState(HGE_SCREENHEIGHT); }

// Has to follow every change of WndPosX or WndPosY: the draw step stretches the sprite to this
// stored corner, so a stale one would distort the window.
static void KeepCorner() {
    WndBottomLeftX = WndPosX + kWndW;
    WndBottomLeftY = WndPosY + kWndH;
}

// [SECTION] Init / Activate / Deactivate

void InitDecision() {
    for (Btn& b : DecideBtns) {
        b.Width = 200;
        b.Height = 55;
    }
}

void ActivateDecision(const char* DecisionText, const char* BtnTxt_1, const char* BtnTxt_2) {
    const int half_w = ScreenW() / 2;
    // Two 200 wide buttons with a gap of 20 around the centre: at a width of 1024 they span 302 to
    // 502 and 522 to 722.
    DecideBtns[0].x = float(half_w - 210);
    DecideBtns[1].x = float(half_w + 10);
    DecideBtns[0].BtnTxt = BtnTxt_1;
    DecideBtns[1].BtnTxt = BtnTxt_2;
    Chosen_Yes = Chosen_No = false;
    WndPosX = float(half_w - 256);
    WndPosY = float(ScreenH());
    WndTargetPosY = float(ScreenH() / 2 - 166);
    KeepCorner();
    DecisionTxt = DecisionText;
    IsActive = true;
}

void DeactivateDecision() {
    IsActive = false;
    // Keeps the window drawn while it slides out; ProgressDecisionWnd clears it once the top edge
    // has reached the bottom of the screen.
    WasActive = true;
    Chosen_Yes = Chosen_No = false;
}

// [SECTION] Progress

void ProgressDecisionWnd(float DeltaT) {
    const float H = float(ScreenH());
    if (!IsActive && WasActive) {
        for (Btn& b : DecideBtns) b.y = WndPosY + kButtonsBelowTop;
        if (WndPosY < H) {
            WndPosY += kSlidePxPerS * DeltaT;
            KeepCorner();
        }
        // Tested after the move, so the step that passes the bottom also ends the slide.
        if (WndPosY >= H) {
            WasActive = false;
            WndPosY = H;
            KeepCorner();
        }
    }
    if (!IsActive) return;
    float px, py;
    GetPointer(px, py);
    if (WndPosY > WndTargetPosY) {
        WndPosY = std::max(WndPosY - kSlidePxPerS * DeltaT, WndTargetPosY);
        KeepCorner();
    }
    // Buttons take clicks while the window is still sliding in.
    for (int i = 0; i < 2; ++i) {
        Btn& b = DecideBtns[i];
        // Set before the pointer test, so that the test uses the button's place in this frame.
        b.y = WndPosY + kButtonsBelowTop;
        b.PointedAt = IsInside(b, px, py);
        if (IsClicked(b, LastMStateL, LastMStateR)) {
            Chosen_Yes = i == 0;
            Chosen_No = i == 1;
        }
    }
    // Stored after the loop, because both buttons must be compared with the same earlier state.
    LastMStateL = hge->Input_GetKeyState(HGEK_LBUTTON);
    LastMStateR = hge->Input_GetKeyState(HGEK_RBUTTON);
}

// [SECTION] Draw

void DrawDecisionWnd() {
    if (!IsActive && !WasActive) return;
    if (SprDecisionWnd) {
        SprDecisionWnd->SetColor(0xFFFFFFFF);
        SprDecisionWnd->RenderStretch(WndPosX, WndPosY, WndBottomLeftX, WndBottomLeftY);
    }
    if (fnt_Sm && DecisionTxt) {
        fnt_Sm->SetColor(0xFFFFFFFF);
        fnt_Sm->Render(float(ScreenW() / 2), WndPosY + 110, HGETEXT_CENTER, DecisionTxt);
    }
    for (const Btn& b : DecideBtns) DrawButton(b);
}
