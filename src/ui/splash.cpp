// The three logos after loading: publisher, developer, then the game's title, each fading in
// and out in the middle of the screen over the lake. A key press skips the rest.
#include "ui/splash.h"

#include "app/frame.h"
#include "app/startup.h"
#include "assets/catalogue.h"

// [SECTION] State

int LogoID = 0;
float Logo_Alpha = 0.0f;
bool SwapAlphaAnim = false;

// The fade value climbs past full opacity, so each logo stays fully visible for a while.
static const float kPeakAlpha = 1.6f;

// [SECTION] Progress

void ProgressSplashScreens(float dt) {
    if (!SwapAlphaAnim) {
        if (Logo_Alpha < kPeakAlpha) Logo_Alpha += dt;
        if (Logo_Alpha >= kPeakAlpha) {
            Logo_Alpha = kPeakAlpha;
            SwapAlphaAnim = true;
        }
    }
    // Also in the frame the peak was reached.
    if (SwapAlphaAnim) {
        if (Logo_Alpha > 0.0f) Logo_Alpha -= dt;
        if (Logo_Alpha <= 0.0f) {
            Logo_Alpha = 0.0f;
            ++LogoID;
            SwapAlphaAnim = false;
        }
    }
    if (hge->Input_GetKey() != 0) LogoID = 3;
    // The menu runs in this same frame: the frame loop tests gsMenu after gsSplash.
    if (LogoID > 2) currentState = gsMenu;
}

// [SECTION] Draw

void DrawSplashScreens() {
    const int w = hge->System_GetState(HGE_SCREENWIDTH);
    const int h = hge->System_GetState(HGE_SCREENHEIGHT);
    const float a = Logo_Alpha > 1.0f ? 1.0f : Logo_Alpha;
    const DWORD tint = ARGB(int(a * 255.0f), 255, 255, 255);
    const float left = float(w / 2 - 256), top = float(h / 2 - 256);
    switch (LogoID) {
    case 0:
    case 1: {
        hgeSprite* logo = LogoID == 0 ? SZebLogo : SMyLogo;
        if (!logo) return;
        logo->SetColor(tint);
        logo->Render(left, top);
        break;
    }
    case 2:
        if (!SGameLogo) return;
        SGameLogo->SetColor(tint);
        SGameLogo->RenderStretch(float(w / 2 - 320), top, float(w / 2 + 320), float(h / 2 + 256));
        break;
    default: break;  // the sequence is over
    }
}
