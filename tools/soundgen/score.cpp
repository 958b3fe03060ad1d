// Loops, harmony, and the song helpers that turn chords, melodies and patterns into notes.
#include "score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace snd {

// [SECTION] Helpers

[[noreturn]] static void Fail(const std::string& what) { throw std::runtime_error(what); }

// A bar line comes out as a word of its own even without blanks around it: "a4|b4" gives "a4",
// "|", "b4". ParseChords and Melody rely on that to find the bars.
static std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::string w;
  for (char c : text) {
    if (c == '|') {
      if (!w.empty()) out.push_back(w);
      out.push_back("|");
      w.clear();
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) out.push_back(w);
  return out;
}

// Reads a letter of either case and an optional accidental at *pos and leaves *pos just behind
// them, so the caller goes on with what follows: the octave in ParsePitch, the quality or slash in
// ParseChords.
static int PitchClass(const std::string& s, size_t* pos) {
  static const int kNatural[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (*pos >= s.size()) Fail("missing note letter in '" + s + "'");
  char c = char(std::tolower(s[*pos]));
  if (c < 'a' || c > 'g') Fail("bad note letter in '" + s + "'");
  int pc = kNatural[c - 'a'];
  ++*pos;
  // after the letter only a sharp, a flat or the octave can follow: "bb3" is B flat, "b3" B
  if (*pos < s.size() && s[*pos] == '#') ++pc, ++*pos;
  else if (*pos < s.size() && s[*pos] == 'b') --pc, ++*pos;
  // Adding 12 first keeps the remainder from going negative: C flat is -1 and becomes 11, B sharp
  // is 12 and becomes 0.
  return (pc + 12) % 12;
}

static bool IsStep(char c) { return c == '.'; }

// [SECTION] Loop

Loop::Loop(double loopSec, double tailSec)
    : loopFrames_(Samples(loopSec)),
      dry_(Samples(loopSec) + Samples(tailSec)),
      reverb_(Samples(loopSec) + Samples(tailSec)),
      delay_(Samples(loopSec) + Samples(tailSec)) {}

void Loop::Add(const Stereo& event, double atSec, const Send& send) {
  const size_t start = Samples(atSec);
  if (start >= loopFrames_) Fail("an event starts after the loop's end");
  // The buffers hold the loop plus its tail, so an event may ring past the loop's end as far as
  // the tail reaches; Finish folds that part back.
  if (start + event.Size() > dry_.Size()) Fail("an event rings past the loop's tail");
  double gl, gr;
  PanGains(send.pan, &gl, &gr);
  const double g = DbToGain(send.gainDb);
  gl *= g;
  gr *= g;
  for (size_t i = 0; i < event.Size(); ++i) {
    double l = event.l[i] * gl, r = event.r[i] * gr;
    size_t k = start + i;
    dry_.l[k] += float(l);
    dry_.r[k] += float(r);
    // The sends are taken after gain and pan, so turning a part down turns its reverb and echoes
    // down with it.
    if (send.reverb > 0) {
      reverb_.l[k] += float(l * send.reverb);
      reverb_.r[k] += float(r * send.reverb);
    }
    if (send.delay > 0) {
      delay_.l[k] += float(l * send.delay);
      delay_.r[k] += float(r * send.delay);
    }
  }
}

// Uses the Loop up: dry_ is moved out and the send buffers are replaced by empty ones once read.
// Call it once, after the last Add.
Stereo Loop::Finish(const LoopMix& mix) {
  Stereo out = std::move(dry_);
  Stereo echoes(out.Size());
  PingPongDelay(delay_, echoes, mix.delaySec, mix.delayFeedback, mix.delayDampHz);
  delay_ = Stereo();
  for (size_t i = 0; i < out.Size(); ++i) {
    out.l[i] += echoes.l[i];
    out.r[i] += echoes.r[i];
    // The echoes also feed the reverb send, which is why the delay has to run before the reverb.
    reverb_.l[i] += 0.4f * echoes.l[i];
    reverb_.r[i] += 0.4f * echoes.r[i];
  }
  echoes = Stereo();
  Stereo wet(out.Size());
  Reverb(reverb_, wet, mix.reverb);
  reverb_ = Stereo();
  for (size_t i = 0; i < out.Size(); ++i) {
    out.l[i] += float(wet.l[i] * mix.reverbReturn);
    out.r[i] += float(wet.r[i] * mix.reverbReturn);
  }
  HighPass(out, mix.highPassHz);
  // Folding comes after the delay and reverb so that their tails wrap round the loop too, and
  // before mastering so that the level is set on the loop as it will be heard, tail included.
  FoldTail(out, loopFrames_);
  MasterLoop(out, mix.rmsDb, mix.ceilingDb);
  return out;
}

// [SECTION] Harmony

int ParsePitch(const std::string& name) {
  size_t pos = 0;
  int pc = PitchClass(name, &pos);
  if (pos >= name.size()) Fail("missing octave in '" + name + "'");
  char* end = nullptr;
  long octave = std::strtol(name.c_str() + pos, &end, 10);
  // strtol stops at the first character it can't use, so anything left over, as in "c4x", is
  // refused. A sign is accepted: "c-1" is MIDI 0.
  if (*end != '\0') Fail("bad octave in '" + name + "'");
  // B#, Cb cross the octave line: count from the letter's own octave
  int midi = int(12 * (octave + 1)) + pc;
  // "b#3" has pitch class 0 and first comes to 48; adding 12 gives 60, the same as "c4". "cb4" has
  // pitch class 11 and first comes to 71; taking 12 off gives 59, the same as "b3".
  char letter = char(std::tolower(name[0]));
  if (letter == 'b' && pc == 0) midi += 12;
  if (letter == 'c' && pc == 11) midi -= 12;
  return midi;
}

// Intervals may pass the octave: a ninth is 14, not 2. ChordTones and VoiceLead reduce them modulo
// 12, but Bass looks for the exact values. A new entry with five tones must include 7, because
// VoiceLead drops that tone.
static std::vector<int> Quality(const std::string& q) {
  struct Entry {
    const char* name;
    std::vector<int> iv;
  };
  static const Entry kTable[] = {
      {"", {0, 4, 7}},           {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},   {"m7", {0, 3, 7, 10}},    {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},      {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}},
      {"maj9", {0, 4, 7, 11, 14}}, {"add9", {0, 4, 7, 14}}, {"madd9", {0, 3, 7, 14}},
      {"sus2", {0, 2, 7}},       {"sus4", {0, 5, 7}},      {"7sus4", {0, 5, 7, 10}},
      {"dim", {0, 3, 6}},        {"dim7", {0, 3, 6, 9}},   {"m7b5", {0, 3, 6, 10}},
      {"aug", {0, 4, 8}},        {"mmaj7", {0, 3, 7, 11}}, {"maj7#11", {0, 4, 7, 11, 18}},
      {"5", {0, 7}},
  };
  for (const Entry& e : kTable)
    if (q == e.name) return e.iv;
  Fail("unknown chord quality '" + q + "'");
}

