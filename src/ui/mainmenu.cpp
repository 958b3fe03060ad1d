// The main menu over the lake: a column of five buttons whose captions and actions follow the
// page, the title with its glow, and the player banner. It opens the trophy, credits, language
// and profile windows, forwards the frame to them and draws them. Mouse only; keys do nothing.
#include "ui/mainmenu.h"

#include <algorithm>
#include <cmath>

#include "app/frame.h"
#include "app/startup.h"
#include "assets/catalogue.h"
#include "audio/audio.h"
#include "game/setup.h"
#include "lang/language.h"
#include "players/profiles.h"
#include "players/trophies.h"
#include "story/scenery.h"
#include "ui/credits.h"
#include "ui/lngwnd.h"

// [SECTION] State

MenuState MState = msMain;
MenuState PrevState = msMain;
Btn Btns[5] = {};
hgeStringTable* Strings = nullptr;
float Alphas = 0.0f;
float P_Rotation = 0.0f;
bool LastKeyStateL = false, LastKeyStateR = false;
bool PointedAtProfile = false;
bool IsTimedMode = false;
bool IsStory = false;
std::string CurrentUserName;

// The menu's own mark of a hidden button: never a text of the table, so the draw step can tell
// it from a caption that happens to be a blank.
const char* const kHiddenCaption = " ";

static const char* kConfigSection = "BRIMVELDER_CONFIG";
static const char* kFirstScene = "\\Data\\Scenery\\00.scn";
static const char* kArcadeMode = "\\Data\\GameModes\\Mode_Arcade.bgm";
static const char* kPuzzleMode = "\\Data\\GameModes\\Mode_Puzzle.bgm";

static const float kFadePerS = 1.5f;        // Alphas, per second
static const float kGlowRadPerS = 0.4f;     // the title glow's turn
static const DWORD kGold = 0xFFD6A338;      // (0.84, 0.64, 0.22)
static const DWORD kLight = 0xFFFFFC78;     // (1.0, 0.99, 0.47)

// The shade along the right edge, the title and the banner's plate are stretched to the same
// places frame after frame: each is kept ready-stretched in a screen layer of its own and copied
// back in one unscaled step, which gives the same pixels. A layer that is not ready (not yet
// drawn, lost with a change of the window, or a renderer without layers) leaves the sprite to
// be drawn straight.
struct Rect {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Rect&) const = default;
};
struct MenuLayer {
    HTARGET layer = 0;
    hgeSprite* sprite = nullptr;  // the sprite the layer holds, stretched over rect
    Rect rect;
};
static MenuLayer s_Shade, s_Title, s_Plate;

// [SECTION] Helpers

static int ScreenW() { return hge->System_GetState(HGE_SCREENWIDTH); }
static int ScreenH() { return hge->System_GetState(HGE_SCREENHEIGHT); }

static const char* Text(const char* key) { return Strings ? Strings->GetString(key) : key; }

// Captions from the top button (4) down to the bottom one (0); null hides the button.
static void SetCaptions(const char* b4, const char* b3, const char* b2, const char* b1, const char* b0) {
    const char* keys[5] = {b0, b1, b2, b3, b4};
    for (int i = 0; i < 5; ++i) Btns[i].BtnTxt = keys[i] ? Text(keys[i]) : kHiddenCaption;
}

static void SetMainCaptions() { SetCaptions("New_Game", "Options", "Trophies", "Credits", "Exit_Game"); }
static void SetModeCaptions() { SetCaptions("Mode_Main", "Mode_Relaxed", "Mode_Arcade", "Mode_Puzzle", "Back"); }
// Only "Back" stays, under a window that fills the middle of the screen.
static void SetWindowCaptions() { SetCaptions(nullptr, nullptr, nullptr, nullptr, "Back"); }

static DWORD WithAlpha(DWORD color, float a) {
    if (a < 0) a = 0;
    if (a > 1) a = 1;
    return SETA(color, DWORD(a * 255.0f + 0.5f));
}

static bool IsWindowPage(MenuState s) { return s == msCredits || s == msTrophies || s == msProfile || s == msLang; }

