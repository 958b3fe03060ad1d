// The story's progress: which rooms are done and the level the story stands at. The profile
// store loads and saves it.
#include "story/scenery.h"

bool HotSpotProgress[6] = {};
std::string StoryCurrentPuzzlePath;
