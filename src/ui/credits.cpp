// The credits window: three headings from the credits table, each over the names it credits,
// under the game's logo, sliding up over the menu. It takes no input; the menu's Back closes it.
#include "ui/credits.h"

#include "app/startup.h"
#include "assets/catalogue.h"
#include "lang/language.h"

// [SECTION] State

float WndX = 0, WndY = 0, WndTargetY = 0;
bool IsCreditsActive = false, WasCrActive = false;
hgeStringTable* CreditsStrings = nullptr;

static const float kSlidePxPerS = 1350.0f;
static const DWORD kGold = 0xFFD6A338;   // (0.84, 0.64, 0.22)
static const DWORD kWhite = 0xFFFFFFFF;

// The lines under the headings name us and the free tools the game is made with; they are the
// same in every language.
static const char* kGraphicsLine = "The Brimvelder team, with cairo";
static const char* kIlsaneLine = "Ilsane - Festival, HTS voice slt";
static const char* kRavoLine = "Ravo - Flite, voice rms";
static const char* kStoryCodeMusicLine = "The Brimvelder team, with SDL";

// One line of the window: y below the window's top, colour, and either a table key or a text.
struct CreditLine {
    float y;
    DWORD color;
    const char* key;   // a key of CreditsStrings, or null
    const char* text;  // a fixed line, when key is null
};

static const CreditLine kLines[] = {
    {110, kGold, "GFX", nullptr},
    {147, kWhite, nullptr, kGraphicsLine},
    {217, kGold, "VA", nullptr},
    {254, kWhite, nullptr, kIlsaneLine},
    {291, kWhite, nullptr, kRavoLine},
    {361, kGold, "Story_Code_Mus", nullptr},
    {398, kWhite, nullptr, kStoryCodeMusicLine},
};

static int ScreenW() { return hge->System_GetState(HGE_SCREENWIDTH); }
static int ScreenH() { return hge->System_GetState(HGE_SCREENHEIGHT); }
// The narrow layout shifts the window left of the menu's button column.
static int NarrowShift() { return ScreenW() <= 800 ? 96 : 0; }

// [SECTION] Init / Free

void InitCredits() {
    WndY = float(ScreenH());
    IsCreditsActive = WasCrActive = false;
    delete CreditsStrings;
    CreditsStrings = new hgeStringTable(LanguageTablePath("Lng_Credits.lng").c_str());
}

void FreeCredits() {
    delete CreditsStrings;
    CreditsStrings = nullptr;
}

// [SECTION] Show and hide

void DisplayCredits() {
    const int w = ScreenW(), h = ScreenH();
    WndY = float(h);
    WndX = float(w / 2 - 256);
    WndTargetY = float(h / 2 - 256);
    WasCrActive = IsCreditsActive = true;
    WndX -= float(NarrowShift());
}

void HideCredits() { IsCreditsActive = false; }

// [SECTION] Progress

void ProgressCredits(float DeltaT) {
    const float h = float(ScreenH());
    if (WasCrActive && !IsCreditsActive) {
        if (WndY < h) WndY += kSlidePxPerS * DeltaT;
        if (WndY >= h) {
            WasCrActive = false;
            WndY = h;
        }
    }
    if (IsCreditsActive && WndY > WndTargetY) {
        WndY -= kSlidePxPerS * DeltaT;
        if (WndY < WndTargetY) WndY = WndTargetY;
    }
}

// [SECTION] Draw

void DrawCredits() {
    const int w = ScreenW(), n = NarrowShift();
    if (SprGenericWnd) {
        SprGenericWnd->SetColor(0xFFFFFFFF);  // shared: other windows tint it
        SprGenericWnd->Render(WndX, WndY);
    }
    if (SGameLogo) {
        SGameLogo->SetColor(0xFFFFFFFF);
        SGameLogo->RenderStretch(float(w / 2 - 160 - n), WndY - 64, float(w / 2 + 160 - n), WndY + 192);
    }
    if (!fnt_Med) return;
    for (const CreditLine& line : kLines) {
        const char* text = line.key ? (CreditsStrings ? CreditsStrings->GetString(line.key) : line.key) : line.text;
        fnt_Med->SetColor(line.color);
        fnt_Med->Render(float(w / 2 - n), WndY + line.y, HGETEXT_CENTER, text);
    }
}
