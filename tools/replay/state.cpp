// The tables of globals and entry points of the replay runner.
#include "state.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "app/frame.h"
#include "app/startup.h"
#include "assets/backdrops.h"
#include "audio/audio.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/input.h"
#include "game/setup.h"
#include "lang/language.h"
#include "players/profiles.h"
#include "players/trophies.h"
#include "story/scenery.h"
#include "ui/credits.h"
#include "ui/decision.h"
#include "ui/lngwnd.h"
#include "ui/mainmenu.h"
#include "ui/splash.h"
#include "ui/tutorial.h"

#ifdef BRV_REPLAY_BOT
#include "bot.h"
#endif
#ifdef BRV_REPLAY_MONKEY
#include "monkey.h"
#endif

namespace replay {

// May be left empty: the runner tests it before calling it, ahead of the script steps of a frame.
std::function<void()> BeforeFrame;

// [SECTION] Value conversion

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    // The bytes are read as unsigned. As signed chars, the bytes of UTF-8 letters would be
    // negative on many platforms, fall under 0x20 and be escaped; this way they pass through
    // unchanged.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

static std::string JsonFloat(float v) {
    // JSON has no infinity or NaN, so a dump with such a value still parses.
    if (!std::isfinite(v)) return "null";
    char buf[32];
    // Six significant digits hide the rounding noise of a float, so 0.1f is written as 0.1. Larger
    // values lose digits: 1234567 becomes 1.23457e+06.
    snprintf(buf, sizeof buf, "%.6g", double(v));
    return buf;
}

// Takes the two JSON words and nothing else, neither 1 nor True. On any other text out keeps its
// value.
static bool ParseBool(const std::string& s, bool& out) {
    if (s == "true") out = true;
    else if (s == "false") out = false;
    else return false;
    return true;
}

// The whole text must be a decimal number; "12a" fails because end stops at the a. out is written
// before that is known, so a caller that must keep its old value on failure passes a local.
static bool ParseInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = strtol(s.c_str(), &end, 10);
    return *end == 0;
}

static bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = strtof(s.c_str(), &end);
    return *end == 0;
}

// The quotes are required, so a bare word or number is refused for a text. What lies between them
// is taken as it is, because the script parser has already resolved the escapes.
static bool ParseString(const std::string& s, std::string& out) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    out = s.substr(1, s.size() - 2);
    return true;
}

// [SECTION] Row makers

static Global Bool(const char* name, bool* p) {
    // The row keeps the address, not the value, so each dump reads the variable as it is then and
    // each set writes straight to it. The variable has to outlive the table, as the globals do.
    return {name, [p] { return std::string(*p ? "true" : "false"); },
            [p](const std::string& v) { return ParseBool(v, *p); }};
}

// A template so that different integer-like types can share one row maker: the value is widened to
// long for printing and cast back to T when set.
template <class T> static Global Int(const char* name, T* p) {
    return {name, [p] { return std::to_string(long(*p)); },
            [p](const std::string& v) {
                // Parsed into a local first, so a malformed number leaves the variable alone.
                long n;
                if (!ParseInt(v, n)) return false;
                *p = T(n);
                return true;
            }};
}

static Global Float(const char* name, float* p) {
    // A value that isn't finite is shown as null, and null isn't accepted back by the setter.
    return {name, [p] { return JsonFloat(*p); }, [p](const std::string& v) { return ParseFloat(v, *p); }};
}

static Global String(const char* name, std::string* p) {
    return {name, [p] { return JsonString(*p); }, [p](const std::string& v) { return ParseString(v, *p); }};
}

// For values worked out on demand rather than held in one variable. The null setter is what makes
// SetGlobal answer that the name can't be set.
static Global Computed(const char* name, std::function<std::string()> get) { return {name, get, nullptr}; }

