// The three logos after loading, one after another over the lake; a key skips them.
#pragma once

// While the program is in gsSplash and the backdrop has faded in; hands over to gsMenu.
void ProgressSplashScreens(float dt);
void DrawSplashScreens();

extern int LogoID;          // 0 publisher, 1 developer, 2 title; 3 or more: the sequence is over
extern float Logo_Alpha;    // fade value, 0 up to 1.6 and back; drawn limited to 1
extern bool SwapAlphaAnim;  // the current logo fades out
