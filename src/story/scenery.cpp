// The story: scenery files read into one reader that keeps what earlier files said, and the
// scenery screen over the backdrop: the subtitle window with portrait, text and Next, the
// hint box, the voice line under lowered music, and the invisible hot spots.
#include "story/scenery.h"

#include <SimpleIni.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <set>

#include "app/frame.h"
#include "app/startup.h"
#include "assets/backdrops.h"
#include "assets/catalogue.h"
#include "audio/audio.h"
#include "game/gamemode.h"
#include "game/progress.h"
#include "game/setup.h"
#include "lang/language.h"
#include "platform/platform.h"
#include "ui/mainmenu.h"

// [SECTION] State

bool HotSpotProgress[6] = {};
std::string StoryCurrentPuzzlePath = "none";

hgeStringTable* StoryStrings = nullptr;
HotSpot HotSpots[kHotSpotCount];
std::string LoadMus = "none";
std::string VoiceFile = "none";
std::string Subtitle = "none";
std::string Character = "none";
std::string AfterSound_Scn = "none";
std::string AfterSound_Lvl = "none";
std::string HintLine_0 = "none";
std::string HintLine_1 = "none";
bool PlayedSnd = false;
bool FinishedSubtitleAnim = false;
bool ClickedNxt = false;
float SubtitleWndY = 0;
Btn NextBtn;
float HintAlpha = 0;

static bool LKSL = false, LKSR = false;  // mouse buttons held at the end of the last frame
static CSimpleIniA ScnIni(false, false, false);  // every scenery of the run, later files over earlier ones
static bool s_Initialised = false;
static float s_LastProgressAt = -1;  // TotalSeconds of the last frame the screen ran in
static std::string s_CurrentFile;              // the scenery asked for last
static std::set<std::string> s_UnreadableFiles;  // sceneries that could not be read, until one can

static const char* const kSection = "SCENERY";
static const std::string kNone = "none";
static const std::string kCredits = "Credits";
static const std::string kContinue = "continue";

static constexpr float kWindowPxPerS = 650.0f;  // the subtitle window's slide
static constexpr float kHintFadePerS = 1.5f;
static constexpr float kWindowHeight = 256.0f;
static constexpr float kHiddenBelow = 128.0f;   // the hidden window's top lies this far below the screen
static constexpr float kMusicUnderVoice = 0.6f;
static constexpr int kCorridorBackdrop = 3;

static const DWORD kWhite = 0xFFFFFFFF;

// The portrait keys of the Character entry and the sprites they show.
struct Portrait {
    const char* key;
    hgeSprite** sprite;
};
static const Portrait kPortraits[] = {
    {"Ilsane_Neutral", &Ilsane_Neutral},     {"Ilsane_Angry", &Ilsane_Angry}, {"Ilsane_Smiling", &Ilsane_Smiling},
    {"Ilsane_Surprised", &Ilsane_Surprised}, {"Ravo_Neutral", &Ravo_Neutral}, {"Ravo_Smiling", &Ravo_Smiling},
};

// [SECTION] Helpers

static int ScreenW() { return hge->System_GetState(HGE_SCREENWIDTH); }
static int ScreenH() { return hge->System_GetState(HGE_SCREENHEIGHT); }
static bool IsNarrowScreen() { return ScreenW() <= 800; }
static float HiddenY() { return float(ScreenH()) + kHiddenBelow; }

// An integer key that every scenery carries. A key no file has had so far gives 0 and one log
// line; present tells whether it was there.
static int ReadRequiredInt(const char* key, bool* present = nullptr) {
    const char* value = ScnIni.GetValue(kSection, key, nullptr);
    if (present) *present = value != nullptr;
    if (!value) {
        // A file that could not be read has been reported as a whole.
        if (!s_UnreadableFiles.count(s_CurrentFile))
            hge->System_Log("Scenery \"%s\": %s is missing", s_CurrentFile.c_str(), key);
        return 0;
    }
    bool is_number = false;
    const int n = TextToInt(value, &is_number);
    if (!is_number) hge->System_Log("Scenery \"%s\": %s = \"%s\" is not a number", s_CurrentFile.c_str(), key, value);
    return n;
}

static std::string ReadText(const char* key) { return ScnIni.GetValue(kSection, key, kNone.c_str()); }

// A path entry; one that would leave the game folder is refused (logged) and counts as "none".
// The words are not paths.
static std::string ReadPath(const char* key) {
    std::string value = ReadText(key);
    if (value == kNone || value == kContinue || value == kCredits) return value;
    std::string full;
    return GameDataPath(value, full) ? value : kNone;
}