// Gathers words up to a bar line and then places the whole bar at once, since the share of a chord
// without a length is known only when the bar's other chords have been read.
std::vector<Chord> ParseChords(const std::string& text, int beatsPerBar) {
  std::vector<Chord> out;
  std::vector<std::string> bar;
  double barStart = 0;
  auto flushBar = [&]() {
    // An empty bar takes no time, so a leading or doubled bar line does no harm and the closing
    // one is optional.
    if (bar.empty()) return;
    std::vector<Chord> cs;
    double fixed = 0;
    int free = 0;
    for (const std::string& w : bar) {
      Chord c{};
      std::string sym = w;
      size_t colon = sym.find(':');
      // Zero marks a chord that gave no length. It can't be mistaken for a given one, as those
      // must be above zero.
      c.beats = 0;
      if (colon != std::string::npos) {
        c.beats = std::atof(sym.c_str() + colon + 1);
        if (c.beats <= 0) Fail("bad chord length in '" + w + "'");
        sym = sym.substr(0, colon);
        fixed += c.beats;
      } else {
        ++free;
      }
      size_t pos = 0;
      c.root = PitchClass(sym, &pos);
      size_t slash = sym.find('/', pos);
      c.intervals = Quality(sym.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos));
      c.bass = c.root;
      if (slash != std::string::npos) {
        size_t bp = slash + 1;
        c.bass = PitchClass(sym, &bp);
        if (bp != sym.size()) Fail("bad bass in '" + w + "'");
      }
      cs.push_back(c);
    }
    // In a bar of 4, "Am7:2 D7 G7" leaves rest 2 for two free chords, one beat apiece. Refused are
    // bars that overflow, bars of fixed lengths that fall short, and free chords with no time
    // left.
    double rest = beatsPerBar - fixed;
    if (rest < -1e-9 || (free == 0 && rest > 1e-9) || (free > 0 && rest <= 1e-9))
      Fail("chord bar '" + bar.front() + " ...' does not fill its bar");
    double beat = barStart;
    for (Chord& c : cs) {
      if (c.beats == 0) c.beats = rest / free;
      c.beat = beat;
      beat += c.beats;
      out.push_back(c);
    }
    barStart += beatsPerBar;
    bar.clear();
  };
  for (const std::string& w : Words(text)) {
    if (w == "|") flushBar();
    else bar.push_back(w);
  }
  flushBar();
  return out;
}