// A fixed-size array of bools, written and read as a JSON array.
template <size_t N> static Global BoolArray(const char* name, bool (&a)[N]) {
    // The lambdas capture this pointer. Capturing the array itself by value would copy it, and the
    // row would then show and change the copy.
    bool* p = a;
    return {name,
            [p] {
                std::string out = "[";
                // The separator is made a std::string because two string literals picked by ?:
                // can't be added with +.
                for (size_t i = 0; i < N; ++i) out += std::string(i ? "," : "") + (p[i] ? "true" : "false");
                return out + "]";
            },
            [p](const std::string& v) {
                // "[true,false,...]" with exactly N entries
                if (v.size() < 2 || v.front() != '[' || v.back() != ']') return false;
                std::string body = v.substr(1, v.size() - 2);
                // The entries are gathered here and copied over only after the count is checked,
                // so a bad list changes no element.
                bool vals[N];
                size_t count = 0, pos = 0;
                // The <= lets the piece after a last comma be looked at, so "true," is refused for
                // its empty second item. For "true,false" with N = 2, pos goes 0, 5, 11 and passes
                // the length of 10, which ends the loop with count at 2.
                while (pos <= body.size() && count <= N) {
                    size_t comma = body.find(',', pos);
                    if (comma == std::string::npos) comma = body.size();
                    std::string item = body.substr(pos, comma - pos);
                    while (!item.empty() && item.front() == ' ') item.erase(0, 1);
                    while (!item.empty() && item.back() == ' ') item.pop_back();
                    // The count is tested before vals is written, so an extra entry is refused
                    // without going past the end of the array.
                    if (count == N || !ParseBool(item, vals[count])) return false;
                    ++count;
                    pos = comma + 1;
                }
                // Catches a list that is too short.
                if (count != N) return false;
                for (size_t i = 0; i < N; ++i) p[i] = vals[i];
                return true;
            }};
}

// Has no setter, so these arrays appear in the dump but SetGlobal refuses them.
template <size_t N> static Global FloatArray(const char* name, float (&a)[N]) {
    float* p = a;
    return {name,
            [p] {
                std::string out = "[";
                for (size_t i = 0; i < N; ++i) out += std::string(i ? "," : "") + JsonFloat(p[i]);
                return out + "]";
            },
            nullptr};
}

static Global EngineInt(const char* name, hgeIntState state) {
    // Before the engine exists hge is null, and the row then shows 0, so a dump needs no running
    // engine.
    return {name, [state] { return std::to_string(hge ? hge->System_GetState(state) : 0); }, nullptr};
}

static Global EngineBool(const char* name, hgeBoolState state) {
    return {name, [state] { return std::string(hge && hge->System_GetState(state) ? "true" : "false"); },
            [state](const std::string& v) {
                bool b;
                // Setting needs a live engine. The change goes through System_SetState rather than
                // to a variable, so the engine itself is told of it.
                if (!ParseBool(v, b) || !hge) return false;
                hge->System_SetState(state, b);
                return true;
            }};
}

// A text held by pointer; shown, not set.
static Global Text(const char* name, const char** p) {
    // Holds the address of the pointer, so the row follows when the game points it at another
    // text. A null pointer is shown as an empty string.
    return {name, [p] { return JsonString(*p ? *p : ""); }, nullptr};
}

// One value per board cell, written as 11 arrays (the columns) of 9 values (the rows).
template <class Cell> static std::string GridJson(Cell cell) {
    // The outer list runs over x, so the value of cell (2, 5) is the sixth entry of the third
    // array. This is the same order as the [x][y] arrays of the game.
    std::string out = "[";
    for (int x = 0; x < kBoardColumns; ++x) {
        out += x ? ",[" : "[";
        for (int y = 0; y < kBoardRows; ++y) out += (y ? "," : "") + cell(x, y);
        out += "]";
    }
    return out + "]";
}

