// The main menu: the modes, the options and the exit, over the nature backdrop. It opens the
// credits, trophy, language and profile windows, forwards the frame to them and draws them.
#pragma once

#include <string>

#include "engine/hgestrings.h"
#include "ui/button.h"

enum MenuState { msMain = 0, msNewGame = 1, msOptions = 2, msTrophies = 3, msCredits = 4, msProfile = 5, msLang = 6 };

// Once, at the end of loading, after the assets and the backdrops: the table, the buttons, then
// InitScenery, InitCredits, InitTrophies and InitProfiles in that order.
void InitializeMainMenu();
// The menu's update while the program is in gsMenu and the backdrop has faded in.
void ProgressMainMenu(float dt);
// Draws at most `most` of the layers the menu's frames are put together from that are not
// ready (each takes some milliseconds); the menu's frames draw all that are missing.
void PrepareMenuLayers(int most);
void DrawMainMenu();
// Button 1 "Lang" and button 0 "Back" from the new table; called after a language change.
void UpdateCachedTexts();
// The credits page; called by the Credits button and by the end of the story.
void MenuDisplayCredits();
// Releases the table and the buttons; harmless when the menu was never made.
void FreeMainMenu();

extern MenuState MState;              // the page shown
extern MenuState PrevState;           // the page the profile window returns to
extern Btn Btns[5];                   // the button column, 4 the top one, 0 the bottom one
extern hgeStringTable* Strings;       // "Lng_Menu.lng" of the current language
extern float Alphas;                  // opacity of the menu's own elements, 0 to 1
extern float P_Rotation;              // angle of the title glow, radians
extern bool LastKeyStateL, LastKeyStateR;  // mouse buttons held at the end of the last menu frame
extern bool PointedAtProfile;         // the pointer is over the player banner
extern bool IsTimedMode;  // the timed story or the arcade is running (false: the relaxed story)
extern bool IsStory;      // a story mode is running
extern std::string CurrentUserName;   // the active player's name, shown in the greeting
