// The match check of the board at rest: finds lines of three equal pieces, marks them and
// what their special pieces hit, counts them, and accepts or reverts the player's last swap.
//
// A line is three cells in a column or a row with the same element code, named by its middle
// cell, the line centre. The centre's code must be above 0 and neither a rock (9) nor a lock
// (12); every other code forms lines, special kinds included. A run of four gives two
// overlapping lines, a run of five three; an L or T shape one line per direction.
#pragma once

// Scans the cells column by column (x 0..10, within each y 0..8) and for each cell tests the
// vertical line through it, then the horizontal one (which reads the cell again, as the first
// may have recoloured it).
//
// Before the player's first selection in a level (HasSelected false) a line is not scored: its
// centre takes the next plain kind (1..5 become 2..6; 6 and every special code become 1), and
// nothing else happens. Afterwards a line marks its three cells, clears the background tiles
// under them, applies its kind's effect, adds 1 to MatchesMade and to
// MatchesMadeSinceUserInteraction, plays explosion sound Random_Int(0, 2) and clears
// CheckIfValid. Effects (only cells on the board are examined):
//   7 Seventh      SeventhMatches + 1
//   8 Bomb         marks the 3 x 5 area around a vertical line (5 x 3 around a horizontal one),
//                  except cores and locks; empty cells and rocks are marked too
//   10 Core        the line's side cells that are neither empty nor a lock become diamonds (6);
//                  the check then ends at once
//   11 Key         marks the locks among the side cells
//   13 StopWatch   RemainingTime + 10, at most GM_RemainingTime
//   17 Fuse        a burst through FuseManager at the centre, then marks the whole column of a
//                  vertical line or row of a horizontal one, cores, locks and rocks included
//   18..21 TNT     marks every piece of code 4, 2, 1 and 5 respectively
// The side cells are the line's own column (or row) extended by one cell at each end, and the
// three cells on each side of the line. Marks are only ever set here.
//
// When the scan ends with CheckIfValid still set, the player's last swap made no line: the
// refused-move sound plays, the newest undo snapshot is dropped and the two cells of the swap
// (LastX1, LastY1, LastX2, LastY2) are swapped back, so the pieces glide home.
//
// Called by the level update once a frame while the board is at rest and no fade-out runs.
void CheckElementBoom();
