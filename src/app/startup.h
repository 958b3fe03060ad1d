// Process start-up and shutdown: the engine object, the save folder and its settings file, the
// screen size, the log, and the small helpers every module uses.
#pragma once

#include <string>

#include "engine/hge.h"

// The process body: creates the engine, reads or creates the settings, chooses the screen
// size, opens audio and the log, runs the frame loop and shuts down. Returns 0. `main` of the
// game and of the replay runner call it.
int WinMain();

// The desktop's width and height in pixels.
void GetDesktopResolution(int& horizontal, int& vertical);

// 1 when the file's status cannot be read (it is missing), 0 when it exists. Note the reverse
// sense: 0 means "exists", and every caller relies on it.
int fexist(const char* filename);

// A new NUL-terminated copy of str, owned by the caller (delete[]).
char* ConvertStrToChar(std::string str);

// The save folder "Brv_Saves" of the user's documents, with a trailing slash; empty when the
// documents folder cannot be determined.
const std::string& SaveFolder();

extern HGE* hge;          // the engine, from start-up to shutdown
extern bool FullScreen;   // the engine's windowed flag: true runs in a window (sic: the negation of the "FullScreen" setting)
extern bool HasWideSupport;  // the primary display offers 1280 x 720