// The story from its first scene, or the level it was left at.
static void StartStory() {
    if (StoryCurrentPuzzlePath.empty() || StoryCurrentPuzzlePath == "none") {
        ClickedNxt = false;
        LoadScenery(kFirstScene);
    } else {
        StartGameMode(StoryCurrentPuzzlePath.c_str());
    }
}

static Rect ShadeRect() { return {float(ScreenW() - 450), 0, float(ScreenW() + 10), float(ScreenH())}; }
static Rect TitleRect() { return {float(ScreenW() - 450), -90, float(ScreenW() + 30), 294}; }
// The plate spans the width of the "Change_Player" line less 64 pixels to either side.
static Rect PlateRect() {
    const float change_w = fnt_Sm ? fnt_Sm->GetStringWidth(Text("Change_Player")) : 0.0f;
    const float half = float(ScreenW() / 2);
    return {half - (change_w - 64), float(ScreenH() - 96), half + (change_w - 64), float(ScreenH() + 40)};
}

// Stretches the sprite into its layer, its own alpha included, unless the layer holds it
// already; true when it drew it now. Between frames only: a layer's scene cannot open inside
// the screen's.
static bool PrepareLayer(MenuLayer& m, hgeSprite* sprite, const Rect& r) {
    if (!sprite) return false;
    if (!m.layer || !hge->Target_GetTexture(m.layer)) m.layer = hge->Layer_Create();
    if (!m.layer) return false;
    if (hge->Target_HasContent(m.layer) && m.sprite == sprite && m.rect == r) return false;
    if (!hge->Gfx_BeginScene(m.layer)) return false;
    hge->Gfx_Clear(0);
    const int blend = sprite->GetBlendMode();
    sprite->SetBlendMode(BLEND_COPY);
    sprite->SetColor(0xFFFFFFFF);
    sprite->RenderStretch(r.x1, r.y1, r.x2, r.y2);
    sprite->SetBlendMode(blend);
    hge->Gfx_EndScene();
    m.sprite = sprite;
    m.rect = r;
    return true;
}

void PrepareMenuLayers(int most) {
    if (most > 0 && PrepareLayer(s_Shade, BorderFade, ShadeRect())) --most;
    if (most > 0 && PrepareLayer(s_Title, SGameLogo, TitleRect())) --most;
    if (most > 0) PrepareLayer(s_Plate, SProfileBck, PlateRect());
}

// The sprite tinted white with alpha a over r: from its layer when that holds it. The layer is
// clear around the sprite, so the copy may take the whole pixels the rectangle touches.
static void DrawStretched(const MenuLayer& m, hgeSprite* sprite, const Rect& r, DWORD white) {
    if (!sprite) return;
    if (m.layer && m.sprite == sprite && m.rect == r && hge->Target_HasContent(m.layer)) {
        hge->Gfx_RenderLayer(m.layer, std::floor(r.x1), std::floor(r.y1), std::ceil(r.x2), std::ceil(r.y2),
                             BLEND_DEFAULT, white);
        return;
    }
    sprite->SetColor(white);
    sprite->RenderStretch(r.x1, r.y1, r.x2, r.y2);
}

// A setting the options page switches: written at once, read back at the next start.
static void StoreSetting(const char* key, bool on) { hge->Ini_SetInt(kConfigSection, key, on ? 1 : 0); }

// [SECTION] Init / Free

void InitializeMainMenu() {
    MState = msMain;
    delete Strings;
    Strings = new hgeStringTable(LanguageTablePath("Lng_Menu.lng").c_str());
    WndLngTitle = Strings->GetString("Lang");

    const int w = ScreenW(), h = ScreenH();
    const float drop = w <= 800 ? 32.0f : 0.0f;  // the narrow layout's column sits lower
    for (int i = 0; i < 5; ++i) {
        Btns[i] = Btn{};
        Btns[i].x = float(w - 220);
        Btns[i].y = float(h - 96 - 62 * i) + drop;
        Btns[i].Width = 200;
        Btns[i].Height = 55;
    }
    SetMainCaptions();

    InitScenery();
    InitCredits();
    InitTrophies();
    InitProfiles();  // may open the profile window at once, when there is no player yet
}