// The text of a story-table key; a key the table lacks shows itself.
static std::string StoryText(const std::string& key) {
    if (key == kNone) return kNone;
    return StoryStrings ? StoryStrings->GetString(key.c_str()) : key;
}

// A scenery the screen can go to: named, and not known to be unreadable (that one would only
// bring back the same entries, over and over).
static bool IsUsableScenery(const std::string& path) {
    return path != kNone && !s_UnreadableFiles.count(path);
}

// On the corridor a room that is done keeps its door shut.
static bool IsDoneRoom(int n) { return HotSpotProgress[n] && Backdrop_Type == kCorridorBackdrop; }

// Whether anything at all can follow this scenery: its follow-up or a hot spot that leads on.
static bool SomethingCanFollow() {
    if (AfterSound_Scn == kCredits || IsUsableScenery(AfterSound_Scn) || AfterSound_Lvl != kNone) return true;
    for (int n = 0; n < kHotSpotCount; ++n) {
        const HotSpot& spot = HotSpots[n];
        if (IsDoneRoom(n) || spot.W <= 0 || spot.H <= 0) continue;
        if (IsUsableScenery(spot.LinkedScenery) || spot.LinkedLevel != kNone) return true;
    }
    return false;
}

// The subtitle window and the hint box go away at once when a level starts. The window is then
// at its hidden height, so the next scenery's voice waits for it to rise again.
static void HideForLevel() {
    SubtitleWndY = HiddenY();
    FinishedSubtitleAnim = false;
    HintAlpha = 0;
}

static void PlaceNextBtn() {
    NextBtn.x = float(ScreenW()) - NextBtn.Width;
    NextBtn.y = SubtitleWndY + kWindowHeight - NextBtn.Height;
}

static bool PressedOver(const HotSpot& spot, float px, float py) {
    const bool inside = px > spot.X - spot.W / 2 && px < spot.X + spot.W / 2 && py > spot.Y - spot.H / 2 &&
                        py < spot.Y + spot.H / 2;
    if (!inside) return false;
    const bool went_down_l = hge->Input_GetKeyState(HGEK_LBUTTON) && !LKSL;
    const bool went_down_r = hge->Input_GetKeyState(HGEK_RBUTTON) && !LKSR;
    return went_down_l || went_down_r;
}

// [SECTION] Init / Free

void InitScenery() {
    delete StoryStrings;
    StoryStrings = new hgeStringTable(LanguageTablePath("Lng_Story.lng").c_str());
    SubtitleWndY = HiddenY();
    const bool narrow = IsNarrowScreen();
    NextBtn.Width = narrow ? 150.0f : 180.0f;
    NextBtn.Height = narrow ? 41.0f : 50.0f;
    NextBtn.x = -200;
    NextBtn.y = 1000;
    NextBtn.PointedAt = false;
    UpdateCachedStoryTexts();
    s_Initialised = true;
}

void UpdateCachedStoryTexts() { NextBtn.BtnTxt = StoryStrings ? StoryStrings->GetString("Next") : "Next"; }

void FreeScenery() {
    delete StoryStrings;
    StoryStrings = nullptr;
    NextBtn.BtnTxt = nullptr;
    ScnIni.Reset();
    s_Initialised = false;
}

// [SECTION] Scenery files

HotSpot PlaceHotSpot(int x, int y, int w, int h, int ScreenW) {
    HotSpot spot;
    const double half = ScreenW / 2;  // an integer half; the sums in double, so no value overflows
    if (ScreenW > 800) {
        spot.X = float(x + (half - 640));
        spot.Y = float(y);
        spot.W = float(w);
        spot.H = float(h);
    } else {
        // The narrow backdrop is the 1280 composition squeezed into 1000 pixels about the
        // screen's centre: a spot keeps its place on the picture.
        spot.X = float((x - 640) / 1.28 + half);
        spot.Y = float(y / 1.28);
        spot.W = float(w / 1.28);
        spot.H = float(h / 1.28);
    }
    return spot;
}

