// The ambience of the menu's backdrop: the lake shore at dusk. Everything in it is an event (a
// wave, a gust, a chirp, a bird's phrase) placed on a Loop, so the tails of the last events fold
// onto the start and the loop has no seam; periodic things (cricket rhythms, gusting) have a whole
// number of cycles in the loop.
#include <vector>

#include "assets.h"
#include "score.h"

namespace snd {

// [SECTION] Helpers

namespace {

constexpr double kLoopSec = 40.0;
constexpr double kAmbienceRmsDb = -25.0;  // under the music, which plays at 0.8 of -18 dBFS

// A wave running up the shore and drawing back: low-passed noise that swells and ebbs, the
// cutoff opening with it, a little foam hiss at the top.
Stereo Wash(Rng& rng, double rise, double fall, double bright) {
  const size_t n = Samples(rise + fall * 6.9);
  Stereo out(n);
  Pink pink;
  Svf lp;
  Biquad foam = Biquad::HighPass(2200, 0.7), foamTop = Biquad::LowPass(7000, 0.7);
  const size_t up = Samples(rise);
  const double k = Exp(-1.0 / (fall * kRate));
  double e = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i < up) {
      double t = double(i) / double(up);
      e = t * t * (3 - 2 * t);
    } else {
      e *= k;
    }
    if ((i & 15) == 0) lp.Set(180 + bright * 900 * e, 0.7);
    double w = rng.Bipolar();
    double s = lp.Low(pink.Next(w)) * e * 1.6 + foamTop.Process(foam.Process(w)) * e * e * 0.06;
    out.Set(i, s);
  }
  FadeTail(out);
  return out;
}

// A bubble rising to the surface: a sine sliding up as it fades.
Stereo Bubble(double hz, double dur, double amp) {
  Stereo out(Samples(dur * 2.5));
  double ph = 0;
  const double k = Exp(-1.0 / (dur / 3 * kRate));
  double e = amp;
  for (size_t i = 0; i < out.Size(); ++i) {
    double t = double(i) / kRate;
    ph += hz * (1 + 0.9 * t / dur) / kRate;
    double a = i < 80 ? double(i) / 80 : 1;
    out.Set(i, Sin(kTwoPi * ph) * e * a);
    e *= k;
  }
  FadeTail(out);
  return out;
}

// A breath of wind: band-passed pink noise, different in each ear, under a sine window (windows
// of successive gusts half overlap, so their power adds up to a steady breeze).
Stereo Gust(Rng& rng, double dur, double lowHz, double highHz) {
  const size_t n = Samples(dur);
  Stereo out(n);
  Pink pl, pr;
  Svf fl, fr;
  const double phase = rng.Uniform() * kTwoPi, swirl = rng.Range(1.2, 2.2);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / double(n);
    double w = Sin(kPi * t);
    double g = 0.75 + 0.25 * Sin(kTwoPi * swirl * t + phase);
    if ((i & 31) == 0) {
      double c = lowHz + (highHz - lowHz) * g * w;
      fl.Set(c, 0.9);
      fr.Set(c * 1.07, 0.9);
    }
    out.l[i] = float(fl.Band(pl.Next(rng.Bipolar())) * w * g * 2.2);
    out.r[i] = float(fr.Band(pr.Next(rng.Bipolar())) * w * g * 2.2);
  }
  return out;
}

// One cricket chirp: a few short pulses of a high carrier.
Stereo Chirp(double hz, int pulses, double spacing, double pulseLen, double amp) {
  Stereo out(Samples(spacing * pulses + pulseLen));
  const size_t len = Samples(pulseLen);
  Partial car;
  car.Start(hz, 1, 0, 0);
  for (size_t i = 0; i < out.Size(); ++i) {
    double c = car.Next();
    double t = double(i) / kRate;
    int p = int(t / spacing);
    size_t into = i - Samples(p * spacing);
    if (p < pulses && into < len) {
      double w = Sin(kPi * double(into) / double(len));
      out.Set(i, c * w * w * amp * (1 - 0.15 * p));
    }
  }
  return out;
}

// A distant songbird: a handful of whistled notes, each gliding, some trilled.
Stereo BirdPhrase(Rng& rng, double amp) {
  int notes = 3 + rng.Below(4);
  std::vector<double> st, dur, f0, f1, trill;
  double t = 0;
  for (int k = 0; k < notes; ++k) {
    st.push_back(t);
    dur.push_back(rng.Range(0.07, 0.2));
    f0.push_back(rng.Range(2200, 3800));
    f1.push_back(f0.back() * rng.Range(0.72, 1.3));
    trill.push_back(rng.Chance(0.35) ? rng.Range(25, 40) : 0);
    t += dur.back() + rng.Range(0.03, 0.11);
  }
  Stereo out(Samples(t + 0.05));
  OnePole lp;
  lp.SetLowPass(4500);
  double ph = 0;
  for (int k = 0; k < notes; ++k) {
    size_t a = Samples(st[size_t(k)]), n = Samples(dur[size_t(k)]);
    for (size_t i = 0; i < n && a + i < out.Size(); ++i) {
      double u = double(i) / double(n);
      double hz = f0[size_t(k)] + (f1[size_t(k)] - f0[size_t(k)]) * u;
      if (trill[size_t(k)] > 0) hz *= 1 + 0.07 * Sin(kTwoPi * trill[size_t(k)] * u * dur[size_t(k)]);
      ph += hz / kRate;
      if (ph >= 1) ph -= 1;
      double w = Sin(kPi * u);
      out.Set(a + i, (Sin(kTwoPi * ph) + 0.12 * Sin(2 * kTwoPi * ph)) * w * amp);
    }
  }
  for (size_t i = 0; i < out.Size(); ++i) out.Set(i, lp.Low(out.l[i]));
  FadeTail(out);
  return out;
}