// Reads 11 arrays of 9 integers, as GridJson writes them.
static bool ParseIntGrid(const std::string& v, int (&out)[kBoardColumns][kBoardRows]) {
    // One cursor walks the text from left to right and the lambdas below move it. out is filled
    // along the way, so a text that goes wrong late has already written the cells before the
    // error.
    size_t pos = 0;
    auto skip = [&] {
        while (pos < v.size() && v[pos] == ' ') ++pos;
    };
    // Skips blanks first, so spaces may stand before any bracket or comma. The cursor goes past
    // the character only when it matches.
    auto expect = [&](char c) {
        skip();
        if (pos >= v.size() || v[pos] != c) return false;
        ++pos;
        return true;
    };
    if (!expect('[')) return false;
    for (int x = 0; x < kBoardColumns; ++x) {
        // The comma is asked for before each column but the first, which refuses both a missing
        // comma and one after the last column.
        if ((x && !expect(',')) || !expect('[')) return false;
        for (int y = 0; y < kBoardRows; ++y) {
            if (y && !expect(',')) return false;
            skip();
            char* end = nullptr;
            long n = strtol(v.c_str() + pos, &end, 10);
            // strtol leaves end where it began when there is no number, as in "[1,,2]".
            if (end == v.c_str() + pos) return false;
            // Going on from where strtol stopped lets numbers have a sign and any number of
            // digits.
            pos = size_t(end - v.c_str());
            out[x][y] = int(n);
        }
        if (!expect(']')) return false;
    }
    if (!expect(']')) return false;
    // Blanks may follow the closing bracket, but any other text makes the whole value invalid, so
    // a grid with something stuck on its end isn't half accepted.
    skip();
    return pos == v.size();
}

// The element codes of the board; setting them leaves positions, marks and the rest alone.
static Global ElementCodes(const char* name) {
    return {name, [] { return GridJson([](int x, int y) { return std::to_string(Elements[x][y].Element); }); },
            [](const std::string& v) {
                // Read into a local grid first, so that a malformed value leaves the board as it
                // was. Only when all the cells have been read are the codes copied over.
                int codes[kBoardColumns][kBoardRows];
                if (!ParseIntGrid(v, codes)) return false;
                for (int x = 0; x < kBoardColumns; ++x)
                    for (int y = 0; y < kBoardRows; ++y) Elements[x][y].Element = codes[x][y];
                return true;
            }};
}

static Global IntGrid(const char* name, int (&a)[kBoardColumns][kBoardRows]) {
    // A pointer to the whole array keeps both dimensions in its type, so (*p)[x][y] still finds
    // the right cell, and ParseIntGrid can take *p as its reference.
    auto* p = &a;
    return {name, [p] { return GridJson([p](int x, int y) { return std::to_string((*p)[x][y]); }); },
            [p](const std::string& v) { return ParseIntGrid(v, *p); }};
}

// Where each cell's piece is drawn now (shown only).
static Global PositionGrid(const char* name, float E_Tile::*axis) {
    // axis is a pointer to a member of E_Tile, so one maker serves both PosX and PosY; the board
    // is read afresh at each dump.
    return {name, [axis] { return GridJson([axis](int x, int y) { return JsonFloat(Elements[x][y].*axis); }); },
            nullptr};
}

// [SECTION] Tables