// Every pitch of the chord's tones from floor upwards, four octaves' worth.
static std::vector<int> ChordTones(const Chord& c, int floor) {
  // The result ascends from floor, so the first tone is the lowest chord tone there and not
  // necessarily the root: D minor from 60 gives 62, 65, 69, 74 and so on. The inner break keeps a
  // pitch from being listed twice.
  std::vector<int> out;
  for (int m = floor; m < floor + 48; ++m)
    for (int iv : c.intervals)
      if ((c.root + iv) % 12 == ((m % 12) + 12) % 12) {
        out.push_back(m);
        break;
      }
  return out;
}

// The placement of the chord's pitch classes within [lo, hi] that moves least from `prev`.
static std::vector<int> VoiceLead(const Chord& c, int lo, int hi, const std::vector<int>& prev) {
  // Tries every combination of one octave per pitch class within the register and keeps the
  // cheapest. The cost is counted mainly in semitones moved, with penalties for wide spreads and
  // close clusters.
  std::vector<int> pcs;
  for (int iv : c.intervals) {
    int pc = (c.root + iv) % 12;
    if (std::find(pcs.begin(), pcs.end(), pc) == pcs.end()) pcs.push_back(pc);
  }
  // Five-tone chords lose their fifth to leave four voices. The erase needs the fifth to be
  // present, which holds for the five-tone qualities in the table.
  if (pcs.size() > 4) pcs.erase(std::find(pcs.begin(), pcs.end(), (c.root + 7) % 12));
  std::vector<std::vector<int>> options(pcs.size());
  for (size_t k = 0; k < pcs.size(); ++k)
    for (int m = lo; m <= hi; ++m)
      if (m % 12 == pcs[k]) options[k].push_back(m);
  std::vector<int> best;
  double bestCost = 1e18;
  std::vector<size_t> pick(pcs.size(), 0);
  for (;;) {
    std::vector<int> v;
    bool ok = true;
    for (size_t k = 0; k < pcs.size(); ++k) {
      if (options[k].empty()) { ok = false; break; }
      v.push_back(options[k][pick[k]]);
    }
    if (ok) {
      std::sort(v.begin(), v.end());
      double cost = 0;
      // A spread beyond 16 semitones is made very costly rather than forbidden, so a chord that
      // fits no other way still gets a voicing.
      if (v.back() - v.front() > 16) cost += 100;
      for (size_t k = 1; k < v.size(); ++k)
        if (v[k] - v[k - 1] < 2) cost += 3;
      // Sorted voices are compared in pairs: from 60 64 67, F major as 60 65 69 costs 0 + 1 + 2 =
      // 3, while 65 69 72 costs 15.
      if (prev.size() == v.size()) {
        for (size_t k = 0; k < v.size(); ++k) cost += std::abs(v[k] - prev[k]);
      } else {
        // With no earlier chord, or one with another number of voices, there is nothing to pair
        // up, so the voicing nearest the middle of the register wins.
        double mean = 0;
        for (int m : v) mean += m;
        cost += std::fabs(mean / v.size() - (lo + hi) / 2.0) * 2;
      }
      if (cost < bestCost) bestCost = cost, best = v;
    }
    // Counts like an odometer: pick[0] turns fastest, and a digit that runs out returns to 0 and
    // carries to the next. When the carry leaves the last digit, the combinations are exhausted.
    // The max gives an empty option list one turn.
    size_t k = 0;  // next combination
    while (k < pcs.size() && ++pick[k] >= std::max<size_t>(1, options[k].size())) pick[k++] = 0;
    if (k == pcs.size()) break;
  }
  if (best.empty()) Fail("no voicing of a chord fits the register");
  return best;
}

