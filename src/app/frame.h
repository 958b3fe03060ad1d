// The frame loop: the program states, the loading screen and the staged initialisation after
// it, the per-frame update and draw dispatch, the cursor and the end of the loop.
#pragma once

#include <cstdint>

enum GameState { gsSplash = 0, gsMenu = 1, gsInGame = 2, gsStory = 3, gsLoading = 4 };

// The engine's frame function: advances the game by one frame; true ends the loop.
bool FrameFunc();
// The engine's render function: draws the frame in layers; always false.
bool RenderFunc();

extern int currentState;      // a GameState
extern bool DoExit;           // set to end the program at the next frame
extern float LoadWait;        // seconds the loading picture stays up before the load
extern float TotalSeconds;    // sum of the frame times of every frame handled
extern uint32_t CurColor;     // ARGB tint of the cursor's diamond

// Test runners' probe, called inside the frame's exception guard after the frame's own work;
// null in the game.
extern void (*FrameProbe)();
