// The move search and the hint: is there still a swap that makes a line, which piece would it
// move, and the sparkle that circles that piece after five idle seconds.
#pragma once

// Sets StillHasMoves and HintX, HintY (-1, -1 when there is no move). For each piece in
// column-major order (x 0..10, within each y 0..8) that is neither empty, a rock nor a lock, it
// tests sixteen patterns, each naming two cells that must hold the piece's code:
//   moving into column x - 1:  (x-1, y-1)(x-1, y+1)   (x-1, y+1)(x-1, y+2)   (x-1, y-1)(x-1, y-2)
//   moving into column x + 1:  (x+1, y-1)(x+1, y+1)   (x+1, y+1)(x+1, y+2)   (x+1, y-1)(x+1, y-2)
//   moving into row y - 1:     (x-1, y-1)(x+1, y-1)   (x+1, y-1)(x+2, y-1)   (x-1, y-1)(x-2, y-1)
//   moving into row y + 1:     (x-1, y+1)(x+1, y+1)   (x+1, y+1)(x+2, y+1)   (x-1, y+1)(x-2, y+1)
//   straight: (x, y+2)(x, y+3)   (x, y-2)(x, y-3)   (x+2, y)(x+3, y)   (x-2, y)(x-3, y)
// A pattern counts only when both its cells lie on the board. What lies in the cell the piece
// moves into is not looked at. The first piece with a pattern is the hint.
//
// Called by the level update once a frame, before the rest of its board work.
void CheckForMoves();

// The hint step, run by the level update right after CheckForMoves. DeltaT is the frame time
// and CurrentTime the engine time, both in seconds. Counts igs_FiveSecDelay up to the first
// value of at least 5; from then on, while there is a move, GM_HasHint is set and the level is
// not lost, it fires HintParticles every 0.01 seconds at a point turning at 170 degrees per
// second on a circle around the hint cell (radius 35, 27 on narrow screens).
void ProgressHint(float DeltaT, float CurrentTime);