// [SECTION] Song

Song::Song(double bpm, int beatsPerBar, int bars, uint64_t seed)
    : bpm_(bpm), beatsPerBar_(beatsPerBar), bars_(bars), rng_(seed),
      loop_(bars * beatsPerBar * 60.0 / bpm) {}

// The handle is an index into parts_, which only grows, so earlier handles stay valid.
int Song::Part(Instrument inst, const Send& send, double humanise) {
  parts_.push_back({inst, send, humanise, 0.0, {}, {}});
  return int(parts_.size()) - 1;
}

// Call this before Arpeggio or Bass, which fail at their first sounding step without chords. Pads
// just plays nothing then.
void Song::Harmony(const std::string& chords) {
  chords_ = ParseChords(chords, beatsPerBar_);
  double end = chords_.empty() ? 0 : chords_.back().beat + chords_.back().beats;
  if (std::fabs(end - bars_ * beatsPerBar_) > 1e-6) {
    std::ostringstream s;
    s << "the chords fill " << end / beatsPerBar_ << " bars of " << bars_;
    Fail(s.str());
  }
}

// Chords lie in order without gaps, so the first one ending after the beat is the one sounding.
// The tolerance gives a beat that rounding left a hair before a change to the new chord.
const Chord& Song::ChordAt(double beat) const {
  for (const Chord& c : chords_)
    if (beat < c.beat + c.beats - 1e-9) return c;
  if (chords_.empty()) Fail("no harmony set");
  return chords_.back();
}

void Song::Play(int part, double beat, double beats, double midi, double vel) {
  const PartInfo& p = parts_.at(size_t(part));
  if (beat >= bars_ * beatsPerBar_ - 1e-9) Fail("a note after the song's end");
  // The note's timing, velocity and instrument draw from this forked generator rather than from
  // rng_ itself.
  Rng r = rng_.Fork();
  // every onset is late by 8 ms give or take 6, so nothing is exactly on the seam
  double t = beat * BeatSec() + 0.008 + p.humanise * 0.006 * r.Bipolar();
  vel = Clamp(vel * (1 + p.humanise * 0.07 * r.Bipolar()), 0.0, 1.0);
  Stereo ev;
  p.inst({midi, beats * BeatSec(), vel}, r, ev);
  loop_.Add(ev, t, p.send);
  double g = DbToGain(p.send.gainDb);
  PartInfo& info = parts_[size_t(part)];
  for (size_t i = 0; i < ev.Size(); ++i) info.energy += g * g * (ev.l[i] * ev.l[i] + ev.r[i] * ev.r[i]);
  info.bars.resize(size_t(bars_), false);
  // The 1e-6 keeps a note that ends exactly on a bar line out of the next bar: in 4/4, beat 0 with
  // 4 beats marks bar 0 alone.
  for (int b = int(beat / beatsPerBar_); b <= int((beat + beats - 1e-6) / beatsPerBar_) && b < bars_; ++b)
    info.bars[size_t(b)] = true;
}

