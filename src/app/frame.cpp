// The frame and render functions the engine calls once per frame, on one thread.
#include "app/frame.h"

#include <exception>
#include <string>

#include "app/startup.h"
#include "assets/backdrops.h"
#include "assets/catalogue.h"
#include "audio/audio.h"
#include "game/draw.h"
#include "game/progress.h"
#include "game/setup.h"
#include "platform/platform.h"
#include "story/scenery.h"
#include "ui/decision.h"
#include "ui/lngwnd.h"
#include "ui/mainmenu.h"
#include "ui/splash.h"
#include "ui/tutorial.h"

// [SECTION] State

int currentState = gsLoading;
bool DoExit = false;
float LoadWait = 0.0f;
float TotalSeconds = 0.0f;
uint32_t CurColor = 0xFFFFFFFF;
void (*FrameProbe)() = nullptr;

// [SECTION] Load

// The staged initialisation after the loading picture, all within one frame.
static void RunLoad() {
    currentState = gsSplash;  // first, so the rest of this frame already runs the splash state
    LoadGameAssets();

    hge->System_Log("Initializing game windows...");
    InitDecision();
    InitTutWnd();
    InitLngWnd();

    hge->System_Log("Initializing audio...");
    LoadSnd();
    Mus = "\\Audio\\MainMenu.ogg";
    SetCurrentMusic(Mus.c_str(), true);
    EnvPath = "\\Audio\\Sounds\\Nature_Loop.ogg";
    SetCurrentEnvSound(EnvPath.c_str());

    hge->System_Log("Loading backdrops...");
    InitBackdrops();

    hge->System_Log("Preparing main menu...");
    InitializeMainMenu();  // also the scenery screen, the credits, the trophies and the profiles

    hge->System_Log("Initialize in-game settings...");
    InitInGame();
    SetBackdrop(1);  // the nature backdrop of the menu

    hge->System_Log("Loading complete.");
    LoadWait = 0.0f;
}

// [SECTION] Progress

// Everything a frame does after the exit test; runs under the exception guard.
static void RunFrame() {
    float dt = hge->Timer_GetDelta();
    TotalSeconds += dt;

    if (currentState == gsLoading && LoadWait > 0.0f) LoadWait -= dt;
    if (currentState == gsLoading && LoadWait < 0.0f) RunLoad();

    if (currentState != gsLoading) {
        UpdateAudio(dt);
        UpdateBackdrop(dt);
        if (FinishedFadeIn) {
            // Each test reads the state as it is now, so a screen that hands over to a later
            // one in this order lets it run in the same frame.
            if (currentState == gsSplash) ProgressSplashScreens(dt);
            if (currentState == gsMenu) ProgressMainMenu(dt);
            if (currentState == gsInGame) ProgressGame(dt, hge->Timer_GetTime());
            if (currentState == gsStory) ProgressScenery(dt);
        }
        // The menu comes after the splash screens: its layers are drawn while they show, one a
        // frame, so that its first frame need not draw them all.
        if (currentState == gsSplash) PrepareMenuLayers(1);
        // The windows overlay every screen, also while a backdrop fades in.
        ProgressDecisionWnd(dt);
        ProgressTutWnd(dt);
    }

    if (FrameProbe) FrameProbe();
}

bool FrameFunc() {
    if (DoExit) return true;
    try {
        RunFrame();
    } catch (const std::exception& e) {
        std::string text = std::string("Exception: ") + e.what();
        hge->System_Log("%s", text.c_str());
        platform::ShowErrorBox("Error", text.c_str());
        return true;
    }
    return false;
}

// [SECTION] Draw

static void DrawCursor() {
    if (!hge->Input_IsMouseOver() || !CurSpr || !CurDiamond) return;
    float mx = 0, my = 0;
    hge->Input_GetMousePos(&mx, &my);
    CurSpr->RenderEx(mx - 10, my - 3, 0, 0.75f, 0.75f);
    CurDiamond->SetColor(CurColor);
    CurDiamond->RenderEx(mx - 10, my - 3, 0, 0.75f, 0.75f);
}

bool RenderFunc() {
    int W = hge->System_GetState(HGE_SCREENWIDTH);
    int H = hge->System_GetState(HGE_SCREENHEIGHT);
    hge->Gfx_BeginScene();
    if (!FinishedFadeIn) hge->Gfx_Clear(0);

    if (currentState != gsLoading) DrawBackdrop();  // always the first layer

    if (currentState == gsLoading && S_LoadScrn)
        S_LoadScrn->RenderStretch(float(W / 2 - 400), float(H / 2 - 300), float(W / 2 + 400), float(H / 2 + 300));

    if (currentState == gsSplash) DrawSplashScreens();
    if (currentState == gsMenu) DrawMainMenu();
    if (currentState == gsInGame) DrawGame();
    if (currentState == gsStory) DrawScenery();

    if (currentState != gsLoading) {
        DrawDecisionWnd();
        DrawTutWnd();
        DrawCursor();  // the cursor is the last thing drawn
    }
    hge->Gfx_EndScene();
    return false;
}