// A tawny owl's hoot: a soft, slightly falling tone with breath in it.
Stereo Hoot(Rng& rng, double dur, double hz, double amp) {
  Stereo out(Samples(dur + 0.3));
  Biquad breath = Biquad::BandPass(hz * 2, 1.5);
  double ph = 0;
  for (size_t i = 0; i < out.Size(); ++i) {
    double t = double(i) / kRate;
    double e = t < 0.08 ? t / 0.08 : (t < dur ? 1.0 : Exp(-(t - dur) / 0.06));
    double f = hz * (1.03 - 0.06 * Clamp(t / dur, 0, 1));
    ph += f / kRate;
    if (ph >= 1) ph -= 1;
    double s = Sin(kTwoPi * ph) + 0.25 * Sin(2 * kTwoPi * ph) + breath.Process(rng.Bipolar()) * 0.5;
    out.Set(i, s * e * amp);
  }
  FadeTail(out);
  return out;
}

}  // namespace

// [SECTION] Nature loop

Sound NatureLoop() {
  Rng rng(9009);
  Loop loop(kLoopSec, 9.0);

  // wind: gusts of 10 s every 5 s all round the loop, so the breeze never drops out
  for (int k = 0; k < 8; ++k)
    loop.Add(Gust(rng, 10.0, 220, 650), 5.0 * k, {-12, rng.Bipolar() * 0.2, 0.15, 0});

  // water: waves every two or three seconds, each with a few bubbles as it draws back
  for (double t = 0.3; t < kLoopSec - 1.0; t += rng.Range(1.9, 3.0)) {
    double rise = rng.Range(0.35, 0.65), fall = rng.Range(0.3, 0.5);
    double pan = rng.Range(-0.6, 0.6);
    loop.Add(Wash(rng, rise, fall, rng.Range(0.6, 1.0)), t, {-3 + rng.Range(-2.5, 0), pan, 0.25, 0});
    int bubbles = 2 + rng.Below(5);
    for (int b = 0; b < bubbles; ++b)
      loop.Add(Bubble(rng.Range(450, 1400), rng.Range(0.015, 0.05), rng.Range(0.05, 0.12)),
               t + rise + rng.Range(0.05, 0.7), {0, pan + rng.Range(-0.2, 0.2), 0.3, 0});
  }

  // crickets: two, each with its own steady rhythm (a whole number of chirps in the loop) and
  // their singing swelling and fading in slow bouts
  struct Cricket {
    double hz;
    int chirps, pulses;
    double pan, bouts, phase;
  };
  const Cricket crickets[] = {{4400, 72, 3, -0.55, 3, 0.3}, {4950, 52, 4, 0.6, 2, 2.1}};
  for (const Cricket& c : crickets) {
    const double period = kLoopSec / c.chirps;
    for (int k = 0; k < c.chirps; ++k) {
      double t = k * period;
      double bout = 0.5 + 0.5 * Sin(kTwoPi * c.bouts * t / kLoopSec + c.phase);
      if (bout < 0.12) continue;
      loop.Add(Chirp(c.hz * (1 + 0.004 * rng.Bipolar()), c.pulses, 0.032, 0.014, 0.05 * bout), t + 0.01,
               {-4, c.pan, 0.3, 0});
    }
  }

  // distant birds settling for the night, and an owl across the water
  for (double t : {4.5, 13.0, 21.5, 33.0})
    loop.Add(BirdPhrase(rng, 0.05), t + rng.Range(0, 1.5), {-2, rng.Range(-0.8, 0.8), 0.9, 0});
  const double owl = 26.0;
  loop.Add(Hoot(rng, 0.5, 380, 0.09), owl, {2, -0.7, 0.9, 0});
  loop.Add(Hoot(rng, 0.22, 372, 0.07), owl + 1.6, {2, -0.7, 0.9, 0});
  loop.Add(Hoot(rng, 0.22, 372, 0.07), owl + 2.0, {2, -0.7, 0.9, 0});
  loop.Add(Hoot(rng, 0.6, 366, 0.08), owl + 2.45, {2, -0.7, 0.9, 0});

  LoopMix mix;
  mix.reverb.t60 = 1.8;
  mix.reverb.size = 1.3;
  mix.reverb.predelay = 0.04;
  mix.reverb.dampHz = 4000;
  mix.highPassHz = 35;
  mix.rmsDb = kAmbienceRmsDb;
  return ToSound(loop.Finish(mix));
}

}  // namespace snd
