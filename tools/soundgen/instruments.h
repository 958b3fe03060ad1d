// The instruments of the score: each renders one note, from its onset to the end of its ring, into
// a stereo buffer it sizes itself. Pitched ones read midi; drums read midi only where they say so.
#pragma once

#include "dsp.h"

namespace snd {

struct Note {
  double midi;  // MIDI note number, may be fractional
  double dur;   // seconds the key is held (the instrument may ring past it)
  double vel;   // 0 .. 1
};

using Instrument = void (*)(const Note& n, Rng& rng, Stereo& out);

// [SECTION] Pads: slow attack, held for the chord's length
void PadWarm(const Note& n, Rng& rng, Stereo& out);     // detuned saws, low-passed: warm strings
void PadStrings(const Note& n, Rng& rng, Stereo& out);  // wider, brighter ensemble
void PadChoir(const Note& n, Rng& rng, Stereo& out);    // saws through "oh" formants
void PadGlass(const Note& n, Rng& rng, Stereo& out);    // soft sines beating against each other

// [SECTION] Plucked strings (Karplus-Strong)
void Harp(const Note& n, Rng& rng, Stereo& out);
void Pluck(const Note& n, Rng& rng, Stereo& out);      // short and bright: pizzicato
void BassPluck(const Note& n, Rng& rng, Stereo& out);  // upright-like

// [SECTION] Struck bars and bells (modal synthesis)
void Celesta(const Note& n, Rng& rng, Stereo& out);
void MusicBox(const Note& n, Rng& rng, Stereo& out);
void Marimba(const Note& n, Rng& rng, Stereo& out);
void Vibes(const Note& n, Rng& rng, Stereo& out);
void GlassBell(const Note& n, Rng& rng, Stereo& out);

// [SECTION] Sustained leads and basses
void Flute(const Note& n, Rng& rng, Stereo& out);
void Brass(const Note& n, Rng& rng, Stereo& out);     // bright, for fanfares
void Horn(const Note& n, Rng& rng, Stereo& out);      // mellow French-horn colour
void Spiccato(const Note& n, Rng& rng, Stereo& out);  // short bowed strings
void BassRound(const Note& n, Rng& rng, Stereo& out);
void BassSynth(const Note& n, Rng& rng, Stereo& out);  // filtered saw with a snappy envelope

// [SECTION] Percussion
void Kick(const Note& n, Rng& rng, Stereo& out);
void Snare(const Note& n, Rng& rng, Stereo& out);
void Rim(const Note& n, Rng& rng, Stereo& out);  // woody cross-stick click
void HatClosed(const Note& n, Rng& rng, Stereo& out);
void HatOpen(const Note& n, Rng& rng, Stereo& out);
void Shaker(const Note& n, Rng& rng, Stereo& out);
void Tom(const Note& n, Rng& rng, Stereo& out);        // pitch from midi
void FrameDrum(const Note& n, Rng& rng, Stereo& out);  // soft, low, hand-played
void Timpani(const Note& n, Rng& rng, Stereo& out);    // pitch from midi
void Crash(const Note& n, Rng& rng, Stereo& out);
void Swell(const Note& n, Rng& rng, Stereo& out);  // noise rising over dur, into the next downbeat
void Boom(const Note& n, Rng& rng, Stereo& out);   // distant, very low

}  // namespace snd
