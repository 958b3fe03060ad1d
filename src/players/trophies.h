// The trophies: fifteen flags won during play, announced by a pop-up, saved with the profile,
// and the trophy window that shows them.
#pragma once

#include <vector>

#include "engine/hgestrings.h"

// Once, while the main menu is made and before the profile list is loaded.
void InitTrophies();
void DisplayTrophies();
void HideTrophies();
// Every menu frame, shown or not.
void ProgressTrophies(float DeltaT);
void DrawTrophies();
// One name drawn in the trophy window: a key of TrophiesStrings at an offset from the window's
// corner, with the font's alignment.
struct TrophyLabel {
    const char* key;
    float x, y;
    int align;
};
// The names and the hint (a key, or null for the blank line) that the window shows with the
// pointer at (px, py), relative to the window's corner. DrawTrophies draws them.
void TrophyTextsAt(float px, float py, std::vector<TrophyLabel>& labels, const char*& hint);
// Called by the match check each time a match bursts, after it was counted.
void CheckTrophyConditions();
// Releases the table; harmless when never made.
void FreeTrophies();

extern bool UnlockedCombo[3];    // chains of 5, 10 and 20 lines after one swap
extern bool UnlockedArcade[3];   // arcade levels 4, 8 and 12 reached
extern bool UnlockedPuzzle[3];   // puzzles 9, 24 and the last one (49) reached
extern bool UnlockedStory[6];    // story milestones (the sixth is kept but never won)
extern bool UnlockedRelaxed;     // the final room reached in the relaxed story
extern float WndTX, WndTY;       // top-left corner of the window
extern float WndTTargetY;        // the WndTY at which the shown window rests
extern bool IsTrophiesActive;    // the window is shown or sliding in
extern bool WasTrActive;         // shown and not yet slid fully out
extern hgeStringTable* TrophiesStrings;  // "Lng_Trophies.lng" of the current language
