// The six effects: gem bursts, the refused swap, the last-seconds alarm and the trophy reward.
#include <algorithm>
#include <utility>

#include "assets.h"
#include "instruments.h"

namespace snd {

// [SECTION] Helpers

namespace {

constexpr double kEffectPeakDb = -3.0;  // well under the -1 dBFS the art direction allows

// A short stereo sketch of an effect; Finish() mixes it to mono.
struct Canvas {
  Stereo s;
  explicit Canvas(double seconds) : s(Samples(seconds)) {}

  void Add(const Stereo& ev, double at, double gain) {
    size_t start = Samples(at);
    for (size_t i = 0; i < ev.Size() && start + i < s.Size(); ++i) {
      s.l[start + i] += float(ev.l[i] * gain);
      s.r[start + i] += float(ev.r[i] * gain);
    }
  }
  void Play(Instrument inst, Rng& rng, double at, double midi, double dur, double vel, double gain) {
    Stereo ev;
    inst({midi, dur, vel}, rng, ev);
    Add(ev, at, gain);
  }

  // Room reverb, a gentle fade over the last fadeSec, mono, peak normalised.
  Sound Finish(double wet, double t60, double fadeSec) {
    if (wet > 0) {
      Stereo w(s.Size());
      ReverbSettings rs;
      rs.t60 = t60;
      rs.size = 0.6;
      rs.predelay = 0.008;
      rs.dampHz = 7000;
      Reverb(s, w, rs);
      for (size_t i = 0; i < s.Size(); ++i) {
        s.l[i] += float(w.l[i] * wet);
        s.r[i] += float(w.r[i] * wet);
      }
    }
    HighPass(s, 45);
    for (size_t i = 0; i < Samples(0.001) && i < s.Size(); ++i) {  // no step at the very start
      float a = float(double(i) / double(Samples(0.001)));
      s.l[i] *= a;
      s.r[i] *= a;
    }
    Sound out;
    out.l.resize(s.Size());
    for (size_t i = 0; i < s.Size(); ++i) out.l[i] = 0.5f * (s.l[i] + s.r[i]);
    size_t fade = Samples(fadeSec);
    for (size_t i = 0; i < fade && i < out.l.size(); ++i) {
      double t = double(i) / double(fade);  // raised cosine down to zero at the last sample
      out.l[out.l.size() - fade + i] *= float(0.5 * (1 + Cos(kPi * t)));
    }
    out.l.back() = 0;
    double peak = Peak(out.l);
    double g = peak > 0 ? DbToGain(kEffectPeakDb) / peak : 1;
    for (float& v : out.l) v = float(v * g);
    return out;
  }
};

// A single sine ping with an exponential decay: one flying shard of glass.
Stereo Ping(double hz, double tau, double amp, double pan) {
  Stereo out(Samples(tau * 6.9));
  Partial p;
  p.Start(hz, amp, tau, 0);
  double gl, gr;
  PanGains(pan, &gl, &gr);
  for (size_t i = 0; i < out.Size(); ++i) {
    double v = p.Next() * (i < 40 ? double(i) / 40 : 1);  // a 1 ms onset, no click
    out.l[i] = float(v * gl);
    out.r[i] = float(v * gr);
  }
  FadeTail(out);
  return out;
}

// Band-limited noise with its own envelope (attack, decay time constant).
Stereo NoiseBurst(Rng& rng, double lowHz, double highHz, double attack, double tau, double amp) {
  Stereo out(Samples(attack + tau * 6.9));
  Biquad hl = Biquad::HighPass(lowHz, 0.7), ll = Biquad::LowPass(highHz, 0.7);
  Biquad hr = hl, lr = ll;
  size_t att = std::max<size_t>(1, Samples(attack));
  double k = Exp(-1.0 / (tau * kRate)), e = amp;
  for (size_t i = 0; i < out.Size(); ++i) {
    double a = i < att ? double(i) / double(att) : 1;
    if (i >= att) e *= k;
    out.l[i] = float(ll.Process(hl.Process(rng.Bipolar())) * e * a);
    out.r[i] = float(lr.Process(hr.Process(rng.Bipolar())) * e * a);
  }
  FadeTail(out);
  return out;
}

// A falling sine: the soft "pop" under a burst, or the body of a wooden knock.
Stereo Thump(double hz0, double hz1, double sweepTau, double tau, double amp) {
  Stereo out(Samples(tau * 6.9));
  double hz = hz0, ph = 0, e = amp;
  double sk = Exp(-1.0 / (sweepTau * kRate)), k = Exp(-1.0 / (tau * kRate));
  for (size_t i = 0; i < out.Size(); ++i) {
    hz = hz1 + (hz - hz1) * sk;
    ph += hz / kRate;
    double a = i < 60 ? double(i) / 60 : 1;
    out.Set(i, Sin(kTwoPi * ph) * e * a);
    e *= k;
  }
  FadeTail(out);
  return out;
}

struct BurstSpec {
  uint64_t seed;
  double length;
  double glassHz;            // the ring of the gem itself
  double thumpHz, thumpAmp;  // the pop under it
  int shards;
  double shardSpread;        // seconds over which shards keep falling
  double shardLowHz, shardHighHz;
  double crunch;             // grains of crackle at the break
  double sparkle;            // level of the hiss of dust
  double rise;               // > 0: the shards climb in pitch as they fall
};

// A gem shattering: a crack, a pop, the gem's glassy ring, shards tinkling away, a hiss of dust.
Sound Burst(const BurstSpec& b) {
  Rng rng(b.seed);
  Canvas c(b.length);
  c.Add(NoiseBurst(rng, 2500, 14000, 0.0005, 0.004, 0.9), 0.0, 1.0);
  c.Add(Thump(b.thumpHz * 2.2, b.thumpHz, 0.02, 0.055, b.thumpAmp), 0.0, 1.0);
  static const double kGlass[][3] = {{1, 0.5, 0.19}, {2.32, 0.35, 0.12}, {4.25, 0.22, 0.07},
                                     {6.63, 0.14, 0.04}, {1.503, 0.2, 0.15}};
  for (const auto& m : kGlass)
    c.Add(Ping(b.glassHz * m[0] * (1 + rng.Bipolar() * 0.004), m[2], m[1], rng.Bipolar() * 0.3), 0.002, 1.0);
  for (int k = 0; k < int(b.crunch * 10); ++k)
    c.Add(NoiseBurst(rng, 1200, 9000, 0.0004, rng.Range(0.002, 0.008), rng.Range(0.2, 0.5)),
          rng.Range(0.0, 0.06), 1.0);
  // shards: dense at first, thinning out; each a high ping, quieter as time goes on
  for (int k = 0; k < b.shards; ++k) {
    double u = double(k) / b.shards;
    double at = 0.01 + b.shardSpread * u * u * (0.7 + 0.3 * rng.Uniform());
    double hz = b.shardLowHz * Pow(b.shardHighHz / b.shardLowHz, b.rise > 0 ? Clamp(u * b.rise + 0.2 * rng.Uniform(), 0, 1) : rng.Uniform());
    double amp = 0.32 * (1 - 0.75 * u) * rng.Range(0.5, 1.0);
    c.Add(Ping(hz, rng.Range(0.012, 0.045), amp, rng.Bipolar() * 0.8), at, 1.0);
    if (rng.Chance(0.5)) c.Add(NoiseBurst(rng, 5000, 15000, 0.0003, 0.003, amp * 0.6), at, 1.0);
  }
  c.Add(NoiseBurst(rng, 6000, 13000, 0.003, 0.11, b.sparkle), 0.004, 1.0);
  return c.Finish(0.22, 0.7, 0.12);
}

}  // namespace

// [SECTION] Effects

Sound Explode0() {  // bright crystal
  return Burst({101, 0.72, 1318.5, 150, 0.55, 18, 0.42, 3000, 8500, 0.6, 0.12, 0});
}

Sound Explode1() {  // a heavier gem, more crunch in the break
  return Burst({202, 0.66, 987.8, 120, 0.75, 14, 0.34, 2400, 7000, 1.4, 0.16, 0});
}

Sound Explode2() {  // airy: a flurry of shards that climbs as it scatters
  return Burst({303, 0.85, 1568.0, 175, 0.4, 28, 0.55, 2800, 9500, 0.4, 0.1, 1.0});
}

Sound CannotMove() {
  Rng rng(404);
  Canvas c(0.5);
  // two soft wooden knocks, D4 then B3, each bending down a little: a polite "uh-uh"
  for (const auto& n : {std::pair{0.0, 62}, std::pair{0.12, 59}}) {
    double hz = MidiToHz(n.second), at = n.first;
    c.Add(Thump(hz * 1.08, hz, 0.02, 0.075, 0.8), at, 1.0);
    c.Add(Ping(hz * 2.46, 0.03, 0.16, 0), at, 1.0);
    c.Add(Ping(hz * 3.9, 0.012, 0.06, 0), at, 1.0);
    c.Add(NoiseBurst(rng, 300, 1800, 0.001, 0.008, 0.25), at, 1.0);
  }
  Sound s = c.Finish(0.1, 0.4, 0.1);
  // soften: a low-pass keeps it from sounding like a button click
  Biquad lp = Biquad::LowPass(2000, 0.7);
  for (float& v : s.l) v = float(lp.Process(v));
  double g = DbToGain(kEffectPeakDb) / Peak(s.l);
  for (float& v : s.l) v = float(v * g);
  return s;
}

Sound Alarm() {
  Rng rng(505);
  Canvas c(0.48);
  // tick - tock, each with a short round chime (E5 over B5, then B4): urgent, never shrill
  struct Hit {
    double at, tickHz, chimeHz, level;
  };
  for (const Hit& h : {Hit{0.0, 1900, 659.3, 1.0}, Hit{0.22, 1500, 493.9, 0.8}}) {
    c.Add(Thump(h.tickHz * 1.1, h.tickHz, 0.004, 0.007, 0.5 * h.level), h.at, 1.0);
    c.Add(NoiseBurst(rng, 2000, 8000, 0.0005, 0.003, 0.3 * h.level), h.at, 1.0);
    c.Add(Ping(h.chimeHz, 0.085, 0.55 * h.level, 0), h.at + 0.008, 1.0);
    c.Add(Ping(h.chimeHz * 2, 0.045, 0.15 * h.level, 0), h.at + 0.008, 1.0);
    c.Add(Ping(h.chimeHz * 1.5, 0.07, 0.3 * h.level, 0), h.at + 0.008, 1.0);
  }
  return c.Finish(0.08, 0.35, 0.08);
}

Sound Powerup() {
  Rng rng(606);
  Canvas c(1.35);
  // C major climbing two octaves on celesta and glass, then the chord rings with a shimmer
  static const int kUp[] = {72, 76, 79, 84, 88, 91};
  for (int k = 0; k < 6; ++k) {
    double at = 0.065 * k;
    c.Play(Celesta, rng, at, kUp[k], 0.3, 0.7 + 0.05 * k, 1.0);
    c.Play(GlassBell, rng, at, kUp[k], 0.2, 0.4, 0.5);
  }
  for (int m : {84, 88, 91, 96}) {
    c.Play(Celesta, rng, 0.42, m, 0.6, 0.8, 0.8);
    c.Play(Vibes, rng, 0.42, m - 12, 0.6, 0.6, 0.6);
  }
  c.Add(NoiseBurst(rng, 5000, 12000, 0.35, 0.25, 0.05), 0.1, 1.0);
  for (int k = 0; k < 14; ++k)
    c.Add(Ping(rng.Range(4000, 9000), rng.Range(0.02, 0.06), 0.1 * rng.Range(0.4, 1.0), rng.Bipolar()),
          0.42 + rng.Range(0.0, 0.6), 1.0);
  return c.Finish(0.3, 1.1, 0.35);
}

}  // namespace snd
