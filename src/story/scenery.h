// Scenery files, the story's progress and the scenery screen: portraits, voice lines with
// subtitles, hint lines and the hot spots that lead to further scenes or to levels.
#pragma once

#include <string>

#include "engine/hgestrings.h"

// Once, while the main menu is made: the story table, the subtitle window below the screen,
// the Next button.
void InitScenery();
// Loads the scenery file Filename (a game path, "\Data\Scenery\00.scn") and enters gsStory.
// Callers clear ClickedNxt first.
void LoadScenery(const char* Filename);
// The story state's update, once the backdrop has faded in.
void ProgressScenery(float DeltaT);
// The story state's drawing, after the backdrop and before the windows.
void DrawScenery();
// Takes the Next caption again from StoryStrings; called after a language change.
void UpdateCachedStoryTexts();
// Releases what InitScenery made; harmless when it never ran.
void FreeScenery();

extern bool HotSpotProgress[6];             // story hot spot k (room k) is done
extern std::string StoryCurrentPuzzlePath;  // the story's current level, a game-mode path
extern hgeStringTable* StoryStrings;        // "Lng_Story.lng" of the current language
extern bool ClickedNxt;                     // the Next button was clicked
