// Stand-ins for the modules that are still being written: the main menu and its windows and the
// scenery screen. Each logs once that it is not there yet and does nothing else, so the modules
// that call them link and run. Each block goes when its module lands.
#include <set>
#include <string>

#include "app/startup.h"
#include "lang/language.h"
#include "story/scenery.h"
#include "ui/credits.h"
#include "ui/lngwnd.h"
#include "ui/mainmenu.h"
#include "ui/splash.h"

static void NotYet(const char* what) {
    static std::set<std::string> logged;
    if (!hge || !logged.insert(what).second) return;
    hge->System_Log("%s is not in this build yet", what);
}

// [SECTION] Main menu, splash screens, credits, language window

MenuState MState = msMain;
MenuState PrevState = msMain;
Btn Btns[5] = {};
hgeStringTable* Strings = nullptr;
float Alphas = 0.0f;
float P_Rotation = 0.0f;
bool LastKeyStateL = false, LastKeyStateR = false;
bool PointedAtProfile = false;
std::string CurrentUserName;
void InitializeMainMenu() { NotYet("InitializeMainMenu"); }
void ProgressMainMenu(float) { NotYet("ProgressMainMenu"); }
void DrawMainMenu() {}
void UpdateCachedTexts() {}
void MenuDisplayCredits() { NotYet("MenuDisplayCredits"); }
void FreeMainMenu() {}

int LogoID = 0;
float Logo_Alpha = 0.0f;
bool SwapAlphaAnim = false;
void ProgressSplashScreens(float) { NotYet("ProgressSplashScreens"); }
void DrawSplashScreens() {}

float WndX = 0, WndY = 0, WndTargetY = 0;
bool IsCreditsActive = false, WasCrActive = false;
hgeStringTable* CreditsStrings = nullptr;
void InitCredits() { NotYet("InitCredits"); }
void DisplayCredits() { NotYet("DisplayCredits"); }
void HideCredits() {}
void ProgressCredits(float) {}
void DrawCredits() {}
void FreeCredits() {}

float WndLngWndX = 0, WndLngWndY = 0, WndTargetLngWndY = 0;
bool IsLngWndActive = false, WasLngWndActive = false;
std::string WndLngTitle;
void InitLngWnd() { NotYet("InitLngWnd"); }
void DisplayLngWnd() { NotYet("DisplayLngWnd"); }
void HideLngWnd() {}
void ProgressLngWnd(float) {}
void DrawLngWnd() {}
void ApplyLanguageSettings() { NotYet("ApplyLanguageSettings"); }


// [SECTION] Scenery screen

hgeStringTable* StoryStrings = nullptr;
bool ClickedNxt = false;
void InitScenery() { NotYet("InitScenery"); }
void LoadScenery(const char* Filename) { NotYet("LoadScenery"); (void)Filename; }
void ProgressScenery(float) {}
void DrawScenery() {}
void UpdateCachedStoryTexts() {}
void FreeScenery() {}