const std::vector<Global>& Globals() {
    // Built at the first call and kept. The order of the rows is the order of the keys in the
    // dump, and a row's name is the word that a script's set command must use, so renaming a row
    // breaks the scripts that name it.
    static const std::vector<Global> table = {
        Int("currentState", &currentState),
        Bool("DoExit", &DoExit),
        Float("LoadWait", &LoadWait),
        Float("TotalSeconds", &TotalSeconds),
        Int("CurColor", &CurColor),
        Bool("FullScreen", &FullScreen),
        Bool("HasWideSupport", &HasWideSupport),
        String("CurrentLngName", &CurrentLngName),
        String("Lng1", &Lng1),
        String("Lng2", &Lng2),
        Bool("MusicOn", &MusicOn),
        Bool("SoundOn", &SoundOn),
        Bool("EnvSndOn", &EnvSndOn),
        String("Mus", &Mus),
        String("EnvPath", &EnvPath),
        Float("MusicVolume", &MusicVolume),
        Computed("MusicPlaying", [] { return std::string(MusicPlaying() ? "true" : "false"); }),
        Computed("EnvPlaying", [] { return std::string(EnvPlaying() ? "true" : "false"); }),
        Computed("VoicePlaying", [] { return std::string(VoicePlaying() ? "true" : "false"); }),
        EngineInt("HGE_SCREENWIDTH", HGE_SCREENWIDTH),
        EngineInt("HGE_SCREENHEIGHT", HGE_SCREENHEIGHT),
        EngineBool("HGE_WINDOWED", HGE_WINDOWED),
        Int("Backdrop_Type", &Backdrop_Type),
        Float("Backdrop_Alpha", &Backdrop_Alpha),
        Bool("FinishedFadeIn", &FinishedFadeIn),
        FloatArray("StreakAlphas", StreakAlphas),
        Int("SpecialFeatureEnabled", &SpecialFeatureEnabled),
        // the board and the level in play
        ElementCodes("Elements"),
        PositionGrid("ElementsPosX", &E_Tile::PosX),
        PositionGrid("ElementsPosY", &E_Tile::PosY),
        IntGrid("Bck_TileElements", Bck_TileElements),
        Computed("vMoveSize", [] { return std::to_string(vMove.size()); }),
        Int("TileSpacing", &TileSpacing),
        Int("OriginX", &OriginX),
        Int("OriginY", &OriginY),
        Float("MatchesMade", &MatchesMade),
        Float("TargetMatches", &TargetMatches),
        Int("SeventhMatches", &SeventhMatches),
        Int("MatchesMadeSinceUserInteraction", &MatchesMadeSinceUserInteraction),
        Float("RemainingTime", &RemainingTime),
        Bool("Timed", &Timed),
        Bool("MultiLevelMap", &MultiLevelMap),
        Int("MultiLevelMap_CurrentLevel", &MultiLevelMap_CurrentLevel),
        Int("PuzzleCurrentLvl", &PuzzleCurrentLvl),
        Bool("Defeat", &Defeat),
        Bool("SetFadeOut", &SetFadeOut),
        Float("ElementAlphas", &ElementAlphas),
        Bool("CheckIfValid", &CheckIfValid),
        Bool("HasSelected", &HasSelected),
        Bool("Selected", &Selected),
        Int("SelX", &SelX),
        Int("SelY", &SelY),
        Bool("Moved", &Moved),
        Bool("MovedLastFrame", &MovedLastFrame),
        Bool("StillHasMoves", &StillHasMoves),
        Int("HintX", &HintX),
        Int("HintY", &HintY),
        Int("AmountOfLocks", &AmountOfLocks),
        Int("AmountOfRocks", &AmountOfRocks),
        Int("AmountOfSeventh", &AmountOfSeventh),
        Int("AmountOfCores", &AmountOfCores),
        Bool("SeventhAtBottom", &SeventhAtBottom),
        Bool("HaveClearedBck", &HaveClearedBck),
        Float("AlarmColoring", &AlarmColoring),
        Float("AlarmDelay", &AlarmDelay),
        Text("CentralTxt", &CentralTxt),
        Float("CentralTxtAlpha", &CentralTxtAlpha),
        Bool("DecisionActive", &DecisionActive),
        Text("CurrentMode", &CurrentMode),
        Float("igs_FiveSecDelay", &igs_FiveSecDelay),
        Bool("DisplayingTrophy", &DisplayingTrophy),
        Float("TrophyPosX", &TrophyPosX),
        Bool("DisplayOver", &DisplayOver),
        Float("TrophyDisplayDelay", &TrophyDisplayDelay),
        Bool("LastStateL", &LastStateL),
        Bool("LastStateR", &LastStateR),
        // the level's game-mode settings
        Bool("GM_HasBomb", &GM_HasBomb),
        Bool("GM_HasRock", &GM_HasRock),
        Bool("GM_FallInRock", &GM_FallInRock),
        Bool("GM_HasSeventh", &GM_HasSeventh),
        Bool("GM_HasKeysAndLock", &GM_HasKeysAndLock),
        Bool("GM_HasStopWatch", &GM_HasStopWatch),
        Bool("GM_HasFuse", &GM_HasFuse),
        Bool("GM_HasColorTNT", &GM_HasColorTNT),
        Float("GM_RemainingTime", &GM_RemainingTime),
        Float("GM_TimeMultiplier", &GM_TimeMultiplier),
        Int("GM_TargetAmount", &GM_TargetAmount),
        Int("GM_TargetAmountMultiplier", &GM_TargetAmountMultiplier),
        Bool("GM_HasHint", &GM_HasHint),
        Bool("GM_HasBck", &GM_HasBck),
        Int("GM_Backdrop", &GM_Backdrop),
        Bool("GM_HasPredefined", &GM_HasPredefined),
        Int("GM_Objective", &GM_Objective),
        String("GM_Music", &GM_Music),
        String("GM_MapName", &GM_MapName),
        String("GM_BckName", &GM_BckName),
        String("GM_NxtSceneryName", &GM_NxtSceneryName),
        String("GM_NxtLevelName", &GM_NxtLevelName),
        String("GM_TutorialIndex", &GM_TutorialIndex),
        // the decision window
        Bool("IsActive", &IsActive),
        Bool("WasActive", &WasActive),
        Bool("Chosen_Yes", &Chosen_Yes),
        Bool("Chosen_No", &Chosen_No),
        Float("WndPosY", &WndPosY),
        Text("DecisionTxt", &DecisionTxt),
        Bool("IsTutorialActive", &IsTutorialActive),
        Bool("WasTrWndActive", &WasTrWndActive),
        Float("WndTrY", &WndTrY),
        String("TutTxt", &TutTxt),
        String("TutPicID", &TutPicID),
        // the splash screens, the main menu, credits and the language window
        Int("LogoID", &LogoID),
        Float("Logo_Alpha", &Logo_Alpha),
        Bool("SwapAlphaAnim", &SwapAlphaAnim),
        Int("MState", &MState),
        Int("PrevState", &PrevState),
        Float("Alphas", &Alphas),
        Float("P_Rotation", &P_Rotation),
        Computed("Captions",
                 [] {
                     std::string out = "[";
                     // A button without a caption holds a null pointer, which is written as an
                     // empty string so that the list keeps five entries and their positions still
                     // match the buttons.
                     for (int i = 0; i < 5; ++i)
                         out += (i ? "," : "") + JsonString(Btns[i].BtnTxt ? Btns[i].BtnTxt : "");
                     return out + "]";
                 }),
        Computed("PointedAt",
                 [] {
                     std::string out = "[";
                     // Same order as Captions, so entry i of both lists belongs to the same
                     // button.
                     for (int i = 0; i < 5; ++i) out += std::string(i ? "," : "") + (Btns[i].PointedAt ? "true" : "false");
                     return out + "]";
                 }),
        Bool("PointedAtProfile", &PointedAtProfile),
        Bool("LastKeyStateL", &LastKeyStateL),
        Bool("LastKeyStateR", &LastKeyStateR),
        String("CurrentUserName", &CurrentUserName),
        Bool("IsCreditsActive", &IsCreditsActive),
        Bool("WasCrActive", &WasCrActive),
        Float("WndX", &WndX),
        Float("WndY", &WndY),
        Bool("IsLngWndActive", &IsLngWndActive),
        Bool("WasLngWndActive", &WasLngWndActive),
        Float("WndLngWndX", &WndLngWndX),
        Float("WndLngWndY", &WndLngWndY),
        String("WndLngTitle", &WndLngTitle),
        Bool("IsTimedMode", &IsTimedMode),
        Bool("IsStory", &IsStory),
        BoolArray("HotSpotProgress", HotSpotProgress),
        String("StoryCurrentPuzzlePath", &StoryCurrentPuzzlePath),
        // the scenery screen
        Computed("HotSpots",
                 [] {
                     std::string out = "[";
                     // Each spot becomes an object of its own and all kHotSpotCount of them are
                     // written, so the index in the list is the index in HotSpots.
                     for (int n = 0; n < kHotSpotCount; ++n) {
                         const HotSpot& h = HotSpots[n];
                         out += std::string(n ? "," : "") + "{\"X\":" + JsonFloat(h.X) + ",\"Y\":" + JsonFloat(h.Y) +
                                ",\"W\":" + JsonFloat(h.W) + ",\"H\":" + JsonFloat(h.H) +
                                ",\"LinkedScenery\":" + JsonString(h.LinkedScenery) +
                                ",\"LinkedLevel\":" + JsonString(h.LinkedLevel) + "}";
                     }
                     return out + "]";
                 }),
        String("LoadMus", &LoadMus),
        String("VoiceFile", &VoiceFile),
        String("Subtitle", &Subtitle),
        String("Character", &Character),
        String("AfterSound_Scn", &AfterSound_Scn),
        String("AfterSound_Lvl", &AfterSound_Lvl),
        String("HintLine_0", &HintLine_0),
        String("HintLine_1", &HintLine_1),
        Bool("PlayedSnd", &PlayedSnd),
        Bool("FinishedSubtitleAnim", &FinishedSubtitleAnim),
        Bool("ClickedNxt", &ClickedNxt),
        Float("SubtitleWndY", &SubtitleWndY),
        Float("HintAlpha", &HintAlpha),
        BoolArray("UnlockedCombo", UnlockedCombo),
        BoolArray("UnlockedArcade", UnlockedArcade),
        BoolArray("UnlockedPuzzle", UnlockedPuzzle),
        BoolArray("UnlockedStory", UnlockedStory),
        Bool("UnlockedRelaxed", &UnlockedRelaxed),
        // the players and the profile window
        Computed("Profiles",
                 [] {
                     std::string out = "[";
                     // All five slots are written whether or not they hold a player; HasProfile
                     // tells them apart.
                     for (int i = 0; i < 5; ++i)
                         out += std::string(i ? "," : "") + "{\"ProfileName\":" + JsonString(Profiles[i].ProfileName) +
                                ",\"HasProfile\":" + (Profiles[i].HasProfile ? "true" : "false") + "}";
                     return out + "]";
                 }),
        Int("CurrentProfileID", &CurrentProfileID),
        Int("SelectedAProfile", &SelectedAProfile),
        Bool("NoProfileAtAll", &NoProfileAtAll),
        Bool("Typing", &Typing),
        Int("TypeID", &TypeID),
        String("m_Text", &m_Text),
        Int("m_Pos", &m_Pos),
        Bool("NameTaken", &NameTaken),
        Bool("IsProfileActive", &IsProfileActive),
        Bool("WasPrActive", &WasPrActive),
        Bool("AskedDeletion", &AskedDeletion),
        Bool("IsTrophiesActive", &IsTrophiesActive),
        Bool("WasTrActive", &WasTrActive),
    };
    return table;
}

