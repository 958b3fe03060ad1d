// The tutorial window: a page of text from the tutorial table, a picture chosen by its key and a
// Close button, sliding up over the play field. The level pauses while it is open.
#pragma once

#include <string>

#include "engine/hgestrings.h"
#include "ui/button.h"

void InitTutWnd();
// Opens the window with the text of TxtIdentifier and the picture of PicIdent; opening it
// while open replaces the page and slides it in again from below.
void DisplayTutWnd(std::string TxtIdentifier, std::string PicIdent);
void HideTutWnd();
void ProgressTutWnd(float DeltaT);
void DrawTutWnd();

extern float WndTrX, WndTrY;        // top-left corner of the window
extern float WndTrTargetY;          // resting height of its top edge
extern bool IsTutorialActive;       // open (sliding in or resting)
extern bool WasTrWndActive;         // opened and not yet slid out
extern hgeStringTable* TutorialStrings;  // "Lng_Tutorial.lng" of the current language
extern Btn CloseBtn;
extern std::string TutTxt;          // the page text
extern std::string TutPicID;        // the picture key