void FreeMainMenu() {
    FreeProfiles();
    FreeTrophies();
    FreeCredits();
    FreeScenery();
    delete Strings;
    Strings = nullptr;
    for (Btn& b : Btns) b.BtnTxt = nullptr;
    for (MenuLayer* m : {&s_Shade, &s_Title, &s_Plate}) {
        if (m->layer && hge) hge->Target_Free(m->layer);
        *m = MenuLayer{};
    }
}

void UpdateCachedTexts() {
    Btns[1].BtnTxt = Text("Lang");
    Btns[0].BtnTxt = Text("Back");
}

void MenuDisplayCredits() {
    MState = msCredits;
    DisplayCredits();
    SetWindowCaptions();
}

// [SECTION] Progress

// The actions of button i for a click in this frame; true when the menu must stop at once
// (a level or the story has started).
static bool ClickButton(int i) {
    Btn& b = Btns[i];
    if (!b.PointedAt) return false;
    bool handled = false;

    if (MState == msNewGame) {
        bool started = true;
        switch (i) {
        case 4: IsStory = true; IsTimedMode = true; StartStory(); break;
        case 3: IsStory = true; IsTimedMode = false; StartStory(); break;
        case 2: IsTimedMode = true; IsStory = false; StartGameMode(kArcadeMode); break;
        // Puzzles have no clock and their tutorial page has one text; untimed, whatever ran before.
        case 1: IsStory = false; IsTimedMode = false; StartGameMode(kPuzzleMode); break;
        default:
            started = false;
            IsStory = false;
            SetMainCaptions();
            MState = msMain;
            handled = true;
            break;
        }
        if (started) {
            // The page stays, so the player comes back to the modes.
            b.PointedAt = false;
            LastKeyStateL = LastKeyStateR = false;
            return true;
        }
    } else if (MState == msOptions) {
        switch (i) {
        case 4:
            FullScreen = !FullScreen;
            hge->System_SetState(HGE_WINDOWED, FullScreen);
            StoreSetting("FullScreen", !FullScreen);
            break;
        case 3:
            MusicOn = !MusicOn;
            StoreSetting("MusicOn", MusicOn);
            UpdateAudio(0.0f);  // the music follows the switch in this frame already
            break;
        case 2:
            SoundOn = !SoundOn;
            StoreSetting("SoundOn", SoundOn);
            UpdateAudio(0.0f);
            break;
        case 1:
            MState = msLang;
            DisplayLngWnd();
            break;
        default:
            SetMainCaptions();
            MState = msMain;
            handled = true;
            break;
        }
    }

    if ((MState == msCredits || MState == msTrophies) && !handled && i == 0) {
        HideCredits();
        HideTrophies();
        HideProfiles();
        MState = msMain;
        SetMainCaptions();
        handled = true;
    }

    // The page as it is now: a switch made by a lower button is seen here, but the buttons
    // above it are not pointed at, and "handled" keeps a Back from also acting as Exit.
    if (MState == msMain && !handled) {
        switch (i) {
        case 4:
            MState = msNewGame;
            SetModeCaptions();
            break;
        case 3:
            MState = msOptions;
            SetCaptions("To_Full", "MusicOFF", "SoundOFF", "Lang", "Back");  // the first three follow below
            break;
        case 2:
            MState = msTrophies;
            DisplayTrophies();
            SetWindowCaptions();
            break;
        case 1: MenuDisplayCredits(); break;
        default: DoExit = true; break;
        }
    }
    return false;
}

