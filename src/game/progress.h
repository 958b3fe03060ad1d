// The level in play, one frame at a time: fade-in, clock, move search and hint, drop-in,
// removal and falling, the match check on a board at rest, the no-more-moves rule, the
// objectives, the low-time alarm, the player's input, the defeat sequence and its question,
// the fade-out and chaining, the trophy pop-up and the play field's particles. Plus the small
// helpers used around it.
#pragma once

// [SECTION] Level update

// Advances the level by one frame. DeltaT is the frame time and CurrentTime the engine time
// (Timer_GetTime), both in seconds; CurrentTime turns the hint and selection sparkles. Called
// by the frame loop in gsInGame once the backdrop has faded in.
//
// While a question of the level (DecisionActive) or the tutorial window is open the board is
// frozen: nothing falls, the clock stands and no input reaches the board; the fade-out and
// chaining, the answers of the decision window, the trophy pop-up and the particles still run.
// The board is judged (match check, no-more-moves rule, objectives) only when no piece has
// moved in this frame or the one before.
void ProgressGame(float DeltaT, float CurrentTime);

// [SECTION] Helpers

// Leaves the level for the main menu: gsMenu, the menu music from its beginning with a
// fade-in, and the nature backdrop (1) unless it is already shown. Also used by the scenery
// screen.
void ReturnToMainMenu();
// Shows Text in the middle of the board at full opacity; it fades out at 0.3 per second. The
// pointer is kept, not the text: pass a string-table text, which outlives the message.
void DisplayCentralTxt(const char* Text);
// The text of Key in the play field's string table, or the key itself when there is no table.
const char* GameText(const char* Key);

// pi * angle / 180.
double DegToRad(double angle);
// The straight-line distance between (X1, Y1) and (X2, Y2).
float DistanceBetween(float X1, float Y1, float X2, float Y2);
// The piece of cell (x, y) lies within 1 pixel of the cell's slot.
bool IsAtRest(int x, int y);
