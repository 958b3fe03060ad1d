// The language window: the two languages of the list; picking one switches every text at once.
#pragma once

#include <string>

// Once, during the load: parks the window below the screen.
void InitLngWnd();
// Opened by the options page's "Lang" button.
void DisplayLngWnd();
void HideLngWnd();
void ProgressLngWnd(float DeltaT);
// Drawn every menu frame, shown or not; it also handles the window's clicks.
void DrawLngWnd();

extern float WndLngWndX, WndLngWndY;  // top-left corner of the 512 x 512 window
extern float WndTargetLngWndY;        // resting height of its top edge
extern bool IsLngWndActive;           // shown or sliding in
extern bool WasLngWndActive;          // shown and not yet slid fully out
extern std::string WndLngTitle;       // the title, a copy of the menu text "Lang"
