// The play field's mouse input: the cell and button under the pointer, the cursor's tint,
// selecting a piece and swapping it with an orthogonal neighbour by two presses or by
// dragging, the undo snapshot of each swap, the sparkles around the selected piece, and the
// menu, Reset and Undo buttons below the board. Left and right button act alike; the pointer
// is the mouse position minus (10, 3), the tip of the drawn cursor.
#pragma once

// [SECTION] Steps of the level update, in the order it calls them

// The two sparkles circling the selected cell on opposite sides, half a turn per second
// (radius 35, 27 on narrow screens). CurrentTime is the engine time in seconds.
void ProgressSelectionSparkle(float DeltaT, float CurrentTime);

// Sets PointedAt of every cell and the cursor tint CurColor from the piece under the pointer.
// Each cell's box is about TileSpacing + 4 wide and TileSpacing + 2 high around its slot, so
// neighbouring boxes overlap: in the strip both cells are pointed at, and the tint is that of
// the later one in column-major order.
void UpdateBoardHover();

// The input step: button hover, presses on the board (Game_HandleMouseClickEvents while a
// mouse button is held), the end of a selection when the board moves, and the three buttons,
// which act on release. Reset and Undo act only in the objectives that show them (2 to 6, 9);
// nothing but the decision answers acts after a defeat.
void HandleGameInput();

// Records the mouse buttons for the next frame's release test; the last step of every frame.
void RememberMouseButtons();

// [SECTION] Board presses

// Selection and swap, called while a mouse button is held and the board is at rest: a press on
// a piece selects it, on an orthogonal neighbour of the selected piece swaps the two (with an
// undo snapshot; the match check then accepts or reverts the swap), on another piece moves the
// selection there, outside every piece drops it. Holding and dragging onto a neighbour swaps.
void Game_HandleMouseClickEvents();

// Reset and Undo as their buttons do them; true when they acted. Reset copies the level's map
// back with full time and an empty undo stack (a level without a map of its own gets a fresh
// random board instead, except one that is won by emptying its board); Undo restores the board
// before the newest swap, keeping counters, time and background. Neither leaves a swap waiting
// to be judged.
// Reset and Undo exist in the objectives where the player replays a board from its map; the
// buttons are drawn by the same rule.
bool HasResetAndUndo(int objective);

bool ResetLevelBoard();
bool UndoLastSwap();

// [SECTION] State

extern bool LastStateL;  // the left mouse button was down at the end of the previous frame
extern bool LastStateR;  // the same for the right button