// A frame that throws, for the tests of the frame's exception guard.
static std::string s_ThrowText;
static void ThrowOnce() {
    // Cleared before the throw, because nothing after the throw would run. This is what limits the
    // exception to a single frame.
    FrameProbe = nullptr;
    throw std::runtime_error(s_ThrowText);
}

// Like ParseInt, but with a message for the script's author, and out is left alone when the text
// is not a number.
static bool ToInt(const std::string& s, int& out, std::string& error) {
    long n;
    if (!ParseInt(s, n)) {
        error = "'" + s + "' is not a number";
        return false;
    }
    out = int(n);
    return true;
}

const std::vector<Entry>& Entries() {
    // Each row gives the name, the fewest and the most arguments, and the function. CallEntry
    // checks the count against the two limits first, which is why the functions index into a
    // without testing its size, except where an argument is optional.
    static const std::vector<Entry> table = {
        {"StartGameMode", 1, 1,
         [](const std::vector<std::string>& a, std::string&) {
             // CurrentMode may point at the path the level was started with: keep it alive.
             static std::string path;
             path = a[0];
             StartGameMode(path.c_str());
             return true;
         }},
        {"LoadScenery", 1, 1,
         [](const std::vector<std::string>& a, std::string&) {
             ClickedNxt = false;  // as every caller does
             LoadScenery(a[0].c_str());
             return true;
         }},
        // Sounds play in real time while the runner's frames do not: waits, up to SECONDS of
        // real time, until the voice line has ended.
        {"WaitForVoice", 1, 1,
         [](const std::vector<std::string>& a, std::string& error) {
             float seconds = 0;
             // Written as !(seconds >= 0) so that NaN, for which every comparison is false, is
             // refused along with negative numbers; seconds < 0 would let it through.
             if (!ParseFloat(a[0], seconds) || !(seconds >= 0)) {
                 error = "'" + a[0] + "' is not a number of seconds";
                 return false;
             }
             // The steady clock isn't moved by changes to the system time, so the limit holds even
             // if the clock is set during a run.
             const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
             // Ends at whichever comes first. Running out of time isn't an error: the step still
             // succeeds, and with 0 seconds it doesn't wait at all.
             while (IsVoicePlaying() && std::chrono::steady_clock::now() < until)
                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
             return true;
         }},
        {"SetBackdrop", 1, 1,
         [](const std::vector<std::string>& a, std::string& error) {
             int id;
             if (!ToInt(a[0], id, error)) return false;
             SetBackdrop(id);
             return true;
         }},
        {"DisplayTutWnd", 2, 2,
         [](const std::vector<std::string>& a, std::string&) {
             DisplayTutWnd(a[0], a[1]);
             return true;
         }},
        {"HideTutWnd", 0, 0,
         [](const std::vector<std::string>&, std::string&) {
             HideTutWnd();
             return true;
         }},
        // the players and the trophies
        {"DisplayProfiles", 0, 0,
         [](const std::vector<std::string>&, std::string&) {
             DisplayProfiles();
             return true;
         }},
        {"HideProfiles", 0, 0,
         [](const std::vector<std::string>&, std::string&) {
             HideProfiles();
             return true;
         }},
        {"DisplayTrophies", 0, 0,
         [](const std::vector<std::string>&, std::string&) {
             DisplayTrophies();
             return true;
         }},
        {"HideTrophies", 0, 0,
         [](const std::vector<std::string>&, std::string&) {
             HideTrophies();
             return true;
         }},
#ifdef BRV_REPLAY_BOT
        // brv-bot only: the bot plays the levels named, one after the other.
        {"Bot", 2, 64,
         [](const std::vector<std::string>& a, std::string& error) {
             int seed;
             if (!ToInt(a[0], seed, error)) return false;
             // The first argument is the seed and the rest are levels; the minimum of two
             // arguments ensures that there is at least one.
             bot::Start(uint32_t(seed), std::vector<std::string>(a.begin() + 1, a.end()));
             return true;
         }},
        // brv-bot only: the levels named once each, or the whole story from the menu, "timed" or
        // "relaxed".
        {"BotLevels", 3, 64,
         [](const std::vector<std::string>& a, std::string& error) {
             int seed;
             if (!ToInt(a[0], seed, error)) return false;
             // The comma operator sets the message and then yields false as the value returned.
             if (a[1] != "timed" && a[1] != "relaxed") return error = "timed or relaxed, not '" + a[1] + "'", false;
             // The levels start after the seed and the mode, hence the + 2 and the minimum of
             // three arguments.
             bot::StartLevels(uint32_t(seed), a[1] == "timed", std::vector<std::string>(a.begin() + 2, a.end()));
             return true;
         }},
        {"BotStory", 2, 2,
         [](const std::vector<std::string>& a, std::string& error) {
             int seed;
             if (!ToInt(a[0], seed, error)) return false;
             if (a[1] != "timed" && a[1] != "relaxed") return error = "timed or relaxed, not '" + a[1] + "'", false;
             bot::StartStory(uint32_t(seed), a[1] == "timed");
             return true;
         }},
        {"BotReport", 0, 0,
         [](const std::vector<std::string>&, std::string&) {
             printf("bot: %s\n", bot::ReportJson().c_str());
             // Flushed at once so that the report is out even if the run ends abruptly later.
             fflush(stdout);
             return true;
         }},
#endif
#ifdef BRV_REPLAY_MONKEY
        // brv-monkey only: the monkey goes everywhere, its memory noted at the game time given,
        // the game ended at the last one.
        {"Monkey", 1, 3,
         [](const std::vector<std::string>& a, std::string& error) {
             // at and end stay 0 when their arguments are left out. The size tests below come
             // before each optional index, so a[1] and a[2] are read only when present.
             int seed, at = 0, end = 0;
             if (!ToInt(a[0], seed, error) || (a.size() > 1 && !ToInt(a[1], at, error)) ||
                 (a.size() > 2 && !ToInt(a[2], end, error)))
                 return false;
             monkey::Start(uint32_t(seed), at, end);
             return true;
         }},
        {"MonkeyReport", 0, 0,
         [](const std::vector<std::string>&, std::string&) {
             printf("monkey: %s\n", monkey::ReportJson().c_str());
             fflush(stdout);
             return true;
         }},
#endif
        {"ThrowInFrame", 1, 1,
         [](const std::vector<std::string>& a, std::string&) {
             // The text is stored before the probe is armed. ThrowOnce takes no arguments, so it
             // has to find the text in this static.
             s_ThrowText = a[0];
             FrameProbe = ThrowOnce;
             return true;
         }},
    };
    return table;
}

