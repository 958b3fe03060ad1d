// The trophy flags. The profile store loads and saves them.
#include "players/trophies.h"

bool UnlockedCombo[3] = {};
bool UnlockedArcade[3] = {};
bool UnlockedPuzzle[3] = {};
bool UnlockedStory[6] = {};
bool UnlockedRelaxed = false;