Stereo Song::Finish(const LoopMix& mix) {
  if (std::getenv("SOUNDGEN_PARTS")) {
    // power while playing: energy over the bars the part plays in
    double top = 1e-30;
    std::vector<double> power;
    for (const PartInfo& p : parts_) {
      double n = double(std::count(p.bars.begin(), p.bars.end(), true));
      power.push_back(n > 0 ? p.energy / n : 0.0);
      top = std::max(top, power.back());
    }
    std::string line = "song " + std::to_string(int(bpm_)) + " bpm, " + std::to_string(bars_) + " bars, parts (dB):";
    for (double pw : power) {
      char b[32];
      std::snprintf(b, sizeof b, " %.1f", pw > 0 ? 10 * std::log10(pw / top) : -99.0);
      line += b;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  return loop_.Finish(mix);
}

void Song::Pads(int part, int from, int to, int lo, int hi, double vel) {
  const double b0 = from * beatsPerBar_, b1 = to * beatsPerBar_;
  for (const Chord& c : chords_) {
    // A chord that crosses the edge of the range is cut to the part inside it; one wholly outside
    // is skipped.
    double s = std::max(c.beat, b0), e = std::min(c.beat + c.beats, b1);
    if (e <= s) continue;
    // The voicing lives in the part, so the voice leading carries on from one Pads call to the
    // next on the same part.
    std::vector<int>& v = parts_.at(size_t(part)).voicing;
    v = VoiceLead(c, lo, hi, v);
    for (int m : std::vector<int>(v)) Play(part, s, e - s, m, vel);
  }
}

// Steps held by '.' after position i of a cyclic pattern.
static int Holds(const std::string& pat, size_t i) {
  // The count wraps past the pattern's end: in "..0." the 0 is held by the last dot and then the
  // first two, 3 in all, and lasts four steps. It stops short of a full turn.
  int h = 0;
  for (size_t k = 1; k < pat.size() && IsStep(pat[(i + k) % pat.size()]); ++k) ++h;
  return h;
}

// Notes off the whole beats are played a little softer. The 1e-9 lets 2.9999999999 count as beat
// 3.
static double Accent(double beat) { return std::fabs(beat - std::floor(beat + 1e-9)) < 1e-6 ? 1.0 : 0.86; }

void Song::Arpeggio(int part, int from, int to, const std::string& pattern, double stepBeats,
                    int floor, double vel) {
  const double b0 = from * beatsPerBar_, b1 = to * beatsPerBar_;
  size_t i = 0;
  // Adding steps such as 1/3 gathers rounding error; the 1e-9 stops a beat landing just short of
  // b1 from adding one step too many. The pattern starts afresh at from and repeats by its own
  // length, whatever the bar lines; it needs at least one character.
  for (double beat = b0; beat < b1 - 1e-9; beat += stepBeats, ++i) {
    char ch = pattern[i % pattern.size()];
    // A dot sounds nothing itself, since Holds has already lengthened the note before it.
    if (ch == '-' || ch == '.') continue;
    double len = stepBeats * (1 + Holds(pattern, i % pattern.size()));
    std::vector<int> tones = ChordTones(ChordAt(beat), floor);
    double v = vel * Accent(beat);
    if (ch == 'c') {
      for (int k = 0; k < 3 && k < int(tones.size()); ++k) Play(part, beat, len, tones[size_t(k)], v * 0.8);
    } else if (ch >= '0' && ch <= '9') {
      // A triad has 12 tones in the four octaves, so all ten digits work. The two-tone "5" chord
      // has 8, and digits 8 and 9 make at() throw.
      Play(part, beat, len, tones.at(size_t(ch - '0')), v);
    } else {
      Fail(std::string("bad arpeggio step '") + ch + "'");
    }
  }
}

void Song::Bass(int part, int from, int to, const std::string& pattern, double stepBeats,
                int octaveFloor, double vel) {
  const double b0 = from * beatsPerBar_, b1 = to * beatsPerBar_;
  size_t i = 0;
  for (double beat = b0; beat < b1 - 1e-9; beat += stepBeats, ++i) {
    char ch = pattern[i % pattern.size()];
    if (ch == '-' || ch == '.') continue;
    const Chord& c = ChordAt(beat);
    // The lowest pitch of that class at or above octaveFloor: class 2 from 40 gives 50. The double
    // modulo keeps the offset within 0..11.
    auto place = [&](int pc) { return octaveFloor + ((pc - octaveFloor) % 12 + 12) % 12; };
    int bass = place(c.bass), root = place(c.root);
    // Keeps the chord tones above a slash bass: G/B from 36 has its bass at 47, so the root goes
    // from 43 to 55.
    if (root < bass) root += 12;
    // Takes the first listed interval the chord has, so '3' on a sus4 chord plays the fourth and
    // '7' on a sixth chord plays the sixth. If none fits, as with '7' on a triad, it plays the
    // root an octave up.
    auto above = [&](std::initializer_list<int> wanted) {
      for (int w : wanted)
        if (std::find(c.intervals.begin(), c.intervals.end(), w) != c.intervals.end()) return root + w;
      return root + 12;
    };
    int m;
    switch (ch) {
      case 'R': m = bass; break;
      case '8': m = bass + 12; break;
      case '3': m = above({4, 3, 5, 2}); break;
      case '5': m = above({7, 6, 8}); break;
      case '7': m = above({10, 11, 9}); break;
      default: Fail(std::string("bad bass step '") + ch + "'");
    }
    double len = stepBeats * (1 + Holds(pattern, i % pattern.size()));
    Play(part, beat, len * 0.92, m, vel * Accent(beat));
  }
}

void Song::Drums(int part, int from, int to, const std::string& pattern, double stepBeats,
                 double vel, double midi) {
  const double b0 = from * beatsPerBar_, b1 = to * beatsPerBar_;
  size_t i = 0;
  for (double beat = b0; beat < b1 - 1e-9; beat += stepBeats, ++i) {
    double v;
    switch (pattern[i % pattern.size()]) {
      case 'X': v = 1.0; break;
      case 'x': v = 0.78; break;
      case 'o': v = 0.5; break;
      // This continues the for loop, so the step's time still passes. Dots are not accepted here:
      // a hit lasts one step, and its level comes from the letter instead of Accent.
      case '-': continue;
      default: Fail("bad drum step in '" + pattern + "'");
    }
    Play(part, beat, stepBeats, midi, vel * v);
  }
}

int Song::Melody(int part, int bar, const std::string& notes, double vel, int transpose) {
  // A first note without a length gets one beat. len is carried across bar lines, inBar is not.
  double beat = double(bar) * beatsPerBar_, inBar = 0, len = 1;
  int barNo = bar;
  for (const std::string& w : Words(notes)) {
    if (w == "|") {
      // Unlike in ParseChords, a leading or doubled bar line fails here, because the bar it closes
      // adds up to 0.
      if (std::fabs(inBar - beatsPerBar_) > 1e-6) {
        std::ostringstream s;
        s << "melody bar " << barNo + 1 << " adds up to " << inBar << " beats in '" << notes.substr(0, 40) << "...'";
        Fail(s.str());
      }
      inBar = 0;
      ++barNo;
      continue;
    }
    size_t colon = w.find(':');
    std::string name = w.substr(0, colon);
    if (colon != std::string::npos) {
      len = std::atof(w.c_str() + colon + 1);
      if (len <= 0) Fail("bad note length in '" + w + "'");
    }
    // A rest skips the note but still moves time on below. Notes stop at 97% of their length,
    // leaving a small gap before the next.
    if (name != "r") Play(part, beat, len * 0.97, ParsePitch(name) + transpose, vel * Accent(beat));
    beat += len;
    inBar += len;
  }
  if (inBar > 1e-6) Fail("a melody must end with a bar line");
  // The bar after the last one, ready to pass on as the next call's start: four bars from bar 8
  // return 12.
  return barNo;
}

}  // namespace snd
