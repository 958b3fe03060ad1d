// Writing music and ambience that loop: a Loop collects rendered events with their tails and folds
// the tails onto the head; a Song adds tempo, bars, chords, melodies and patterns on top of it.
//
// Notation used by the track functions (all text, checked when parsed; a mistake stops the build
// with the offending text):
//   chords   "Dmaj7 | Bm7 | Gmaj7 | A7sus4 A7 |"  one bar between bars; several chords share a bar
//            equally unless a length in beats follows a colon ("Am7:2 D7:1"). A slash gives the
//            bass ("G/B"). Qualities: "" m 7 maj7 m7 6 m6 9 m9 maj9 add9 madd9 sus2 sus4 7sus4
//            dim dim7 m7b5 aug mmaj7 maj7#11 5.
//   melody   "f#5:1.5 e5:0.5 d5:2 | r:1 a4 b4 c#5 |"  pitch and octave (c4 = middle C, MIDI 60)
//            or r for a rest; the length in beats after the colon carries on to the next notes
//            until changed; each bar between bars must add up to the bar.
//   pattern  one character per step, repeated over the bars it covers:
//            arpeggio  0-9 the n-th chord tone upwards from the register's floor, - rest, c the
//                      three lowest tones together, . holds the previous note
//            bass      R root (the slash bass where given), 3 5 7 chord tones above it, 8 the root
//                      an octave up, - rest, . holds
//            drums     X accent, x normal, o soft, - silence
#pragma once

#include <string>
#include <vector>

#include "dsp.h"
#include "instruments.h"

namespace snd {

// [SECTION] Loop

struct Send {
  double gainDb = 0, pan = 0;
  double reverb = 0;  // linear send levels
  double delay = 0;
};

struct LoopMix {
  ReverbSettings reverb;
  double reverbReturn = 1.0;
  double delaySec = 0.5, delayFeedback = 0.35, delayDampHz = 4000;
  double highPassHz = 30;
  double rmsDb = -18, ceilingDb = -1.5;
};

class Loop {
 public:
  // loopSec: the length of the finished loop; tailSec: how long the last event may ring on.
  Loop(double loopSec, double tailSec = 12.0);
  // Mixes a rendered event in at atSec (>= 0, before the loop's end).
  void Add(const Stereo& event, double atSec, const Send& send);
  // Adds the effects, folds the tail onto the head and masters the loop.
  Stereo Finish(const LoopMix& mix);
  size_t LoopFrames() const { return loopFrames_; }

 private:
  size_t loopFrames_;
  Stereo dry_, reverb_, delay_;
};

// [SECTION] Harmony

struct Chord {
  double beat, beats;          // start from the song's start, and length
  int root, bass;              // pitch classes 0..11 (C = 0)
  std::vector<int> intervals;  // semitones above the root, ascending
};

std::vector<Chord> ParseChords(const std::string& text, int beatsPerBar);
int ParsePitch(const std::string& name);  // "f#5" -> 78; aborts on a malformed name

// [SECTION] Song

class Song {
 public:
  Song(double bpm, int beatsPerBar, int bars, uint64_t seed);

  double BeatSec() const { return 60.0 / bpm_; }
  double LoopSec() const { return bars_ * beatsPerBar_ * BeatSec(); }
  int Bars() const { return bars_; }

  // A part is an instrument with its level, place and sends; returns its handle.
  int Part(Instrument inst, const Send& send, double humanise = 1.0);

  // The chords of the whole song, bar by bar: ParseChords of the text, which must fill the song.
  void Harmony(const std::string& chords);

  // One note; beat counts from the song's start, beats is its length.
  void Play(int part, double beat, double beats, double midi, double vel);

  // Held chords, voice-led within [lo, hi] (MIDI), bars [from, to).
  void Pads(int part, int from, int to, int lo, int hi, double vel);
  // An arpeggio pattern stepped every stepBeats from the chord tones at or above floor.
  void Arpeggio(int part, int from, int to, const std::string& pattern, double stepBeats,
                int floor, double vel);
  // A bass pattern on the root in the octave starting at octaveFloor (MIDI of the lowest C .. B).
  void Bass(int part, int from, int to, const std::string& pattern, double stepBeats,
            int octaveFloor, double vel);
  // A drum pattern; midi for the instruments that read it.
  void Drums(int part, int from, int to, const std::string& pattern, double stepBeats, double vel,
             double midi = 60);
  // A melody starting at bar `bar`, transposed by semitones; returns the bar after it.
  int Melody(int part, int bar, const std::string& notes, double vel, int transpose = 0);

  // The chord sounding at a beat.
  const Chord& ChordAt(double beat) const;

  // With SOUNDGEN_PARTS set in the environment, also prints each part's loudness to stderr
  // (dB relative to the loudest part): a quick look at the balance of a mix.
  Stereo Finish(const LoopMix& mix);

 private:
  struct PartInfo {
    Instrument inst;
    Send send;
    double humanise;
    double energy = 0;
    std::vector<bool> bars;  // which bars it plays in, for the balance print
    std::vector<int> voicing;  // its last chord, for Pads' voice leading
  };
  double bpm_;
  int beatsPerBar_, bars_;
  Rng rng_;
  Loop loop_;
  std::vector<PartInfo> parts_;
  std::vector<Chord> chords_;
  std::string title_;
};

}  // namespace snd