void ProgressMainMenu(float dt) {
    const int w = ScreenW(), h = ScreenH();
    if (!IsWindowPage(MState)) Alphas = std::min(Alphas + kFadePerS * dt, 1.0f);

    const bool held_l = hge->Input_GetKeyState(HGEK_LBUTTON), held_r = hge->Input_GetKeyState(HGEK_RBUTTON);
    const bool clicked = (LastKeyStateL && !held_l) || (LastKeyStateR && !held_r);

    float px = 0, py = 0;
    GetPointer(px, py);
    PointedAtProfile = px > float(w / 2 - 160) && px < float(w / 2 + 160) && py > float(h - 64) && py < float(h);
    if (PointedAtProfile && MState != msProfile && clicked) {
        PrevState = MState;
        MState = msProfile;
        DisplayProfiles();
    }

    for (int i = 0; i < 5; ++i) {
        Btns[i].PointedAt = IsInside(Btns[i], px, py);  // hidden buttons too
        if (clicked && ClickButton(i)) return;
    }

    if (MState == msOptions) {
        Btns[4].BtnTxt = Text(hge->System_GetState(HGE_WINDOWED) ? "To_Full" : "To_Windowed");
        Btns[3].BtnTxt = Text(MusicOn ? "MusicON" : "MusicOFF");
        Btns[2].BtnTxt = Text(SoundOn ? "SoundON" : "SoundOFF");
    }

    ProgressLngWnd(dt);
    ProgressCredits(dt);
    ProgressTrophies(dt);
    ProgressProfiles(dt);

    if (IsWindowPage(MState)) Alphas = std::max(Alphas - kFadePerS * dt, 0.0f);

    PrepareMenuLayers(3);

    P_Rotation += kGlowRadPerS * dt;
    LastKeyStateL = held_l;
    LastKeyStateR = held_r;
}

// [SECTION] Draw

static void DrawMenuButton(const Btn& b, float a) {
    const bool held = hge->Input_GetKeyState(HGEK_LBUTTON) || hge->Input_GetKeyState(HGEK_RBUTTON);
    hgeSprite* look = !b.PointedAt ? Btn_Idle : held ? Btn_Pressed : Btn_Hover;
    if (look) {
        look->SetColor(WithAlpha(0xFFFFFFFF, a));
        look->RenderStretch(b.x, b.y, b.x + b.Width, b.y + b.Height);
    }
    if (fnt_Sm && b.BtnTxt) {
        fnt_Sm->SetColor(WithAlpha(b.PointedAt ? kLight : kGold, a));
        fnt_Sm->Render(b.x + b.Width / 2, b.y + b.Height / 2 - 14, HGETEXT_CENTER, b.BtnTxt);
    }
}

void DrawMainMenu() {
    const int w = ScreenW(), h = ScreenH();
    const float a = Alphas;
    const DWORD white = WithAlpha(0xFFFFFFFF, a);

    DrawStretched(s_Shade, BorderFade, ShadeRect(), white);

    DrawTrophies();

    // "Back" stays solid under the trophy and credits windows while the rest fades.
    const float button_alpha = (MState == msCredits || MState == msTrophies) ? 1.0f : a;
    for (const Btn& b : Btns)
        if (b.BtnTxt != kHiddenCaption) DrawMenuButton(b, button_alpha);

    DrawStretched(s_Title, SGameLogo, TitleRect(), white);

    DrawStretched(s_Plate, SProfileBck, PlateRect(), white);
    if (fnt_Med) {
        // Until a player is known the greeting goes without a name rather than with an empty one.
        std::string greeting = Text("Welcome");
        if (!CurrentUserName.empty()) greeting += ", " + CurrentUserName;
        greeting += "!";
        fnt_Med->SetColor(white);
        fnt_Med->Render(float(w / 2), float(h - 68), HGETEXT_CENTER, greeting.c_str());
    }
    if (fnt_Sm) {
        fnt_Sm->SetColor(WithAlpha(PointedAtProfile ? kLight : kGold, a));
        fnt_Sm->Render(float(w / 2), float(h - 34), HGETEXT_CENTER, Text("Change_Player"));
    }

    DrawLngWnd();
    DrawCredits();
    DrawProfiles();

    if (P_Title) {
        P_Title->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);  // additive
        P_Title->SetColor(white);
        P_Title->RenderEx(float(w - 199), 76, P_Rotation, 1.0f, 1.0f);
    }
}
