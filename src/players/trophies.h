// The trophies: fifteen flags won during play, announced by a pop-up, saved with the profile.
#pragma once

extern bool UnlockedCombo[3];    // chains of matches: 3, 5 and 10
extern bool UnlockedArcade[3];   // arcade levels reached
extern bool UnlockedPuzzle[3];   // puzzle numbers reached
extern bool UnlockedStory[6];    // story milestones (the sixth is kept but never won)
extern bool UnlockedRelaxed;     // the final room reached in the relaxed story
