// Buttons: the pointer rule, the click on release, and the look shared by every screen.
#include "ui/button.h"

#include "app/startup.h"
#include "assets/catalogue.h"

// Works without state of its own: a caller refreshes PointedAt, tests IsClicked against button
// flags it saved last frame, then draws.
static const DWORD kCaptionGold = 0xFFD6A338;   // (0.84, 0.64, 0.22)
static const DWORD kCaptionLight = 0xFFFFFC78;  // (1.0, 0.99, 0.47)

void GetPointer(float& px, float& py) {
    float mx = 0, my = 0;
    hge->Input_GetMousePos(&mx, &my);
    px = mx - 10;
    py = my - 3;
}

bool IsInside(const Btn& b, float px, float py) {
    // With zero width or height no point passes, so a default Btn cannot be hit.
    return px > b.x && px < b.x + b.Width && py > b.y && py < b.y + b.Height;
}

void UpdatePointedAt(Btn& b) {
    float px, py;
    GetPointer(px, py);
    b.PointedAt = IsInside(b, px, py);
}

bool IsClicked(const Btn& b, bool last_l, bool last_r) {
    // Reads the stored PointedAt, so refresh it first. Where the press began isn't checked:
    // pressing elsewhere and releasing here counts.
    if (!b.PointedAt) return false;
    bool released_l = last_l && !hge->Input_GetKeyState(HGEK_LBUTTON);
    bool released_r = last_r && !hge->Input_GetKeyState(HGEK_RBUTTON);
    return released_l || released_r;
}

void DrawButton(const Btn& b) {
    const bool held = hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON);
    hgeSprite* look = !b.PointedAt ? Btn_Idle : held ? Btn_Pressed : Btn_Hover;
    if (look) {
        look->SetColor(0xFFFFFFFF);
        look->RenderStretch(b.x, b.y, b.x + b.Width, b.y + b.Height);
    }
    if (fnt_Sm && b.BtnTxt) {
        fnt_Sm->SetColor(b.PointedAt ? kCaptionLight : kCaptionGold);
        // Render takes the text's top, hence the 14 upwards: y 100 and Height 50 give 111.
        fnt_Sm->Render(b.x + b.Width / 2, b.y + b.Height / 2 - 14, HGETEXT_CENTER, b.BtnTxt);
    }
}
