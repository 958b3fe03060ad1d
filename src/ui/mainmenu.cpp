// The mode flags the main menu sets when it starts a mode.
#include "ui/mainmenu.h"

bool IsTimedMode = false;
bool IsStory = false;
