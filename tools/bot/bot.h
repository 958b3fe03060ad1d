// A player for the replay runner: plays levels with the mouse as a person would, to show that
// every level can be played to its end (a win, a time-out or the puzzle chain going on) and
// that the game never sticks on the way.
//
// It runs after every frame (the frame loop's probe), looks at the board and queues mouse input
// for the frames that follow. Moves come from the game's own hint or from its own look at every
// swap; it drags or clicks, right and left button, sometimes presses in the strip where two
// cells' boxes overlap, now and then makes a refused swap, moves a selection, presses while the
// pieces fall, uses Undo and Reset where the level has them, lets the hint appear, opens the
// quit question and answers it, closes tutorial pages and answers the defeat question (try
// again or back to the menu). Whenever the game is back in the menu it starts the next level of
// its list, in the timed or the relaxed mode at random (the arcade always timed).
//
// Watchdogs, in game time: a board that moves for 30 seconds without a rest, a defeat whose
// question does not open within 10 seconds, a question flagged open that is not shown, a
// fade-out longer than 3 seconds, a timed level whose clock has run out without a defeat, a
// page or question that does not close when clicked, a level whose backdrop never fades in.
// Each is reported once per level and the bot starts its next level. Untimed levels it cannot
// finish it leaves through the quit question after two minutes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bot {

// Starts playing Levels (game-mode paths) in turn, round and round, from the next frame on;
// Seed fixes the bot's own choices and the level it begins with.
void Start(uint32_t Seed, const std::vector<std::string>& Levels);
// Plays Levels once each, in order, all timed or all relaxed, as the story would: a lost level
// is tried again until it is won, and every level's result is printed ("bot: level {...}").
void StartLevels(uint32_t Seed, bool Timed, const std::vector<std::string>& Levels);
// Plays the story from the main menu to the credits, timed or relaxed, as a player would: the
// story button of the menu, Next under every subtitle, the door or object a scene asks for,
// every level with the board player above (lost levels tried again). It follows the story in
// the scenery files of the game folder and checks that every scene shows the backdrop and
// features its file names. Every level's result and, at the end, the story's are printed; the
// run ends itself (as the exit would) once the credits are up, or when it finds the story stuck.
void StartStory(uint32_t Seed, bool Timed);
// One line of JSON with the figures so far: levels started, won, lost, left, arcade levels
// reached, puzzles solved, swaps, refused swaps, undos, resets, game seconds, and the problems
// the watchdogs found.
std::string ReportJson();

}  // namespace bot
