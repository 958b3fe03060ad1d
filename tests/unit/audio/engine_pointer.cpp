// The engine pointer the audio module logs through; start-up owns it in the game.
#include "app/startup.h"

HGE* hge = nullptr;
