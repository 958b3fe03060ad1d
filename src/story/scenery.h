// Scenery files, the story's progress and the scenery screen: portraits, voice lines with
// subtitles, hint lines and the hot spots that lead to further scenes or to levels.
//
// Scenery file (".scn", below "\Data\Scenery\"): INI text read with SimpleIni in single-byte
// mode; section and key names match without regard to case; one section "SCENERY":
//   Background                     integer, the backdrop id
//   Music                          a music path, "none" (silence) or "continue"; "none" when absent
//   HotSpot_<n>_X, HotSpot_<n>_Y   integers, n = 0..5: the centre of hot spot n, laid out for a
//                                  screen 1280 pixels wide, centred
//   HotSpot_W, HotSpot_H           integers: the size of every hot spot of the file
//   HotSpot_<n>_Scn                the scenery hot spot n leads to, or "none"
//   HotSpot_<n>_Lvl                the level (game-mode path) it starts, or "none"
//   PlaySnd                        the voice line's path, or "none"
//   Subtitle                       a key of the story table, or "none"
//   Character                      a portrait key ("Ilsane_Neutral" ... "Ravo_Smiling"), or "none"
//   AfterSound_Scn                 the scenery after the line, "Credits" (the end), or "none"
//   AfterSound_Lvl                 the level after the line (when AfterSound_Scn is "none"), or "none"
//   HintTxt_Line0, HintTxt_Line1   keys of the story table, or "none"
//   BckFeatures                    integer, the extras of the backdrop
// Every file is read into the same reader, which is never emptied: a key a file leaves out
// keeps the value of the last file that had it. Integers are an optional sign and the leading
// digits. Bad data, never a failure:
//   - a file that cannot be read: one log line; the entries of the files before it stay;
//   - a key that no file read so far has had: its default ("none", 0), one log line, and for
//     "Background" the backdrop stays as it is;
//   - a path with a ".." component: refused with one log line, it counts as "none";
//   - a scenery from which nothing can follow (no hot spot with a link and no follow-up):
//     once its line is over or Next is clicked, one log line and back to the main menu.
#pragma once

#include <string>

#include "engine/hgestrings.h"
#include "ui/button.h"

// One clickable region of a scenery, placed on the screen.
struct HotSpot {
    float X = 0, Y = 0;  // centre, screen pixels
    float W = 0, H = 0;  // size, pixels
    std::string LinkedScenery = "none";  // scenery path to load, or "none"
    std::string LinkedLevel = "none";    // level to start when LinkedScenery is "none", or "none"
};

constexpr int kHotSpotCount = 6;

// [SECTION] Scenery files

// Once, while the main menu is made: the story table, the subtitle window below the screen,
// the Next button.
void InitScenery();
// Loads the scenery file Filename (a game path, "\Data\Scenery\00.scn") and enters gsStory.
// Callers clear ClickedNxt first.
void LoadScenery(const char* Filename);
// Where a hot spot written at (x, y) with size (w, h) for the 1280-pixel layout lies on a
// screen ScreenW pixels wide: the wide layout moves it with the screen's centre, the narrow
// one (800 and less) scales it by 1 / 1.28 about the screen's centre, as the backdrop is.
HotSpot PlaceHotSpot(int x, int y, int w, int h, int ScreenW);

// [SECTION] The scenery screen

// The story state's update, once the backdrop has faded in. DeltaT in seconds.
void ProgressScenery(float DeltaT);
// The story state's drawing, after the backdrop and before the windows.
void DrawScenery();
// Takes the Next caption again from StoryStrings; called after a language change.
void UpdateCachedStoryTexts();
// Releases what InitScenery made; harmless when it never ran.
void FreeScenery();

// [SECTION] Story progress, kept in the player's profile

extern bool HotSpotProgress[6];             // story hot spot k (room k) is done
extern std::string StoryCurrentPuzzlePath;  // the story's current level, a game-mode path

// [SECTION] The current scenery

extern hgeStringTable* StoryStrings;  // "Lng_Story.lng" of the current language
extern HotSpot HotSpots[kHotSpotCount];
extern std::string LoadMus;         // the scenery's music: a path, "none" or "continue"
extern std::string VoiceFile;       // the voice line's path, or "none"
extern std::string Subtitle;        // the subtitle's text (looked up), or "none"
extern std::string Character;       // portrait key, or "none"
extern std::string AfterSound_Scn;  // scenery after the line, "Credits", or "none"
extern std::string AfterSound_Lvl;  // level after the line, or "none"
extern std::string HintLine_0;      // first hint line's text, or "none"
extern std::string HintLine_1;      // second hint line's text (shown only with the first), or "none"
extern bool PlayedSnd;              // this scenery's voice line has been started
extern bool FinishedSubtitleAnim;   // the voice line may start: the subtitle window is up, or none is shown
extern bool ClickedNxt;             // the Next button was clicked
extern float SubtitleWndY;          // top of the subtitle window; screen height + 128 when hidden
extern Btn NextBtn;                 // the Next button of the subtitle window
extern float HintAlpha;             // opacity of the hint box, 0 to 1
