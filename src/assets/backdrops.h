// The animated backdrop behind every screen: one picture at a time, chosen by id, fading in
// from black over one second; water, light streaks and insects on the nature backdrop, and the
// extras the story rooms switch on.
#pragma once

#include "engine/hgedistort.h"
#include "engine/hgeparticle.h"

// Ids: 0 none, 1 nature, 2 starting room, 3 corridor, 4..9 rooms 0..5, 10 main door,
// 11 final room; 12 and above draw nothing.
void InitBackdrops();
// Makes id current and restarts the fade-in, also for the current id; the nature ambience
// starts with id 1 and stops with any id above 1.
void SetBackdrop(int id);
void UpdateBackdrop(float dt);
void DrawBackdrop();

extern int Backdrop_Type;            // current id
extern float Backdrop_Alpha;         // fade-in progress, the pictures' opacity, 0..1
extern bool FinishedFadeIn;          // the fade-in is complete; until then the screens wait
extern float StreakAlphas[4];        // opacity of each streak
extern float StreakAlphasVariant[4]; // pulse speed of each streak, opacity per second
extern bool SwapStreakAnim[4];       // direction of each pulse: false rising, true falling
extern int SpecialFeatureEnabled;    // extras of the current room, from the scenery file; 0 none
extern float t;                      // the water's animation clock
extern int nDist;                    // nodes per side of the water mesh
extern hgeDistortionMesh* dis;       // the water mesh
extern hgeParticleSystem* BugParticles;  // the insects of the nature backdrop
