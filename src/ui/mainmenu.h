// The main menu: the modes, the options and the exit, over the nature backdrop.
#pragma once

extern bool IsTimedMode;  // the timed story or the arcade is running (false: the relaxed story)
extern bool IsStory;      // a story mode is running
