// Whether the level in play is won or lost, and what follows a won level.
//
// Objectives (GM_Objective) and when they end the level:
//   0, 12 and above  never; the player leaves through the menu button
//   1                arcade: the target met with time left starts the next arcade level on a
//                    fresh board (the time is replaced by L * GM_TimeMultiplier +
//                    GM_RemainingTime, the target becomes L * GM_TargetAmountMultiplier +
//                    GM_TargetAmount, L the level just finished); no time left is a defeat
//   2 to 8, 10, 11   won when the condition holds with time left (or in an untimed level);
//                    lost when a timed level's time is up: the time-out beats a win in the
//                    same frame
//                    2 no rock, 3 no seventh, 4 no core, 5 an empty board, 6 no lock,
//                    7 MatchesMade >= TargetMatches, 8 SeventhMatches >= TargetMatches,
//                    10 no background tile, 11 a seventh in the bottom row
//   9                puzzle chain: an empty board loads the next of the 50 puzzle maps; after
//                    the last one the "M_Puzzle_Win" page opens and the chain starts again
//                    at puzzle 0 once it is closed
#pragma once

// Judges the level once a frame, on a board at rest while no window is open. HaveWon: no cell
// holds a piece. Sets SetFadeOut (won) or Defeat (lost, with "GameOver_Time"), or moves the
// arcade or the puzzle chain on in place.
void CheckObjectives(bool HaveWon);

// The fade-out of a won level and what follows it, run by the level update in every frame
// (also while a window is open). Once the pieces have faded out, the follow-up of the
// game-mode file is loaded: its scenery, the return scenery of the corridor chosen by the
// rooms done ("CorridorReturn"), or its next level. A level without a follow-up that exists
// returns to the main menu, with a log line. True when the level has handed over to another
// screen or level in this frame: the caller skips the rest of its frame.
bool ProgressFadeOutAndChaining(float DeltaT);
