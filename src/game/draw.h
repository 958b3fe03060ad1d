// Drawing the level in play, over the backdrop and under the windows: the board's tiles and
// pieces, its frame, the buttons, the time and target bars, the particle effects, the level
// number, the trophy pop-up and the message in the middle of the board.
//
// Everything that belongs to the board (tiles, pieces, frame, buttons, bars, level number)
// fades with ElementAlphas; the particles, the trophy pop-up and the central message do not.
// Screens 800 pixels wide or less use the narrow layout: tiles and pieces are drawn TileSize
// (51) pixels wide with their top-left corner 20 pixels up and left of their position.
#pragma once

// Called by the render function in gsInGame, after the backdrop and before the windows. Reads
// the board, the level's settings and the play-field objects and changes none of them; it
// only sets colour, blend mode and texture rectangle of the sprites and fonts it borrows,
// right before it draws with them. Harmless before InitInGame (nothing to draw then but the
// board's sprites).
void DrawGame();