// [SECTION] Interface

std::string DumpJson() {
    std::string out = "{";
    bool first = true;
    for (const Global& g : Globals()) {
        if (!first) out += ",";
        first = false;
        // to_json returns finished JSON, with strings already quoted, so it is added as it is;
        // only the name needs quoting here.
        out += JsonString(g.name) + ":" + g.to_json();
    }
    return out + "}";
}

// value is the text as the script wrote it: a string must still have its quotes, so "5" in quotes
// suits a String row and a bare 5 an Int row. The reason for a failure goes to error, and the
// runner prints it with the line number.
bool SetGlobal(const std::string& name, const std::string& value, std::string& error) {
    for (const Global& g : Globals()) {
        if (g.name != name) continue;
        // Tested before the call below, since a row that is only shown has no setter to call.
        if (!g.from_json) {
            error = name + " can't be set";
            return false;
        }
        if (!g.from_json(value)) {
            error = "'" + value + "' doesn't fit " + name;
            return false;
        }
        return true;
    }
    error = "unknown global '" + name + "'";
    return false;
}

// Returns what the entry returns, with its message in error. The runner has already checked the
// names against this same table before the game starts, but the number of arguments is checked
// only here, when the step runs.
bool CallEntry(const std::string& name, const std::vector<std::string>& args, std::string& error) {
    for (const Entry& e : Entries()) {
        if (e.name != name) continue;
        if (args.size() < e.min_args || args.size() > e.max_args) {
            error = name + ": wrong number of arguments";
            return false;
        }
        return e.run(args, error);
    }
    error = "unknown function '" + name + "'";
    return false;
}

}  // namespace replay
