// The music: the menu theme, four level tracks and three story tracks. Each function writes one
// piece: its parts, its chords, its melodies and how the sections are scored, then mixes it into
// a seamless loop (the last bar leads into the first, and the tails of the end ring on over the
// start, see Loop).
#include <string>

#include "assets.h"
#include "score.h"

namespace snd {

// [SECTION] Helpers

namespace {

constexpr double kMusicRmsDb = -18.0;    // every track is brought to the same loudness
constexpr double kMusicCeilingDb = -3.0;  // and no peak above this, leaving the encoder room

LoopMix Mix(double t60, double size, double delaySec, double feedback) {
  LoopMix m;
  m.reverb.t60 = t60;
  m.reverb.size = size;
  m.reverb.dampHz = 5200;
  m.reverb.predelay = 0.025;
  m.delaySec = delaySec;
  m.delayFeedback = feedback;
  m.rmsDb = kMusicRmsDb;
  m.ceilingDb = kMusicCeilingDb;
  return m;
}

}  // namespace

// [SECTION] Main menu
// The lake at dusk: harp ripples under a celesta tune, a flute answers; D major with a borrowed
// G minor for the wistful turn, and a B flat - C - D lift before the loop comes round again.

Sound MainMenuTheme() {
  Song s(72, 4, 28, 1001);
  int pad = s.Part(PadWarm, {-11, 0, 0.5, 0});
  int harp = s.Part(Harp, {-4, -0.3, 0.35, 0.1});
  int bass = s.Part(BassRound, {-9, 0, 0.12, 0});
  int cel = s.Part(Celesta, {-1, 0.2, 0.45, 0.3});
  int box = s.Part(MusicBox, {-11, 0.4, 0.5, 0.4});
  int flute = s.Part(Flute, {-4, -0.15, 0.45, 0.2});
  int glass = s.Part(GlassBell, {-5, 0.3, 0.6, 0.45});
  s.Harmony(
      "Dmaj7 | Bm7 | Gmaj7 | A7sus4 A7 | Dmaj7 | F#m7 | Gmaj7 | Em7 A7 |"         // A
      "Gmaj7 | A/G | F#m7 | Bm7 | Em7 | Gm6 | D/A | A7sus4 A7 |"                  // B
      "Dmaj7 | Bm7 | Gmaj7 | A7sus4 A7 | Dmaj7 | F#m7 | Gmaj7 | Gm6 |"            // A'
      "Bbmaj7 | Cadd9 | Dsus2 D | A7sus4 A7 |");                                  // C
  const char* tuneA =
      "f#5:2 e5:1 f#5:1 | d5:3 b4:1 | d5:1.5 e5:0.5 f#5:1 g5:1 | a5:2 g5:1 e5:1 |"
      "f#5:2 e5:1 d5:1 | c#5:2 a4:1 c#5:1 | b4:1.5 a4:0.5 b4:1 d5:1 |";
  s.Pads(pad, 0, 28, 53, 71, 0.8);
  // A: celesta tune over rippling harp
  s.Arpeggio(harp, 0, 8, "01234321", 0.5, 50, 0.6);
  s.Bass(bass, 0, 8, "R.......", 0.5, 36, 0.7);
  s.Melody(cel, s.Melody(cel, 0, tuneA, 0.75), "e5:1.5 d5:0.5 c#5:2 |", 0.75);
  // B: the flute takes the tune, the bass walks
  s.Arpeggio(harp, 8, 16, "02134253", 0.5, 50, 0.55);
  s.Bass(bass, 8, 16, "R...5...", 0.5, 36, 0.7);
  s.Melody(flute, 8,
           "d5:1 g5:1 f#5:1 d5:1 | e5:3 c#5:1 | c#5:1 f#5:1 e5:1 c#5:1 | d5:3 b4:1 |"
           "g5:1.5 f#5:0.5 e5:1 d5:1 | e5:1.5 d5:0.5 bb4:2 | a4:1 d5:1 f#5:1 a5:1 | g5:2 e5:1 c#5:1 |",
           0.8);
  // A': the tune again with a music box an octave up and the flute below it
  s.Arpeggio(harp, 16, 24, "01234321", 0.5, 55, 0.6);
  s.Bass(bass, 16, 24, "R...R.5.", 0.5, 36, 0.7);
  int end = s.Melody(cel, 16, tuneA, 0.75);
  s.Melody(cel, end, "e5:1 d5:1 bb4:2 |", 0.75);
  s.Melody(box, 16, tuneA, 0.6, 12);
  s.Melody(flute, 16,
           "a4:2 c#5:2 | d5:4 | b4:2 a4:2 | g4:2 e4:1 g4:1 | f#4:4 | e4:2 a4:2 | b4:2 d5:2 | d5:2 bb4:2 |",
           0.65);
  // C: the lift, glass bells, the harp slows; A7 leads back to the start
  s.Arpeggio(harp, 24, 27, "0.2.4.2.", 0.5, 50, 0.6);
  s.Arpeggio(harp, 27, 28, "01234567", 0.5, 50, 0.65);  // rising into the loop's first bar
  s.Bass(bass, 24, 28, "R.......", 0.5, 36, 0.7);
  s.Melody(glass, 24, "d5:1 f5:1 a5:2 | e5:1 g5:1 d6:2 | e5:2 f#5:2 | d5:2 c#5:2 |", 0.7);
  s.Melody(cel, 27, "r:2 d5:1 e5:1 |", 0.7);  // the pickup of the tune that starts the loop
  return ToSound(s.Finish(Mix(3.2, 1.3, 0.625, 0.38)));
}

// [SECTION] Levels

// A sunny afternoon at the lake: marimba tune, harp, bouncing bass, rim and shaker. F major.
Sound LevelGentle() {
  Song s(100, 4, 28, 2002);
  int pad = s.Part(PadWarm, {-9, 0, 0.4, 0});
  int harp = s.Part(Harp, {-5, -0.35, 0.3, 0.08});
  int bass = s.Part(BassPluck, {-6, 0, 0.08, 0});
  int mar = s.Part(Marimba, {-1, 0.15, 0.3, 0.22});
  int vib = s.Part(Vibes, {-3, 0.25, 0.35, 0.25});
  int cel = s.Part(Celesta, {-12, 0.45, 0.4, 0.3});
  int flute = s.Part(Flute, {-6, -0.2, 0.45, 0.2});
  int kick = s.Part(Kick, {-9, 0, 0.05, 0}, 0.4);
  int rim = s.Part(Rim, {-4, 0.2, 0.2, 0}, 0.4);
  int shaker = s.Part(Shaker, {-6, 0.35, 0.15, 0}, 0.6);
  const char* partA = "F | C/E | Dm7 | Bbmaj7 | F/A | Gm7 | Bb/C | C7 |";
  s.Harmony(std::string(partA) +
            "Bbmaj7 | C | Am7 | Dm7 | Gm7 | Am7 | Bbmaj7 | Csus4 C |" + partA +
            "Dm7 | Bbmaj7 | Gm7 | Csus4 C7 |");
  const char* tune =
      "c5:1 a4:0.5 c5:0.5 f5:1 e5:0.5 f5:0.5 | g5:1.5 e5:0.5 c5:2 | d5:0.5 e5:0.5 f5:1 a5:1 f5:1 |"
      "d5:2 c5:1 d5:1 | c5:1 a4:0.5 c5:0.5 f5:1 g5:0.5 a5:0.5 | bb5:1.5 a5:0.5 g5:1 d5:1 |"
      "f5:1 e5:0.5 d5:0.5 c5:1 d5:1 | e5:1.5 d5:0.5 c5:2 |";
  s.Pads(pad, 0, 28, 55, 72, 0.7);
  s.Arpeggio(harp, 0, 24, "02130213", 0.5, 53, 0.6);
  s.Arpeggio(harp, 24, 28, "0.2.1.3.", 0.5, 53, 0.6);
  s.Bass(bass, 0, 24, "R..R5.R.", 0.5, 31, 0.8);
  s.Bass(bass, 24, 28, "R...5...", 0.5, 31, 0.8);
  s.Melody(mar, 0, tune, 0.85);
  s.Melody(vib, 8,
           "f5:1 d5:1 f5:1 a5:1 | g5:2 e5:1 c5:1 | e5:1 c5:0.5 e5:0.5 a5:1 g5:1 | f5:2 d5:1 a4:1 |"
           "bb4:1 d5:1 g5:1 f5:0.5 g5:0.5 | a5:1.5 g5:0.5 e5:1 c5:1 | d5:1 f5:1 bb5:1 a5:1 | g5:2 e5:2 |",
           0.8);
  s.Melody(mar, 16, tune, 0.85);
  s.Melody(cel, 16, tune, 0.7, 12);
  s.Melody(flute, 24, "a4:4 | f4:2 d5:2 | bb4:4 | g4:2 bb4:2 |", 0.7);
  s.Drums(kick, 0, 24, "x-------x-x-----", 0.25, 0.8);
  s.Drums(kick, 27, 28, "x-------x-x-x-x-", 0.25, 0.7);  // the drums come back in for the loop
  s.Drums(rim, 0, 24, "----x-------x---", 0.25, 0.8);
  s.Drums(rim, 24, 27, "------------x---", 0.25, 0.7);
  s.Drums(rim, 27, 28, "----x-------x-xx", 0.25, 0.75);
  s.Drums(shaker, 0, 28, "o-x-o-x-o-x-o-x-", 0.25, 0.8);
  return ToSound(s.Finish(Mix(2.0, 1.0, 0.45, 0.3)));
}

// The clock is running: a D minor ostinato of bass and spiccato strings at 124 bpm, four on the
// floor, a plucked tune, then brass; a riser in the last bar throws it back to the start.
Sound LevelTense() {
  Song s(124, 4, 32, 3003);
  int pad = s.Part(PadStrings, {-10, 0, 0.35, 0});
  int bass = s.Part(BassSynth, {-8, 0, 0.05, 0}, 0.3);
  int spic = s.Part(Spiccato, {-6, 0.3, 0.25, 0.1}, 0.3);
  int pluck = s.Part(Pluck, {3, -0.2, 0.3, 0.3});
  int brass = s.Part(Brass, {-3, 0.1, 0.3, 0.15});
  int horn = s.Part(Horn, {-5, -0.1, 0.35, 0.1});
  int kick = s.Part(Kick, {-12, 0, 0.03, 0}, 0.2);
  int snare = s.Part(Snare, {-4, 0.05, 0.2, 0}, 0.3);
  int hat = s.Part(HatClosed, {-9, 0.3, 0.1, 0}, 0.4);
  int tom = s.Part(Tom, {-15, -0.2, 0.2, 0}, 0.3);
  int crash = s.Part(Crash, {-16, 0.2, 0.3, 0}, 0.2);
  int riser = s.Part(Swell, {-12, 0, 0.3, 0}, 0);
  const char* partA = "Dm | Dm | Bb | Bb | Gm | Gm | A | A7 |";
  s.Harmony(std::string(partA) + "Dm | C | Bb | A | Dm | C | Bb | A7 |" + partA +
            "Gm | A | Dm | Bb | Gm | Bb | A | A7 |");
  s.Pads(pad, 0, 32, 50, 65, 0.6);
  s.Bass(bass, 0, 32, "RR8RRR8R", 0.5, 33, 0.85);
  s.Arpeggio(spic, 0, 24, "0121012101210121", 0.25, 62, 0.6);
  s.Arpeggio(spic, 24, 32, "0123212301232123", 0.25, 62, 0.65);
  s.Melody(pluck, 8,
           "a4:1 d5:1 f5:1 e5:1 | e5:1.5 d5:0.5 c5:1 g4:1 | d5:1 f5:1 bb5:1 a5:1 | a4:1 c#5:1 e5:2 |"
           "f5:1 e5:0.5 d5:0.5 a5:2 | g5:1 e5:1 c5:1 e5:1 | f5:1 d5:1 bb4:1 d5:1 | c#5:2 e5:1 g5:1 |",
           0.85);
  s.Melody(brass, 16,
           "d5:1.5 e5:0.5 f5:1 a5:1 | g5:0.5 f5:0.5 e5:1 d5:2 | f5:1.5 g5:0.5 a5:1 bb5:1 |"
           "a5:0.5 g5:0.5 f5:1 d5:2 | g5:1.5 a5:0.5 bb5:1 d6:1 | c6:0.5 bb5:0.5 a5:1 g5:2 |"
           "a5:1 c#6:1 e6:1 c#6:1 | a5:2 g5:1 e5:1 |",
           0.8);
  s.Melody(horn, 24, "bb4:4 | a4:4 | f4:4 | d4:4 | g4:4 | f4:4 | e4:4 | c#4:2 e4:2 |", 0.8);
  s.Drums(kick, 0, 32, "x---x---x---x---", 0.25, 0.85);
  s.Drums(snare, 8, 32, "----x-------x---", 0.25, 0.8);
  s.Drums(hat, 0, 32, "o-x-o-x-o-x-oox-", 0.25, 0.8);
  for (int bar : {7, 15, 23, 31}) {  // a fill of three toms closes every section
    s.Drums(tom, bar, bar + 1, "--------x-x-----", 0.25, 0.8, 50);
    s.Drums(tom, bar, bar + 1, "------------x-x-", 0.25, 0.8, 45);
    s.Drums(tom, bar, bar + 1, "--------------xx", 0.25, 0.9, 40);
  }
  for (int bar : {8, 16, 24}) s.Play(crash, bar * 4, 1, 60, 0.7);
  s.Play(riser, 31 * 4, 4, 60, 0.8);
  return ToSound(s.Finish(Mix(1.6, 0.9, 0.363, 0.3)));
}

// Something stirs in the library: choir and glass, echoing bells, a flute line; E minor with a
// Lydian C and a Phrygian F, a soft frame drum like a heartbeat.
Sound LevelMysterious() {
  Song s(84, 4, 24, 4004);
  int choir = s.Part(PadChoir, {-11.5, 0, 0.55, 0});
  int bells = s.Part(GlassBell, {-9.5, 0.3, 0.5, 0.45});
  int cel = s.Part(Celesta, {-1, -0.25, 0.5, 0.5});
  int harp = s.Part(Harp, {-5.5, -0.35, 0.4, 0.15});
  int bass = s.Part(BassRound, {-9.5, 0, 0.15, 0});
  int flute = s.Part(Flute, {-3, 0.1, 0.5, 0.3});
  int vib = s.Part(Vibes, {-3, 0.2, 0.45, 0.35});
  int drum = s.Part(FrameDrum, {-8, -0.1, 0.3, 0}, 0.4);
  int shaker = s.Part(Shaker, {-4, 0.4, 0.3, 0}, 0.6);
  int boom = s.Part(Boom, {-13.5, 0, 0.5, 0}, 0);
  s.Harmony(
      "Em9 | Cmaj7 | Am9 | B7sus4 B7 | Em9 | Cmaj7 | Am9 | Fmaj7#11 |"
      "Cmaj7 | D6 | Bm7 | Em9 | Am7 | Cmaj7 | F#m7b5 | B7 |"
      "Em9 | Cmaj7 | Am9 | B7sus4 B7 | Em9 | Cmaj7 | Am9 | B7sus4 B7 |");
  s.Pads(choir, 0, 24, 52, 67, 0.7);
  s.Arpeggio(bells, 0, 8, "0-2-1-3-", 0.5, 64, 0.6);
  s.Arpeggio(harp, 8, 16, "01234321", 0.5, 52, 0.55);
  s.Arpeggio(bells, 16, 24, "0-2-1-3-", 0.5, 64, 0.45);
  s.Bass(bass, 0, 16, "R.......", 0.5, 33, 0.7);
  s.Bass(bass, 16, 24, "R...5...", 0.5, 33, 0.7);
  s.Melody(cel, 0,
           "r:2 b4:1 e5:1 | g5:4 | r:2 a4:1 c5:1 | e5:2 d#5:2 | r:2 b4:1 e5:1 | g5:2 b5:2 | a5:2 e5:2 |"
           "f5:2 e5:2 |",
           0.7);
  s.Melody(flute, 8,
           "e5:2 g5:1 b5:1 | a5:2 f#5:1 d5:1 | f#5:1.5 e5:0.5 d5:1 b4:1 | e5:3 r:1 |"
           "c5:1 e5:1 a5:1 g5:1 | g5:1.5 f#5:0.5 e5:2 | a5:1 c6:1 a5:1 f#5:1 | d#5:2 f#5:1 a5:1 |",
           0.8);
  s.Melody(vib, 16,
           "e5:1.5 f#5:0.5 g5:1 b5:1 | b5:3 g5:1 | a5:1.5 g5:0.5 e5:2 | e5:2 d#5:2 |"
           "g5:1 f#5:1 e5:1 b4:1 | e5:1.5 g5:0.5 b5:2 | c6:1.5 b5:0.5 a5:1 e5:1 | f#5:2 d#5:1 b4:1 |",
           0.8);
  s.Melody(flute, 16, "b4:4 | g4:4 | e4:4 | f#4:4 | b4:4 | g4:4 | a4:4 | a4:2 f#4:2 |", 0.55);
  s.Drums(drum, 0, 8, "x---------------", 0.25, 0.7);
  s.Drums(drum, 8, 24, "x-------o-----o-", 0.25, 0.75);
  s.Drums(shaker, 8, 24, "--o---o---o---o-", 0.25, 0.8);
  for (int bar : {0, 16}) s.Play(boom, bar * 4, 4, 40, 0.8);
  return ToSound(s.Finish(Mix(3.8, 1.4, 0.714, 0.45)));
}

// A room wakes: brass fanfare over harp runs, march snare and timpani. C major, a bold B flat.
Sound LevelTriumphant() {
  Song s(112, 4, 32, 5005);
  int strings = s.Part(PadStrings, {-9, 0, 0.4, 0});
  int harp = s.Part(Harp, {-5, -0.35, 0.3, 0.05}, 0.5);
  int bass = s.Part(BassPluck, {-8, 0, 0.06, 0}, 0.5);
  int brass = s.Part(Brass, {-2, 0.1, 0.3, 0.12});
  int horn = s.Part(Horn, {-4, -0.15, 0.35, 0.1});
  int cel = s.Part(Celesta, {-11, 0.35, 0.4, 0.3});
  int stabs = s.Part(Brass, {-4.5, -0.05, 0.3, 0.05}, 0.3);
  int timp = s.Part(Timpani, {-9.5, -0.1, 0.35, 0}, 0.3);
  int kick = s.Part(Kick, {-9, 0, 0.05, 0}, 0.2);
  int snare = s.Part(Snare, {-4, 0.1, 0.25, 0}, 0.3);
  int hat = s.Part(HatClosed, {-7, 0.3, 0.1, 0}, 0.4);
  int crash = s.Part(Crash, {-14, 0.25, 0.3, 0}, 0.2);
  s.Harmony(
      "C | G/B | Am | F | C/G | F | Dm7 | G |"
      "F | G | Em7 | Am | F | G | Bb | G7sus4 G |"
      "C | G/B | Am | F | C/G | F | G7sus4 | G |"
      "Am | F | C | G | Am | F | Bb | G |");
  const char* fanfare =
      "g4:1.5 c5:0.5 e5:1 g5:1 | f5:0.5 e5:0.5 d5:1 b4:1 d5:1 | c5:1.5 b4:0.5 a4:1 e5:1 |"
      "a5:2 g5:1 f5:1 | e5:1.5 f5:0.5 g5:1 c6:1 | a5:1.5 g5:0.5 f5:1 c5:1 |";
  s.Pads(strings, 0, 32, 55, 72, 0.7);
  s.Arpeggio(harp, 0, 32, "0123432101234321", 0.25, 60, 0.5);
  s.Bass(bass, 0, 32, "R.R5R.85", 0.5, 31, 0.8);
  s.Melody(brass, s.Melody(brass, 0, fanfare, 0.85), "d5:1 f5:1 a5:1 c6:1 | b5:2 g5:2 |", 0.85);
  const char* second =
      "a5:1 g5:0.5 f5:0.5 c5:2 | d5:1 g5:1 b5:1 a5:0.5 g5:0.5 | g5:1.5 e5:0.5 b4:2 | c5:1 e5:1 a5:2 |"
      "a5:1.5 g5:0.5 f5:1 a5:1 | b5:1.5 a5:0.5 g5:1 d6:1 | d6:1.5 c6:0.5 bb5:1 f5:1 | g5:2 b5:1 d6:1 |";
  s.Melody(horn, 8, second, 0.85, -12);
  s.Melody(cel, 8, second, 0.7);
  s.Melody(brass, s.Melody(brass, 16, fanfare, 0.9), "c6:1 b5:0.5 a5:0.5 g5:2 | g5:2 b5:1 d6:1 |", 0.9);
  s.Melody(horn, 24, "e5:4 | f5:4 | g5:4 | d5:4 | e5:4 | c5:4 | d5:4 | d5:2 f5:2 |", 0.8, -12);
  s.Arpeggio(stabs, 24, 32, "c--c--c-", 0.5, 60, 0.75);
  s.Bass(timp, 0, 32, "R-------R-------", 0.25, 36, 0.7);
  for (int bar : {7, 15, 23, 31}) s.Bass(timp, bar, bar + 1, "--------RRRRRRRR", 0.25, 36, 0.5);
  s.Drums(kick, 0, 32, "x-------x-x-----", 0.25, 0.8);
  s.Drums(snare, 8, 32, "----x--o----x-oo", 0.25, 0.8);
  s.Drums(hat, 0, 32, "x-o-x-o-x-o-x-o-", 0.25, 0.8);
  for (int bar : {0, 8, 16, 24}) s.Play(crash, bar * 4, 1, 60, 0.7);
  return ToSound(s.Finish(Mix(2.2, 1.1, 0.402, 0.25)));
}

// [SECTION] Story

// The study by candle light: a waltz of music box and flute over harp, G major.
Sound StoryGentle() {
  Song s(90, 3, 32, 6006);
  int pad = s.Part(PadWarm, {-8, 0, 0.45, 0});
  int harp = s.Part(Harp, {-4, -0.3, 0.35, 0.08});
  int bass = s.Part(BassPluck, {-6, 0, 0.1, 0});
  int box = s.Part(MusicBox, {-1, 0.25, 0.45, 0.3});
  int flute = s.Part(Flute, {-4, -0.15, 0.45, 0.2});
  s.Harmony(
      "G | Em | C | D | G | Bm | C | D7 |"
      "Em | C | G | D | C | Am7 | D | D7 |"
      "G | Em | C | D | G/B | Cmaj7 | Am7:2 D7:1 | G |"
      "C | D | Bm | Em | Am7 | D | G | D7 |");
  const char* tune =
      "d5:1.5 e5:0.5 d5:1 | b4:2 g4:1 | e5:1.5 f#5:0.5 e5:1 |";
  s.Pads(pad, 0, 32, 55, 71, 0.65);
  s.Arpeggio(harp, 0, 24, "--c-c-", 0.5, 55, 0.55);
  s.Arpeggio(harp, 24, 32, "012321", 0.5, 55, 0.55);
  s.Bass(bass, 0, 16, "R.....", 0.5, 31, 0.75);
  s.Bass(bass, 16, 32, "R...5.", 0.5, 31, 0.75);
  s.Melody(box, s.Melody(box, 0, tune, 0.8),
           "a4:2 d5:1 | d5:1.5 e5:0.5 d5:1 | f#5:2 d5:1 | e5:1 g5:1 e5:1 | d5:2 c5:1 |", 0.8);
  s.Melody(flute, 8,
           "b4:1 e5:1 g5:1 | g5:2 e5:1 | d5:1 g5:1 b5:1 | a5:2 f#5:1 | e5:1.5 g5:0.5 e5:1 |"
           "c5:2 e5:1 | d5:1 f#5:1 a5:1 | c6:1.5 b5:0.5 a5:1 |",
           0.8);
  const char* ending = "a5:2 f#5:1 | g5:1 d5:1 b4:1 | e5:2 b4:1 | c5:1.5 b4:0.5 a4:1 | g4:3 |";
  s.Melody(box, s.Melody(box, 16, tune, 0.8), ending, 0.8);
  s.Melody(flute, s.Melody(flute, 16, tune, 0.5, -12), ending, 0.5, -12);
  s.Melody(flute, 24, "e5:3 | f#5:3 | d5:3 | b4:3 | c5:3 | a4:3 | b4:3 | c5:1.5 a4:1.5 |", 0.7);
  s.Melody(box, 31, "r:1 a4:1 c5:1 |", 0.7);  // a pickup into the tune at the loop's start
  return ToSound(s.Finish(Mix(2.6, 1.1, 0.667, 0.3)));
}

// The corridor of sealed doors: choir, glass and a drone, A minor with a Phrygian B flat.
Sound StoryMysterious() {
  Song s(66, 4, 20, 7007);
  int choir = s.Part(PadChoir, {-8, 0, 0.55, 0});
  int glassPad = s.Part(PadGlass, {-14, 0, 0.6, 0.1});
  int bass = s.Part(BassRound, {-8.5, 0, 0.2, 0});
  int bells = s.Part(GlassBell, {-0.5, 0.25, 0.55, 0.5});
  int harp = s.Part(Harp, {-2, -0.35, 0.45, 0.2});
  int flute = s.Part(Flute, {-3, 0.05, 0.55, 0.3});
  int vib = s.Part(Vibes, {0, 0.3, 0.5, 0.4});
  int drum = s.Part(FrameDrum, {-4, -0.1, 0.4, 0}, 0.3);
  int boom = s.Part(Boom, {-10, 0, 0.5, 0}, 0);
  int riser = s.Part(Swell, {-14, 0, 0.6, 0}, 0);
  s.Harmony(
      "Am9 | Fmaj7 | Dm9 | E7sus4 E7 | Am9 | Bbmaj7 | Fmaj7 | E7sus4 E7 |"
      "Dm9 | Am9 | Bbmaj7 | Fmaj7 | Dm9 | Am/C | Bbmaj7 | E7 |"
      "Am9 | Fmaj7 | Bbmaj7 | E7sus4 E7 |");
  s.Pads(choir, 0, 20, 52, 67, 0.7);
  s.Pads(glassPad, 0, 20, 67, 81, 0.6);
  s.Bass(bass, 0, 20, "R.......", 0.5, 33, 0.7);
  s.Melody(bells, 0,
           "r:1 e5:1 b5:2 | a5:2 e5:2 | f5:2 e5:2 | d5:2 g#4:2 | r:1 e5:1 c6:2 | a5:2 f5:2 | e5:2 c5:2 |"
           "b4:2 g#4:2 |",
           0.75);
  s.Arpeggio(harp, 8, 20, "0-1-2-3-", 0.5, 52, 0.6);
  s.Melody(flute, 8,
           "a4:2 c5:1 e5:1 | e5:3 b4:1 | d5:1.5 c5:0.5 d5:2 | c5:2 a4:2 | f5:2 e5:1 d5:1 | e5:2 c5:2 |"
           "f5:2 d5:1 bb4:1 | g#4:2 b4:1 d5:1 |",
           0.8);
  s.Melody(vib, 16, "c5:2 b4:2 | a4:4 | d5:2 f5:2 | e5:4 |", 0.7);
  s.Drums(drum, 8, 20, "x-----------------------o-------", 0.25, 0.7);
  for (int bar : {8, 16}) s.Play(boom, bar * 4, 4, 40, 0.7);
  s.Play(boom, 0, 4, 40, 0.4);        // softer where the loop comes round
  s.Play(riser, 19 * 4, 4, 60, 0.6);  // a breath drawn in before it
  return ToSound(s.Finish(Mix(4.5, 1.5, 0.909, 0.45)));
}

// The heart of the house: horns over harp and strings, timpani swells, D major with a B flat -
// C - D lift at the end.
Sound StoryTriumphant() {
  Song s(80, 4, 24, 8008);
  int strings = s.Part(PadStrings, {-8, 0, 0.45, 0});
  int harp = s.Part(Harp, {-3, -0.35, 0.35, 0.08});
  int bass = s.Part(BassRound, {-7, 0, 0.12, 0});
  int horn = s.Part(Horn, {-2, -0.1, 0.4, 0.12});
  int flute = s.Part(Flute, {-3, 0.15, 0.45, 0.2});
  int cel = s.Part(Celesta, {-9, 0.35, 0.45, 0.3});
  int timp = s.Part(Timpani, {-6, -0.1, 0.4, 0}, 0.3);
  int crash = s.Part(Crash, {-10, 0.25, 0.4, 0}, 0.2);
  int riser = s.Part(Swell, {-9, 0, 0.4, 0}, 0);
  s.Harmony(
      "D | A/C# | Bm | G | D/F# | G | Em7 | A |"
      "G | A | F#m | Bm | G | A | C | A7sus4 A |"
      "D | A/C# | Bm | G | Bb | C | Dsus4 D | A7sus4 A7 |");
  const char* opening =
      "a4:1.5 d5:0.5 f#5:1 a5:1 | a5:1 g5:0.5 f#5:0.5 e5:2 | d5:1.5 e5:0.5 f#5:1 b5:1 |"
      "b5:1 a5:0.5 g5:0.5 d5:2 |";
  s.Pads(strings, 0, 24, 54, 71, 0.7);
  s.Arpeggio(harp, 0, 8, "01234321", 0.5, 50, 0.55);
  s.Arpeggio(harp, 8, 16, "02134253", 0.5, 50, 0.55);
  s.Arpeggio(harp, 16, 24, "01234321", 0.5, 55, 0.6);
  s.Bass(bass, 0, 24, "R...5...", 0.5, 33, 0.75);
  s.Melody(horn, s.Melody(horn, 0, opening, 0.8),
           "f#5:1.5 g5:0.5 a5:1 d6:1 | b5:1.5 a5:0.5 g5:1 b5:1 | e5:1.5 f#5:0.5 g5:1 b5:1 | a5:2 c#5:1 e5:1 |",
           0.8, -12);
  const char* second =
      "d5:1 g5:1 b5:2 | c#6:1 b5:0.5 a5:0.5 e5:2 | f#5:1 a5:1 c#6:2 | b5:1.5 a5:0.5 f#5:1 d5:1 |"
      "g5:1 b5:1 d6:2 | c#6:1.5 b5:0.5 a5:1 e5:1 | e5:1 g5:1 c6:2 | d6:2 c#6:2 |";
  s.Melody(flute, 8, second, 0.8, -12);
  s.Melody(cel, 8, second, 0.65);
  const char* lift = "f5:1 bb5:1 d6:2 | e6:1.5 d6:0.5 c6:1 g5:1 | g5:2 f#5:2 | e5:2 c#5:1 e5:1 |";
  s.Melody(horn, s.Melody(horn, 16, opening, 0.9, -12), lift, 0.9, -12);
  s.Melody(cel, s.Melody(cel, 16, opening, 0.6), lift, 0.6);
  s.Bass(timp, 0, 16, "R.......", 0.5, 38, 0.45);
  s.Bass(timp, 16, 24, "R...R...", 0.5, 38, 0.7);
  for (int bar : {7, 15, 23}) s.Bass(timp, bar, bar + 1, "--------RRRRRRRR", 0.25, 38, 0.45);
  s.Play(riser, 15 * 4, 4, 60, 0.8);
  for (int bar : {8, 16}) s.Play(crash, bar * 4, 1, 60, 0.6);
  return ToSound(s.Finish(Mix(3.0, 1.3, 0.5625, 0.3)));
}

}  // namespace snd
