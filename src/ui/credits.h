// The credits window: who made the game and with what, sliding up over the menu.
#pragma once

#include "engine/hgestrings.h"

// Once, while the main menu is made: parks the window below the screen, loads the table.
void InitCredits();
void DisplayCredits();
void HideCredits();
void ProgressCredits(float DeltaT);
// Drawn every menu frame, shown or not.
void DrawCredits();
// Releases the table; harmless when never made.
void FreeCredits();

extern float WndX, WndY;            // top-left corner of the 512 x 512 window
extern float WndTargetY;            // resting height of its top edge
extern bool IsCreditsActive;        // shown or sliding in
extern bool WasCrActive;            // shown and not yet slid fully out
extern hgeStringTable* CreditsStrings;  // "Lng_Credits.lng" of the current language
