// Every asset of the game's sound, one function each; the harness's table maps files to them.
#pragma once

#include "dsp.h"

namespace snd {

// [SECTION] Effects (effects.cpp): mono, peaks at -3 dBFS, each under a second but Powerup
Sound Explode0();    // a burst of glass: high shards, a soft thump, falling sparkle
Sound Explode1();
Sound Explode2();
Sound CannotMove();  // two soft wooden notes, down a third
Sound Alarm();       // a clock tick and a short two-note chime, under 0.6 s
Sound Powerup();     // a rising arpeggio of bells ending on a shimmering chord

// [SECTION] Music (music.cpp): stereo, seamless loops, RMS -18 dBFS
Sound MainMenuTheme();
Sound LevelGentle();
Sound LevelTense();
Sound LevelMysterious();
Sound LevelTriumphant();
Sound StoryGentle();
Sound StoryMysterious();
Sound StoryTriumphant();

// [SECTION] Ambience (ambience.cpp): stereo, seamless loop
Sound NatureLoop();  // lake shore at dusk: lapping water, wind, crickets, distant birds

// Turns a finished loop into a Sound.
inline Sound ToSound(Stereo&& s) {
  Sound out;
  out.l = std::move(s.l);
  out.r = std::move(s.r);
  return out;
}

}  // namespace snd