void LoadScenery(const char* Filename) {
    // A copy first: Filename may be one of the entries replaced below.
    s_CurrentFile = Filename ? Filename : "";
    if (!s_Initialised) InitScenery();  // the menu makes the screen; a story started without it still works

    CurColor = 0xFFFFFFFF;
    StopVoiceFile();

    std::string full, text;
    if (!GameDataPath(s_CurrentFile, full)) {
        s_UnreadableFiles.insert(s_CurrentFile);
    } else if (platform::IsFolder(full) || !platform::ReadFile(full, text) ||
               ScnIni.LoadData(text.data(), text.size()) < 0) {
        hge->System_Log("Cannot read the scenery \"%s\"; the entries of the last one stay", s_CurrentFile.c_str());
        s_UnreadableFiles.insert(s_CurrentFile);
    } else {
        s_UnreadableFiles.erase(s_CurrentFile);
    }

    bool has_background = false;
    const int background = ReadRequiredInt("Background", &has_background);
    LoadMus = ReadPath("Music");

    const int w = ReadRequiredInt("HotSpot_W");
    const int h = ReadRequiredInt("HotSpot_H");
    for (int n = 0; n < kHotSpotCount; ++n) {
        const std::string key = "HotSpot_" + std::to_string(n);
        const int x = ReadRequiredInt((key + "_X").c_str());
        const int y = ReadRequiredInt((key + "_Y").c_str());
        HotSpot spot = PlaceHotSpot(x, y, w, h, ScreenW());
        spot.LinkedScenery = ReadPath((key + "_Scn").c_str());
        spot.LinkedLevel = ReadPath((key + "_Lvl").c_str());
        HotSpots[n] = spot;
    }

    VoiceFile = ReadPath("PlaySnd");
    PlayedSnd = false;
    Subtitle = StoryText(ReadText("Subtitle"));
    Character = ReadText("Character");
    AfterSound_Scn = ReadPath("AfterSound_Scn");
    AfterSound_Lvl = ReadPath("AfterSound_Lvl");
    HintLine_0 = StoryText(ReadText("HintTxt_Line0"));
    HintLine_1 = StoryText(ReadText("HintTxt_Line1"));

    currentState = gsStory;
    if (has_background && Backdrop_Type != background) SetBackdrop(background);
    SpecialFeatureEnabled = ReadRequiredInt("BckFeatures");  // after the backdrop, which clears it

    if (Subtitle == kNone) FinishedSubtitleAnim = true;

    if (MusicOn) {
        if (LoadMus == kNone)
            SetMusicVolumeDirectly(0);  // the track runs on, silent
        else if (LoadMus != kContinue)
            SetCurrentMusic(LoadMus.c_str(), true);
    }
}

// [SECTION] Progress

// Steps 2 to 8 of the screen's frame; returns early when the screen hands over.
static void ProgressSceneryStep(float DeltaT, float px, float py) {
    const float H = float(ScreenH());

    // The voice line starts once the subtitle window is up (at once without a subtitle).
    if (!PlayedSnd && FinishedSubtitleAnim) {
        if (VoiceFile != kNone) PlayAVoiceFile(VoiceFile.c_str());
        if (LoadMus != kNone) SetMusicVolumeDirectly(kMusicUnderVoice);
        PlayedSnd = true;
    }

    // A line with a subtitle waits for Next; one without is over when the voice is.
    const bool line_over = Subtitle == kNone && !IsVoicePlaying();

    if (PlayedSnd && (ClickedNxt || line_over)) {
        if (AfterSound_Scn != kCredits && IsUsableScenery(AfterSound_Scn)) {
            ClickedNxt = false;
            const std::string next = AfterSound_Scn;
            LoadScenery(next.c_str());
            return;
        }
        if (AfterSound_Scn == kCredits) {
            // The end of the story.
            ClickedNxt = false;
            ReturnToMainMenu();
            MenuDisplayCredits();
            StopVoiceFile();
            return;
        }
        if (AfterSound_Lvl != kNone) {
            ClickedNxt = false;
            HideForLevel();
            const std::string level = AfterSound_Lvl;
            StartGameMode(level.c_str());
            return;
        }
        if (!SomethingCanFollow()) {
            // Nothing to click and nothing to wait for: the player would be stuck here.
            hge->System_Log("The scenery \"%s\" leads nowhere (no hot spot, no follow-up); back to the main menu",
                            s_CurrentFile.c_str());
            ClickedNxt = false;
            StopVoiceFile();
            ReturnToMainMenu();
            return;
        }
        // Otherwise the screen waits for a hot spot.
    }

    if (Subtitle == kNone) {
        if (SubtitleWndY < H + kHiddenBelow) {
            SubtitleWndY += kWindowPxPerS * DeltaT;
            if (SubtitleWndY >= H + kHiddenBelow) {
                SubtitleWndY = H + kHiddenBelow;
                FinishedSubtitleAnim = false;
            }
            NextBtn.y = SubtitleWndY + 112;
        }
    } else {
        // Next can be clicked while the window still rises; step 4 acts on it once the voice
        // line has started.
        PlaceNextBtn();
        NextBtn.PointedAt = IsInside(NextBtn, px, py);
        if (IsClicked(NextBtn, LKSL, LKSR)) {
            ClickedNxt = true;
            NextBtn.PointedAt = false;
        }
        const float rest = H - kWindowHeight;
        if (SubtitleWndY > rest) {
            SubtitleWndY -= kWindowPxPerS * DeltaT;
            if (SubtitleWndY <= rest) {
                SubtitleWndY = rest;
                FinishedSubtitleAnim = true;
            }
        }
    }

    if (HintLine_0 != kNone)
        HintAlpha = std::min(HintAlpha + kHintFadePerS * DeltaT, 1.0f);
    else
        HintAlpha = std::max(HintAlpha - kHintFadePerS * DeltaT, 0.0f);

    // Hot spots act on the press. The first one under the pointer decides, also one that
    // leads nowhere.
    for (int n = 0; n < kHotSpotCount; ++n) {
        const HotSpot& spot = HotSpots[n];
        if (IsDoneRoom(n) || !PressedOver(spot, px, py)) continue;
        if (spot.LinkedScenery != kNone) {
            ClickedNxt = false;
            const std::string next = spot.LinkedScenery;
            LoadScenery(next.c_str());
            return;
        }
        if (spot.LinkedLevel != kNone) {
            ClickedNxt = false;
            HideForLevel();
            const std::string level = spot.LinkedLevel;
            StartGameMode(level.c_str());
            return;
        }
        break;
    }
}

