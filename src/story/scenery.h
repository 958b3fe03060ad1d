// Scenery files and the story's progress.
#pragma once

#include <string>

extern bool HotSpotProgress[6];             // story hot spot k (room k) is done
extern std::string StoryCurrentPuzzlePath;  // the story's current level, a game-mode path
