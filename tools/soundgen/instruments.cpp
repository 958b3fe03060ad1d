// The instruments of the score, one function per sound, built on a few shared voice models.
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace snd {

// [SECTION] Helpers

namespace {

// A stack of detuned saws spread across the stereo field, low-passed and optionally pushed through
// formant band-passes: the common model of every pad.
struct PadSpec {
  // SawPad caps this at 8, the size of its per-voice arrays.
  int voices;
  double detuneCents, spread;
  double attack, decay, sustain, release;
  double cutoff, cutoffTrack, q;  // Hz, plus cutoffTrack times the note's frequency
  double driftCents;              // slow random pitch drift per voice
  double level;
  const double* formants = nullptr;  // three centre frequencies, or none
};

// The envelope sets the buffer's length, so dur plus the release is all there is. Each voice draws
// its detune, phase and drift from rng in turn, so adding a draw or moving one between statements
// changes the rendered samples for a given seed.
void SawPad(const Note& n, Rng& rng, Stereo& out, const PadSpec& p) {
  const double f = MidiToHz(n.midi);
  Env env(p.attack, p.decay, p.sustain, p.release, n.dur);
  out.Resize(env.Length());
  Saw saw[8];
  Partial drift[8];
  double gl[8], gr[8], base[8];
  const int voices = std::min(p.voices, 8);
  for (int v = 0; v < voices; ++v) {
    // Spaces the voices evenly from -1 to 1: three voices get -1, 0 and 1. A lone voice sits in
    // the centre, which also avoids dividing by zero. The same value sets both detune and pan, so
    // the flattest voice lies at one edge and the sharpest at the other.
    double spread = voices > 1 ? 2.0 * v / (voices - 1) - 1 : 0;
    // Cents become a frequency ratio, and dividing by kRate turns that into phase advance per
    // sample. At 14 cents the outermost voice runs at about 1.0081 times the note, before the
    // small random offset.
    base[v] = Pow(2.0, (p.detuneCents * spread + rng.Bipolar() * 1.5) / 1200.0) * f / kRate;
    saw[v].phase = rng.Uniform();
    // 0.6931 is ln 2, which turns a few cents into a relative frequency change: 6 cents gives 6 /
    // 1200 * 0.6931 = 0.0035, the swing that the loop adds to 1.
    drift[v].Start(rng.Range(0.15, 0.45), p.driftCents / 1200.0 * 0.6931, 0, rng.Uniform() * kTwoPi);
    PanGains(spread * p.spread, &gl[v], &gr[v]);
  }
  Svf lpL, lpR;
  lpL.Set(p.cutoff + p.cutoffTrack * f, p.q);
  // Both channels get the same settings but need their own filter state, hence two objects.
  lpR = lpL;
  Biquad fmL[3], fmR[3];
  static const double kFormantGain[3] = {1.0, 0.55, 0.22};
  if (p.formants)
    for (int k = 0; k < 3; ++k) fmL[k] = fmR[k] = Biquad::BandPass(p.formants[k], 5.0 + 2 * k);
  // Detuned voices with random phases add up in power rather than amplitude, so dividing by the
  // square root keeps the loudness about the same for any voice count.
  const double amp = p.level * n.vel / std::sqrt(double(voices));
  for (size_t i = 0; i < out.Size(); ++i) {
    double sl = 0, sr = 0;
    for (int v = 0; v < voices; ++v) {
      saw[v].inc = base[v] * (1 + drift[v].Next());
      double s = saw[v].Next();
      sl += s * gl[v];
      sr += s * gr[v];
    }
    double e = env.Next() * amp;
    sl = lpL.Low(sl);
    sr = lpR.Low(sr);
    if (p.formants) {
      double fl = 0, fr = 0;
      for (int k = 0; k < 3; ++k) {
        fl += fmL[k].Process(sl) * kFormantGain[k];
        fr += fmR[k].Process(sr) * kFormantGain[k];
      }
      // A quarter of the low-passed sound stays under the formants, so notes whose harmonics fall
      // between the three bands don't vanish.
      sl = fl * 1.6 + sl * 0.25;
      sr = fr * 1.6 + sr * 0.25;
    }
    out.l[i] = float(sl * e);
    out.r[i] = float(sr * e);
  }
  FadeTail(out);
}

// A plucked string: a noise-filled delay line with an averaging loss filter and an all-pass for
// exact tuning. t60 is the ring of the fundamental; the key's release damps it after dur.
struct StringSpec {
  double t60;          // seconds at A4; lower strings ring longer
  double brightness;   // Hz of the excitation's low-pass at full velocity
  double damp;         // release time constant after the key is let go
  double hold;         // seconds the string may ring past dur before the damper
  double tone;         // Hz of the output low-pass
  double level;
};

// Each pass reads a sample, averages it with the previous one, sends it through the all-pass and
// writes it back to the same slot. The loop's delay is therefore d samples, plus 0.5 from the
// average, plus frac from the all-pass, which together make one period. d must come out at least
// 1, so the note has to lie well below the sample rate.
void KarplusStrong(const Note& n, Rng& rng, Stereo& out, const StringSpec& p) {
  const double f = MidiToHz(n.midi);
  const double period = kRate / f;
  int d = int(std::floor(period - 0.5));
  double frac = period - 0.5 - d;
  // Keeps frac within 0.2 to 1.2. A period of 100.6 gives d = 100 and frac = 0.1, which becomes 99
  // and 1.1. With frac near 0 the coefficient c would approach 1, and the all-pass would ring near
  // the top of the spectrum.
  if (frac < 0.2) {
    d -= 1;
    frac += 1;
  }
  const double c = (1 - frac) / (1 + frac);
  // The ring time follows the square root of pitch: a string at 110 Hz rings twice as long as one
  // at 440 Hz.
  const double t60 = p.t60 * Pow(440.0 / f, 0.5);
  // The sample goes round f * t60 times during the ring, and this gain applied that many times
  // comes to 0.001, or -60 dB. Harp at 440 Hz makes 1980 passes at about 0.9965 each.
  const double loss = Pow(0.001, 1.0 / (f * t60));
  std::vector<double> line(size_t(d), 0.0);
  OnePole ex;
  ex.SetLowPass(300 + p.brightness * (0.35 + 0.65 * n.vel));
  double mean = 0;
  for (int k = 0; k < 3; ++k) ex.Low(rng.Bipolar());  // settle the filter
  for (double& v : line) mean += (v = ex.Low(rng.Bipolar()));
  // The averaging filter passes a constant offset untouched, so one left in the noise would
  // circulate as long as the note. Scaling by the peak then makes the level independent of the
  // random draw and of the brightness; the 1e-9 start prevents a division by zero.
  mean /= d;
  double peak = 1e-9;
  for (double& v : line) peak = std::max(peak, std::fabs(v -= mean));
  for (double& v : line) v /= peak;
  const double gate = n.dur + p.hold;
  // Stops at whichever comes first, the natural ring or the damper's. 6.9 time constants are a
  // fall to about 0.001, so Pluck ends some 0.41 s after its gate.
  const size_t length = std::min(Samples(t60), Samples(gate + 6.9 * p.damp));
  out.Resize(length);
  const size_t gateN = Samples(gate);
  const double dampK = Exp(-1.0 / (p.damp * kRate));
  OnePole tone;
  tone.SetLowPass(p.tone);
  double last = 0, apx = 0, apy = 0, env = 1;
  size_t idx = 0;
  for (size_t i = 0; i < length; ++i) {
    double y = line[idx];
    double avg = loss * 0.5 * (y + last);
    last = y;
    double ap = c * avg + apx - c * apy;
    apx = avg;
    apy = ap;
    line[idx] = ap;
    if (++idx == line.size()) idx = 0;
    if (i >= gateN) env *= dampK;
    // The tone filter, damper and velocity act on the output only. Inside the loop they would be
    // applied again on every pass and change both tuning and decay.
    out.Set(i, tone.Low(y) * env * p.level * n.vel);
  }
  FadeTail(out);
}

// A struck bar or bell: decaying sine partials plus a short mallet noise.
struct Mode {
  double ratio, amp, decay;  // decay: time constant in seconds at A4
};

struct ModalSpec {
  const Mode* modes;
  int count;
  double pitchDecay;  // decays scale with (440 / f) ^ pitchDecay
  double mallet;      // level of the mallet noise
  double malletHz;
  double level;
  double tremoloHz = 0, tremoloDepth = 0;
};

void Modal(const Note& n, Rng& rng, Stereo& out, const ModalSpec& p) {
  const double f = MidiToHz(n.midi);
  const double ks = Pow(440.0 / f, p.pitchDecay);
  Partial part[12];
  int used = 0;
  double longest = 0;
  for (int k = 0; k < p.count && used < 12; ++k) {
    // The random detune is drawn before the frequency test, so each mode uses one number even when
    // skipped and the mallet noise after it doesn't shift.
    double hz = f * p.modes[k].ratio * (1 + rng.Bipolar() * 0.0007);
    // Modes this high are left out to stay clear of aliasing, and they don't count towards the
    // longest decay either.
    if (hz > 18000) continue;
    double decay = p.modes[k].decay * ks;
    longest = std::max(longest, decay);
    // brighter when struck harder: upper partials follow velocity
    double amp = p.modes[k].amp * (k == 0 ? 1.0 : 0.45 + 0.55 * n.vel);
    part[used++].Start(hz, amp, decay, 0);
  }
  // The bar rings on past the key before it is damped: Celesta at A4 gets 0.6 * 0.9 = 0.54 s. The
  // 0.9 s allowed after the gate is about 6.9 times the damper's 0.13 s, enough to fall by 60 dB.
  const double gate = n.dur + 0.6 * longest;
  const size_t length = std::min(Samples(6.9 * longest), Samples(gate + 0.9));
  out.Resize(length);
  const size_t gateN = Samples(gate);
  const double dampK = Exp(-1.0 / (0.13 * kRate));
  Biquad mallet = Biquad::BandPass(p.malletHz, 0.9);
  const double malletK = Exp(-1.0 / (0.0035 * kRate));
  Partial trem;
  trem.Start(p.tremoloHz, 1, 0, 0);
  double env = 1, menv = p.mallet;
  for (size_t i = 0; i < length; ++i) {
    double s = 0;
    for (int k = 0; k < used; ++k) s += part[k].Next();
    s += mallet.Process(rng.Bipolar()) * menv;
    menv *= malletK;
    if (i >= gateN) env *= dampK;
    // Swings the gain between 1 and 1 - tremoloDepth, so Vibes moves between 1 and 0.7 and never
    // gets louder than without tremolo.
    double t = p.tremoloDepth > 0 ? 1 - p.tremoloDepth * 0.5 * (1 + trem.Next()) : 1;
    out.Set(i, s * env * t * p.level * n.vel);
  }
  FadeTail(out);
}

// A drum hit: a sine whose pitch falls from hz0 to hz1, plus filtered noise.
struct DrumSpec {
  double hz0, hz1, sweep;       // start and end pitch, sweep time constant
  double toneDecay, toneLevel;  // amplitude time constant of the tone
  double noiseLow, noiseHigh;   // band of the noise (Hz)
  double noiseDecay, noiseLevel;
  double attack;                // seconds of fade-in (0: struck)
  double length;
};

// Reads only the velocity from the note; pitch and length come from the spec. sweep, toneDecay and
// noiseDecay are divisors and must not be zero, even for a drum without a tone.
void Drum(const Note& n, Rng& rng, Stereo& out, const DrumSpec& p) {
  out.Resize(Samples(p.length));
  Biquad hp = Biquad::HighPass(p.noiseLow, 0.7), lp = Biquad::LowPass(p.noiseHigh, 0.7);
  const double sweepK = Exp(-1.0 / (p.sweep * kRate));
  const double toneK = Exp(-1.0 / (p.toneDecay * kRate));
  const double noiseK = Exp(-1.0 / (p.noiseDecay * kRate));
  double hz = p.hz0, phase = 0, te = p.toneLevel, ne = p.noiseLevel;
  const size_t att = Samples(p.attack);
  for (size_t i = 0; i < out.Size(); ++i) {
    // The distance to hz1 shrinks by a constant factor. Kick starts 94 Hz above its end pitch and
    // is about 35 Hz above it after 0.035 s. Accumulating phase keeps the wave continuous while
    // the pitch moves.
    hz = p.hz1 + (hz - p.hz1) * sweepK;
    phase += hz / kRate;
    if (phase >= 1) phase -= 1;
    double s = Sin(kTwoPi * phase) * te + lp.Process(hp.Process(rng.Bipolar())) * ne;
    te *= toneK;
    ne *= noiseK;
    // With an attack of 0 this test is never true, so the division by att is never reached.
    if (i < att) s *= double(i) / double(att);
    out.Set(i, s * n.vel);
  }
  FadeTail(out);
}

}  // namespace

// [SECTION] Pads

void PadWarm(const Note& n, Rng& rng, Stereo& out) {
  // The values are matched to PadSpec's fields by position, as in the other spec lists here, so
  // reordering or inserting a field would silently change the sounds. formants is left at its null
  // default.
  SawPad(n, rng, out, {3, 9, 0.7, 0.9, 1.5, 0.8, 0.55, 900, 1.2, 0.6, 4, 0.17});
}

void PadStrings(const Note& n, Rng& rng, Stereo& out) {
  SawPad(n, rng, out, {6, 14, 0.9, 0.45, 1.2, 0.85, 0.4, 1600, 1.8, 0.7, 6, 0.2});
}

void PadChoir(const Note& n, Rng& rng, Stereo& out) {
  static const double kOh[3] = {430, 820, 2750};
  PadSpec p{5, 11, 0.8, 1.1, 2.0, 0.85, 0.7, 2400, 1.0, 0.6, 7, 0.22};
  p.formants = kOh;
  SawPad(n, rng, out, p);
}

void PadGlass(const Note& n, Rng& rng, Stereo& out) {
  const double f = MidiToHz(n.midi);
  Env env(1.4, 2.0, 0.8, 1.4, n.dur);
  out.Resize(env.Length());
  Partial a, b, c, d, wob;
  // a and b lie 0.15% either side of the note and beat at 0.003 * f, about 1.3 Hz at A4.
  a.Start(f * 0.9985, 0.5, 0, rng.Uniform() * kTwoPi);
  b.Start(f * 1.0015, 0.5, 0, rng.Uniform() * kTwoPi);
  c.Start(f * 2.003, 0.18, 0, rng.Uniform() * kTwoPi);
  d.Start(f * 3.0, 0.06, 0, rng.Uniform() * kTwoPi);
  wob.Start(rng.Range(0.2, 0.35), 1, 0, rng.Uniform() * kTwoPi);
  const double amp = 0.28 * n.vel;
  for (size_t i = 0; i < out.Size(); ++i) {
    double e = env.Next() * amp, w = 0.5 * (1 + wob.Next());
    double av = a.Next(), bv = b.Next(), cv = c.Next(), dv = d.Next();
    // As w moves from 0 to 1, a rises from 0.6 to 1 on the left while b falls from 1 to 0.6, and
    // the right channel does the opposite, so the pair drifts across the field.
    out.l[i] = float((av * (0.6 + 0.4 * w) + bv * (1 - 0.4 * w) + cv + dv * w) * e);
    out.r[i] = float((bv * (0.6 + 0.4 * w) + av * (1 - 0.4 * w) + cv * w + dv) * e);
  }
  FadeTail(out);
}

// [SECTION] Plucked strings

void Harp(const Note& n, Rng& rng, Stereo& out) {
  KarplusStrong(n, rng, out, {4.5, 3800, 0.35, 1.8, 5200, 0.5});
}

void Pluck(const Note& n, Rng& rng, Stereo& out) {
  KarplusStrong(n, rng, out, {1.1, 6000, 0.06, 0.05, 7000, 0.5});
}

void BassPluck(const Note& n, Rng& rng, Stereo& out) {
  Stereo body;
  KarplusStrong(n, rng, body, {2.2, 1400, 0.09, 0.0, 1400, 0.55});
  // a sine an octave below the string's brightness keeps the fundamental solid on small speakers
  const double f = MidiToHz(n.midi);
  Env env(0.004, 0.5, 0.55, 0.08, n.dur);
  // The string and the sine end at different times; the longer one sets the length, and the loop
  // adds zero once the string has run out.
  out.Resize(std::max(body.Size(), env.Length()));
  Partial fund;
  fund.Start(f, 0.32 * n.vel, 0, 0);
  for (size_t i = 0; i < out.Size(); ++i) {
    double s = fund.Next() * env.Next() + (i < body.Size() ? body.l[i] : 0.0f);
    out.Set(i, s);
  }
  FadeTail(out);
}

// [SECTION] Struck bars and bells

void Celesta(const Note& n, Rng& rng, Stereo& out) {
  static const Mode kModes[] = {{1, 1.0, 0.9}, {2, 0.22, 0.35}, {3, 0.07, 0.2}, {4, 0.09, 0.12}};
  Modal(n, rng, out, {kModes, 4, 0.45, 0.05, 3500, 0.32});
}

void MusicBox(const Note& n, Rng& rng, Stereo& out) {
  static const Mode kModes[] = {{1, 1.0, 1.3}, {2.0, 0.12, 0.5}, {5.95, 0.22, 0.16}, {9.7, 0.07, 0.07}};
  Modal(n, rng, out, {kModes, 4, 0.4, 0.07, 6000, 0.3});
}

void Marimba(const Note& n, Rng& rng, Stereo& out) {
  static const Mode kModes[] = {{1, 1.0, 0.38}, {3.93, 0.22, 0.09}, {9.2, 0.05, 0.035}};
  Modal(n, rng, out, {kModes, 3, 0.55, 0.12, 1400, 0.42});
}

void Vibes(const Note& n, Rng& rng, Stereo& out) {
  static const Mode kModes[] = {{1, 1.0, 1.6}, {4.0, 0.25, 0.45}, {10.0, 0.05, 0.12}};
  ModalSpec s{kModes, 3, 0.35, 0.04, 2500, 0.32};
  // Set by name because the list above stops at level, leaving the tremolo fields at their
  // defaults of 0.
  s.tremoloHz = 4.8;
  s.tremoloDepth = 0.3;
  Modal(n, rng, out, s);
}

void GlassBell(const Note& n, Rng& rng, Stereo& out) {
  static const Mode kModes[] = {{1, 1.0, 1.9}, {2.32, 0.45, 1.1}, {4.25, 0.28, 0.6},
                                {6.63, 0.16, 0.35}, {9.38, 0.08, 0.2}};
  Modal(n, rng, out, {kModes, 5, 0.3, 0.03, 5000, 0.26});
}

// [SECTION] Sustained leads and basses

void Flute(const Note& n, Rng& rng, Stereo& out) {
  const double f = MidiToHz(n.midi);
  Env env(0.07, 0.35, 0.82, 0.09, n.dur);
  out.Resize(env.Length());
  // One noise source feeds both filters: breath follows the note's envelope, while chiff is a
  // burst at the onset with its own 25 ms decay.
  Biquad breath = Biquad::BandPass(f, 2.5), chiff = Biquad::BandPass(f * 2.5, 1.2);
  Partial vib;
  vib.Start(rng.Range(4.8, 5.4), 1, 0, 0);
  const size_t vibStart = Samples(0.18), vibFull = Samples(0.6);
  double phase = rng.Uniform(), chiffEnv = 0.5;
  const double chiffK = Exp(-1.0 / (0.025 * kRate));
  const double amp = 0.3 * n.vel;
  for (size_t i = 0; i < out.Size(); ++i) {
    // No vibrato for 0.18 s, then a ramp lasting 0.6 s, so half depth comes at 0.48 s. Full depth
    // is 0.35%, about 6 cents. The test also keeps the unsigned subtraction from wrapping.
    double depth = i < vibStart ? 0 : std::min(1.0, double(i - vibStart) / double(vibFull)) * 0.0035;
    phase += f * (1 + depth * vib.Next()) / kRate;
    if (phase >= 1) phase -= 1;
    double p = kTwoPi * phase;
    double tone = Sin(p) + 0.16 * Sin(2 * p) + 0.07 * Sin(3 * p) + 0.02 * Sin(4 * p);
    double e = env.Next();
    double noise = rng.Bipolar();
    double s = tone * e + breath.Process(noise) * 0.35 * e + chiff.Process(noise) * chiffEnv;
    chiffEnv *= chiffK;
    out.Set(i, s * amp);
  }
  FadeTail(out);
}

namespace {

// Two saws whose low-pass opens with the attack: brass. bright scales how far it opens.
void BrassVoice(const Note& n, Rng& rng, Stereo& out, double bright, double level) {
  const double f = MidiToHz(n.midi);
  Env amp(0.05, 0.5, 0.8, 0.12, n.dur);
  // Opens more slowly than the amplitude envelope, 0.09 s against 0.05 s, so the note speaks dark
  // and then brightens.
  Env filt(0.09, 0.45, 0.45, 0.2, n.dur);
  out.Resize(amp.Length());
  Saw a, b;
  a.phase = rng.Uniform();
  b.phase = rng.Uniform();
  Partial vib;
  vib.Start(rng.Range(4.6, 5.2), 1, 0, 0);
  Svf lp;
  const double scoopK = Exp(-1.0 / (0.03 * kRate));
  const size_t vibStart = Samples(0.3);
  // The note starts 1.8% flat, about 31 cents, and slides up to pitch with a 30 ms time constant.
  double scoop = -0.018, fe = 0;
  for (size_t i = 0; i < out.Size(); ++i) {
    double v = i > vibStart ? 0.003 * vib.Next() : 0;
    double hz = f * (1 + scoop + v);
    scoop *= scoopK;
    a.inc = hz * 0.9975 / kRate;
    b.inc = hz * 1.0025 / kRate;
    fe = filt.Next();
    // The cutoff is refreshed every fourth sample to save work, but filt advances on each sample
    // so its timing holds. At 440 Hz, full velocity and an open envelope, Brass reaches 3110 Hz
    // and Horn 1658 Hz.
    if ((i & 3) == 0) lp.Set(250 + f * (1.0 + bright * (0.4 + 0.6 * n.vel) * fe), 0.8);
    double s = lp.Low(a.Next() + b.Next());
    out.Set(i, s * amp.Next() * level * n.vel);
  }
  FadeTail(out);
}

}  // namespace

void Brass(const Note& n, Rng& rng, Stereo& out) { BrassVoice(n, rng, out, 5.5, 0.22); }
void Horn(const Note& n, Rng& rng, Stereo& out) { BrassVoice(n, rng, out, 2.2, 0.3); }

void Spiccato(const Note& n, Rng& rng, Stereo& out) {
  SawPad(n, rng, out, {3, 8, 0.5, 0.008, 0.09, 0.25, 0.05, 1800, 2.0, 0.8, 3, 0.3});
}

void BassRound(const Note& n, Rng& rng, Stereo& out) {
  const double f = MidiToHz(n.midi);
  Env env(0.012, 0.7, 0.65, 0.09, n.dur);
  out.Resize(env.Length());
  Partial h1, h2, h3;
  double ph = rng.Uniform() * 0.1;
  h1.Start(f, 1.0, 0, ph);
  h2.Start(2 * f, 0.3, 0.35, ph);
  h3.Start(3 * f, 0.1, 0.15, ph);
  for (size_t i = 0; i < out.Size(); ++i) {
    double s = h1.Next() + h2.Next() + h3.Next();
    // The saturation comes before the envelope and velocity, so soft or fading notes keep the same
    // drive and only change in level.
    out.Set(i, Tanh(1.3 * s) * 0.42 * env.Next() * n.vel);
  }
  FadeTail(out);
}

void BassSynth(const Note& n, Rng& rng, Stereo& out) {
  const double f = MidiToHz(n.midi);
  Env amp(0.004, 0.25, 0.6, 0.04, n.dur);
  out.Resize(amp.Length());
  Saw a;
  a.phase = rng.Uniform();
  a.inc = f / kRate;
  Partial sub;
  sub.Start(f, 0.5, 0, 0);
  Svf lp;
  const double feK = Exp(-1.0 / (0.09 * kRate));
  double fe = 1;
  for (size_t i = 0; i < out.Size(); ++i) {
    // At 55 Hz and full velocity the cutoff falls from about 1760 Hz towards 262 Hz with a 90 ms
    // time constant. The sub sine is added after the filter, so its level doesn't move with the
    // sweep.
    if ((i & 3) == 0) lp.Set(180 + f * 1.5 + 1500 * fe * n.vel, 1.3);
    fe *= feK;
    double s = lp.Low(a.Next()) + sub.Next();
    out.Set(i, s * 0.3 * amp.Next() * n.vel);
  }
  FadeTail(out);
}

// [SECTION] Percussion

void Kick(const Note& n, Rng& rng, Stereo& out) {
  Drum(n, rng, out, {140, 46, 0.035, 0.22, 0.9, 200, 2500, 0.004, 0.3, 0, 0.7});
}

void Snare(const Note& n, Rng& rng, Stereo& out) {
  Drum(n, rng, out, {240, 185, 0.02, 0.07, 0.35, 1200, 7000, 0.1, 0.5, 0, 0.5});
}

void Rim(const Note& n, Rng& rng, Stereo& out) {
  Drum(n, rng, out, {1750, 1650, 0.01, 0.018, 0.5, 1500, 5000, 0.006, 0.35, 0, 0.15});
}

void HatClosed(const Note& n, Rng& rng, Stereo& out) {
  // A tone level of 0 leaves only the noise; the two 1s just give the unused sweep and decay a
  // nonzero divisor.
  Drum(n, rng, out, {0, 0, 1, 1, 0, 7000, 16000, 0.028, 0.5, 0, 0.2});
}

void HatOpen(const Note& n, Rng& rng, Stereo& out) {
  Drum(n, rng, out, {0, 0, 1, 1, 0, 6500, 15000, 0.22, 0.4, 0, 1.4});
}

void Shaker(const Note& n, Rng& rng, Stereo& out) {
  Drum(n, rng, out, {0, 0, 1, 1, 0, 4500, 9500, 0.045, 0.55, 0.012, 0.3});
}

void Tom(const Note& n, Rng& rng, Stereo& out) {
  double hz = MidiToHz(n.midi);
  // The pitch starts a fifth above the note and settles on it: 165 Hz down to 110 Hz for midi 45.
  Drum(n, rng, out, {hz * 1.5, hz, 0.05, 0.28, 0.8, 300, 3000, 0.03, 0.15, 0, 1.2});
}

void FrameDrum(const Note& n, Rng& rng, Stereo& out) {
  Drum(n, rng, out, {110, 72, 0.06, 0.3, 0.8, 120, 900, 0.05, 0.25, 0.006, 1.4});
}

void Timpani(const Note& n, Rng& rng, Stereo& out) {
  static const Mode kModes[] = {{1, 1.0, 0.9}, {1.5, 0.45, 0.7}, {1.98, 0.3, 0.5}, {2.44, 0.15, 0.35}};
  // A pitchDecay of 0 makes every drum size ring equally long.
  ModalSpec s{kModes, 4, 0.0, 0.6, 400, 0.55};
  Modal(n, rng, out, s);
}

void Crash(const Note& n, Rng& rng, Stereo& out) {
  const size_t len = Samples(3.5);
  out.Resize(len);
  // Each channel has its own noise and filter state, which makes the crash wide. Its length is
  // fixed, whatever dur says.
  Biquad hpl = Biquad::HighPass(3500, 0.7), hpr = hpl;
  Biquad pk = Biquad::Peak(6500, 1.0, 6);
  Biquad pkr = pk;
  const double k = Exp(-1.0 / (0.7 * kRate));
  double e = 0.5 * n.vel;
  for (size_t i = 0; i < len; ++i) {
    out.l[i] = float(pk.Process(hpl.Process(rng.Bipolar())) * e);
    out.r[i] = float(pkr.Process(hpr.Process(rng.Bipolar())) * e);
    e *= k;
  }
  FadeTail(out, 0.05);
}

void Swell(const Note& n, Rng& rng, Stereo& out) {
  // The peak falls exactly at dur, so the note must end on the beat it leads into; the 0.4 s after
  // it is the tail.
  const size_t rise = Samples(n.dur), len = rise + Samples(0.4);
  out.Resize(len);
  Svf fl, fr;
  for (size_t i = 0; i < len; ++i) {
    double t = i < rise ? double(i) / double(rise) : 1.0;
    // The cubic rise holds most of the growth back: halfway through, the level is 1/8 and the left
    // filter stands at 3050 Hz of its final 9800.
    double e = i < rise ? t * t * t : Exp(-double(i - rise) / (0.07 * kRate));
    if ((i & 7) == 0) {
      fl.Set(800 + 9000 * t * t, 1.2);
      fr.Set(900 + 9500 * t * t, 1.2);
    }
    out.l[i] = float(fl.Band(rng.Bipolar()) * e * 0.5 * n.vel);
    out.r[i] = float(fr.Band(rng.Bipolar()) * e * 0.5 * n.vel);
  }
  FadeTail(out);
}

void Boom(const Note& n, Rng& rng, Stereo& out) {
  Drum(n, rng, out, {70, 38, 0.12, 1.0, 0.9, 30, 250, 0.4, 0.4, 0.02, 4.5});
}

}  // namespace snd