void ProgressScenery(float DeltaT) {
    // The screen does not run while a backdrop fades in. Button states it remembered before
    // such a pause are stale: a button let go and pressed again meanwhile would go unseen,
    // so after a pause the buttons count as they are now and only a later change acts.
    if (std::fabs(TotalSeconds - DeltaT - s_LastProgressAt) > DeltaT / 2) {
        LKSL = hge->Input_GetKeyState(HGEK_LBUTTON);
        LKSR = hge->Input_GetKeyState(HGEK_RBUTTON);
    }
    float px, py;
    GetPointer(px, py);
    ProgressSceneryStep(DeltaT, px, py);
    s_LastProgressAt = TotalSeconds;
    // Also in a frame that hands over, so the press that left one scenery is not taken again
    // by a hot spot of the next.
    LKSL = hge->Input_GetKeyState(HGEK_LBUTTON);
    LKSR = hge->Input_GetKeyState(HGEK_RBUTTON);
}

// [SECTION] Draw

void DrawScenery() {
    const float W = float(ScreenW());
    const float Y = SubtitleWndY;

    for (const Portrait& p : kPortraits) {
        if (Character != p.key || !*p.sprite) continue;
        (*p.sprite)->SetColor(kWhite);
        (*p.sprite)->RenderStretch(8, Y + 8, 248, Y + 248);
        break;
    }

    if (SprStoryWnd) {
        SprStoryWnd->SetColor(kWhite);
        SprStoryWnd->RenderStretch(0, Y, 1280, Y + kWindowHeight);
    }

    hgeFont* font = IsNarrowScreen() ? fnt_Tny : fnt_Sm;
    if (Subtitle != kNone && font) {
        font->SetColor(kWhite);
        font->printfb(288, Y + 122, W - 310, 96, HGETEXT_LEFT | HGETEXT_MIDDLE, "%s", Subtitle.c_str());
    }

    // The caption is looked up when drawn, so a change of language shows at once.
    Btn next = NextBtn;
    next.BtnTxt = StoryStrings ? StoryStrings->GetString("Next") : "Next";
    DrawButton(next);

    if (HintAlpha <= 0) return;
    const DWORD alpha = DWORD(HintAlpha * 255.0f + 0.5f) << 24;
    const float half = float(ScreenW() / 2);
    if (SprDecisionWnd) {
        SprDecisionWnd->SetColor(alpha | 0x00FFFFFF);
        SprDecisionWnd->RenderStretch(half - 256, -160, half + 256, 172);
    }
    if (fnt_Sm && HintLine_0 != kNone) {
        fnt_Sm->SetColor(alpha | 0x00FFFFFF);
        fnt_Sm->Render(half, 16, HGETEXT_CENTER, HintLine_0.c_str());
        if (HintLine_1 != kNone) fnt_Sm->Render(half, 46, HGETEXT_CENTER, HintLine_1.c_str());
    }
}
