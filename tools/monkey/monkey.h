// A monkey for the replay runner: a seeded player that goes everywhere for hours. It runs after
// every frame (the frame loop's probe), looks at which screen and window is up and queues input
// for the frames that follow.
//
// Most of what it does is what a person would: the buttons of every menu page, the options
// (full screen, music, sound, the language window and a language), the credits and trophy
// windows, the player banner and the profile window (typing names, Enter, Escape, deleting),
// the story and its Next button, levels of every mode played with real swaps, the level's menu
// button and its question, the tutorial pages, the defeat question, focus lost and gained.
// Among that come random clicks, drags, keys and typed text anywhere on the screen, but never
// on the main page's Exit button: the run ends when its script ends.
//
// Its watchdog reports a screen that has not changed for 15 minutes of game time.
#pragma once

#include <cstdint>
#include <string>

namespace monkey {

// Starts the monkey from the next frame on; Seed fixes every choice it makes. Memory is noted
// at MemoryAtSeconds of game time (0: never). At EndAtSeconds of game time (0: never; game time
// stands while the game has no focus) it prints its report and ends the game as Exit does.
void Start(uint32_t Seed, double MemoryAtSeconds, double EndAtSeconds);
// One line of JSON with the figures so far: game seconds, levels, scenes, windows, screens,
// the actions of each kind, the resident memory noted and now (kB), and the problems found.
std::string ReportJson();

}  // namespace monkey
