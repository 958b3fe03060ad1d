// The synthesiser's toolbox: maths, oscillators, envelopes, filters, reverb, delay, loop mastering.
#include "dsp.h"

#include <cassert>
#include <cmath>
#include <deque>

namespace snd {

// [SECTION] Maths

static constexpr double kPiO2Hi = 1.57079632673412561417e+00;  // pi/2 split in two for reduction
// Hi keeps so few significant bits that k * kPiO2Hi is exact for moderate k; subtracting Lo
// afterwards restores the digits Hi leaves out. kLn2Hi and kLn2Lo do the same for Exp.
static constexpr double kPiO2Lo = 6.07710050650619224932e-11;
static constexpr double kLn2Hi = 6.93147180369123816490e-01;
static constexpr double kLn2Lo = 1.90821492927058770002e-10;
static constexpr double kLn2 = 0.69314718055994530942;

// sin and cos of |r| <= pi/4 by their Taylor series (the terms left out are below 1e-13).
static double SinPoly(double r) {
  double r2 = r * r;
  return r + r * r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 +
         r2 * (-1.0 / 39916800 + r2 * (1.0 / 6227020800.0))))));
}
static double CosPoly(double r) {
  double r2 = r * r;
  return 1 - 0.5 * r2 + r2 * r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320 +
         r2 * (-1.0 / 3628800 + r2 * (1.0 / 479001600.0 + r2 * (-1.0 / 87178291200.0))))));
}

double Sin(double x) {
  // k is the nearest whole number of quarter turns. For x = 3, k = 2 and r = 3 - pi = -0.1416, so
  // case 2 returns -SinPoly(-0.1416) = 0.1411.
  double k = std::floor(x * (2.0 / kPi) + 0.5);
  double r = (x - k * kPiO2Hi) - k * kPiO2Lo;
  // The mask also works for negative k: -1 & 3 is 3, so x = -pi/2 gives -CosPoly(0) = -1.
  switch (int64_t(k) & 3) {
    case 0: return SinPoly(r);
    case 1: return CosPoly(r);
    case 2: return -SinPoly(r);
    default: return -CosPoly(r);
  }
}

double Cos(double x) { return Sin(x + kPi / 2); }
double Tan(double x) { return Sin(x) / Cos(x); }

double Exp(double x) {
  // Both cut-offs keep ldexp within the normal double range: e^-700 is about 1e-304, and larger
  // arguments stick at e^700 instead of becoming infinite.
  if (x < -700) return 0;
  if (x > 700) x = 700;
  double k = std::floor(x * (1.0 / kLn2) + 0.5);
  double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln2 / 2
  // Horner's scheme from 1/13! down to 1/0!, then ldexp multiplies by 2^k. For x = 1, k = 1 and r
  // = 0.3069, so p = 1.3591 and the result is 2.7183.
  double p = 1.0 / 6227020800.0;
  for (double d : {479001600.0, 39916800.0, 3628800.0, 362880.0, 40320.0, 5040.0, 720.0, 120.0,
                   24.0, 6.0, 2.0, 1.0, 1.0})
    p = p * r + 1.0 / d;
  return std::ldexp(p, int(k));
}

double Log(double x) {
  assert(x > 0 && "Log of a value that is not positive");
  int e = 0;
  double m = std::frexp(x, &e);  // [0.5, 1)
  // Moves m into [0.707, 1.414), centred on 1, so f stays small and the series converges fast.
  // Log(1) arrives as m = 0.5, e = 1, becomes m = 1, e = 0 and returns exactly 0.
  if (m < 0.70710678118654752440) {
    m *= 2;
    e -= 1;
  }
  // Uses log m = 2 (f + f^3/3 + f^5/5 + ...), where s collects the odd terms up to f^21 as a
  // polynomial in f squared.
  double f = (m - 1) / (m + 1), f2 = f * f;  // |f| < 0.172
  double s = 0;
  for (int n = 21; n >= 1; n -= 2) s = s * f2 + 1.0 / n;
  return e * kLn2 + 2 * f * s;
}

double Pow(double base, double e) { return Exp(e * Log(base)); }

double Tanh(double x) {
  // Past 20 the result differs from 1 by less than a double can hold.
  if (x > 20) return 1;
  if (x < -20) return -1;
  double t = Exp(2 * x);
  return (t - 1) / (t + 1);
}

void PanGains(double pan, double* gl, double* gr) {
  // Maps pan to an angle from 0 to pi/2, so the squared gains add up to 2 at each position. Centre
  // is pi/4, giving 0.7071 * 1.4142 = 1 on both sides; hard left gives 1.414 and 0.
  double a = (Clamp(pan, -1, 1) + 1) * (kPi / 4);
  *gl = Cos(a) * 1.4142135623730951;
  *gr = Sin(a) * 1.4142135623730951;
}

// [SECTION] Oscillators

static double PolyBlep(double t, double dt) {
  // Changes just the samples within one step dt of the wrap, bending the jump into two parabolas.
  // At t = 0 it returns -1, so Saw gives -1 + 1 = 0, the middle of the jump. With dt = 0 neither
  // branch is taken and nothing is divided.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double Saw::Next() {
  double v = 2 * phase - 1 - PolyBlep(phase, inc);
  phase += inc;
  // One subtraction is enough as long as inc stays below 1.
  if (phase >= 1) phase -= 1;
  return v;
}

void Partial::Start(double hz, double amp, double decaySec, double phase) {
  double w = kTwoPi * hz / kRate;
  // Per-sample shrink factor: the amplitude falls to 1/e after decaySec. A decaySec of zero or
  // less means the partial rings without decay.
  double k = decaySec > 0 ? Exp(-1.0 / (decaySec * kRate)) : 1.0;
  cr = k * Cos(w);
  ci = k * Sin(w);
  // Next() rotates before it returns im, so the first sample heard is already one step past the
  // starting phase.
  re = amp * Cos(phase);
  im = amp * Sin(phase);
}

// [SECTION] Envelopes

Env::Env(double attack, double decay, double sustain, double release, double gate)
    : sustain_(sustain),
      attackInc_(attack > 0 ? 1.0 / (attack * kRate) : 2.0),
      decayK_(decay > 0 ? Exp(-1.0 / (decay * kRate)) : 0.0),
      releaseK_(Exp(-1.0 / (release * kRate))),
      gate_(Samples(gate)),
      length_(Samples(gate) + Samples(6.9 * release)) {}

double Env::Next() {
  if (n_++ < gate_) {
    // attackInc_ doubles as the stage flag: positive while attacking, 0 once level_ has reached 1.
    // A zero attack is stored as 2.0, so the first sample is already at full level.
    if (attackInc_ > 0) {
      level_ += attackInc_;
      if (level_ >= 1) {
        level_ = 1;
        attackInc_ = 0;
      }
    } else {
      level_ = sustain_ + (level_ - sustain_) * decayK_;
    }
  } else {
    // Release starts from whatever level was reached, even halfway through the attack. After 6.9
    // time constants e^-6.9 = 0.001 remains, which is where length_ comes from.
    level_ *= releaseK_;
  }
  return level_;
}

void FadeTail(std::vector<float>& s, double seconds) {
  // A note shorter than the fade is faded over its whole length, and an empty one is left alone.
  // The final sample is multiplied by 0, the one before by 1/n.
  size_t n = std::min(s.size(), Samples(seconds));
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= float(double(i) / double(n));
}

void FadeTail(Stereo& s, double seconds) {
  FadeTail(s.l, seconds);
  FadeTail(s.r, seconds);
}

// [SECTION] Filters

static double Nyquist(double hz) { return Clamp(hz, 5.0, kRate * 0.48); }

void OnePole::SetLowPass(double hz) { a = 1 - Exp(-kTwoPi * Nyquist(hz) / kRate); }

// Divides a0 out once so that Process() needs no division. z1 and z2 keep their zero defaults, so
// a new filter starts with no history.
static Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
  Biquad q;
  q.b0 = b0 / a0;
  q.b1 = b1 / a0;
  q.b2 = b2 / a0;
  q.a1 = a1 / a0;
  q.a2 = a2 / a0;
  return q;
}

Biquad Biquad::LowPass(double hz, double q) {
  // The clamp in Nyquist() keeps w strictly between 0 and pi, so Sin(w) and al are positive and
  // the filter is stable for q > 0.
  double w = kTwoPi * Nyquist(hz) / kRate, c = Cos(w), al = Sin(w) / (2 * q);
  return Normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
}

Biquad Biquad::HighPass(double hz, double q) {
  double w = kTwoPi * Nyquist(hz) / kRate, c = Cos(w), al = Sin(w) / (2 * q);
  return Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
}

Biquad Biquad::BandPass(double hz, double q) {
  double w = kTwoPi * Nyquist(hz) / kRate, c = Cos(w), al = Sin(w) / (2 * q);
  return Normalised(al, 0, -al, 1 + al, -2 * c, 1 - al);
}

Biquad Biquad::Peak(double hz, double q, double db) {
  double w = kTwoPi * Nyquist(hz) / kRate, c = Cos(w), al = Sin(w) / (2 * q);
  // a is the gain of half the decibels because it acts twice, in numerator and denominator. For db
  // = 6, a = 1.41 and the centre gain is a * a = 2.0; for db = 0 the filter passes its input
  // unchanged.
  double a = DbToGain(db / 2);
  return Normalised(1 + al * a, -2 * c, 1 - al * a, 1 + al / a, -2 * c, 1 - al / a);
}

Biquad Biquad::LowShelf(double hz, double db) {
  double w = kTwoPi * Nyquist(hz) / kRate, c = Cos(w), a = DbToGain(db / 2);
  // al fixes the shelf slope at 1. At 0 Hz the coefficients reduce to a gain of a * a, the full
  // db, and at the top to 1; HighShelf flips the signs of the c terms to swap the two ends.
  double al = Sin(w) / 2 * std::sqrt(2.0), sa = 2 * std::sqrt(a) * al;
  return Normalised(a * ((a + 1) - (a - 1) * c + sa), 2 * a * ((a - 1) - (a + 1) * c),
                    a * ((a + 1) - (a - 1) * c - sa), (a + 1) + (a - 1) * c + sa,
                    -2 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - sa);
}

Biquad Biquad::HighShelf(double hz, double db) {
  double w = kTwoPi * Nyquist(hz) / kRate, c = Cos(w), a = DbToGain(db / 2);
  double al = Sin(w) / 2 * std::sqrt(2.0), sa = 2 * std::sqrt(a) * al;
  return Normalised(a * ((a + 1) + (a - 1) * c + sa), -2 * a * ((a - 1) + (a + 1) * c),
                    a * ((a + 1) + (a - 1) * c - sa), (a + 1) - (a - 1) * c + sa,
                    2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - sa);
}

void Svf::Set(double hz, double q) {
  // Tan goes to infinity at half the sample rate; the clamp stops at 0.48 of the rate. Set()
  // leaves ic1 and ic2 alone, so it can be called in the middle of a note.
  double g = Tan(kPi * Nyquist(hz) / kRate);
  k = 1.0 / q;
  a1 = 1.0 / (1 + g * (g + k));
  a2 = g * a1;
  a3 = g * a2;
}

// [SECTION] Effects

namespace {

struct Allpass {  // Schroeder all-pass diffuser
  std::vector<double> buf;
  size_t i = 0;
  double g;
  Allpass(size_t n, double gain) : buf(n, 0.0), g(gain) {}
  double Process(double x) {
    // The old value is read before its slot is overwritten, which makes the delay exactly
    // buf.size() samples. With g = 0.65 an impulse gives -0.65 at once and 0.5775 one buffer
    // length later.
    double d = buf[i];
    double y = -g * x + d;
    buf[i] = x + g * y;
    if (++i == buf.size()) i = 0;
    return y;
  }
};

}  // namespace

// An eight-line feedback delay network with a Householder matrix, input diffusion and damping in
// every line; left and right read orthogonal sign patterns of the lines, so they decorrelate.
void Reverb(const Stereo& in, Stereo& out, const ReverbSettings& rs) {
  static const double kLineMs[8] = {29.7, 37.1, 41.1, 43.7, 53.9, 59.3, 67.1, 73.3};
  static const int kSignL[8] = {1, -1, 1, -1, 1, -1, 1, -1};
  static const int kSignR[8] = {1, 1, -1, -1, 1, 1, -1, -1};
  std::vector<double> line[8];
  size_t pos[8] = {};
  double gain[8];
  OnePole damp[8];
  for (int k = 0; k < 8; ++k) {
    size_t len = Samples(kLineMs[k] * rs.size / 1000.0);
    line[k].assign(len, 0.0);
    // Gives each line the loss that adds up to 60 dB over t60, so long and short lines fade at the
    // same rate. The first line at size 1 and t60 2.5 has 1310 frames and a gain of 0.921 per
    // pass.
    gain[k] = Pow(10.0, -3.0 * double(len) / (rs.t60 * kRate));
    damp[k].SetLowPass(rs.dampHz);
  }
  Allpass difL[4] = {{142, 0.65}, {107, 0.65}, {379, 0.6}, {277, 0.6}};
  Allpass difR[4] = {{151, 0.65}, {113, 0.65}, {367, 0.6}, {289, 0.6}};
  size_t pre = Samples(rs.predelay);
  for (size_t n = 0; n < in.Size(); ++n) {
    // `in` is read pre frames late, so `out` must be a separate buffer or the wet signal would
    // feed back. Rendering stops at in.Size(); the caller must pad `in` with silence to keep the
    // tail.
    double xl = n >= pre ? in.l[n - pre] : 0.0, xr = n >= pre ? in.r[n - pre] : 0.0;
    for (auto& a : difL) xl = a.Process(xl);
    for (auto& a : difR) xr = a.Process(xr);
    double f[8], sum = 0;
    for (int k = 0; k < 8; ++k) {
      // All eight lines are read before one is written, because the mixing below needs their sum.
      f[k] = damp[k].Low(line[k][pos[k]]) * gain[k];
      sum += f[k];
    }
    double ol = 0, orr = 0;
    for (int k = 0; k < 8; ++k) {
      ol += kSignL[k] * f[k];
      orr += kSignR[k] * f[k];
      // Subtracting a quarter of the sum keeps the energy: a lone 1 becomes 0.75 and seven times
      // -0.25, whose squares add up to 1. Decay thus comes from gain and damp alone. Even lines
      // take the left input, odd ones the right.
      line[k][pos[k]] = f[k] - 0.25 * sum + ((k & 1) ? xr : xl) * 0.5;
      if (++pos[k] == line[k].size()) pos[k] = 0;
    }
    // the diffused input itself stands in for early reflections until the lines answer
    out.l[n] += float(ol * 0.3 + xl * 0.18);
    out.r[n] += float(orr * 0.3 + xr * 0.18);
  }
}

void PingPongDelay(const Stereo& in, Stereo& out, double delaySec, double feedback, double dampHz) {
  size_t d = std::max<size_t>(1, Samples(delaySec));
  std::vector<double> bl(d, 0.0), br(d, 0.0);
  OnePole lpl, lpr;
  lpl.SetLowPass(dampHz);
  lpr.SetLowPass(dampHz);
  size_t i = 0;
  for (size_t n = 0; n < in.Size(); ++n) {
    double a = bl[i], b = br[i];
    out.l[n] += float(a);
    out.r[n] += float(b);
    // The mono mix enters the left line only and each line feeds the other. An impulse sounds left
    // after d frames, right after 2d and left again after 3d, scaled by feedback at each crossing.
    bl[i] = 0.5 * (in.l[n] + in.r[n]) + feedback * lpr.Low(b);
    br[i] = feedback * lpl.Low(a);
    if (++i == d) i = 0;
  }
}

void HighPass(Stereo& s, double hz) {
  Biquad fl = Biquad::HighPass(hz, 0.7071), fr = fl;
  for (size_t n = 0; n < s.Size(); ++n) {
    s.l[n] = float(fl.Process(s.l[n]));
    s.r[n] = float(fr.Process(s.r[n]));
  }
}

// [SECTION] Loops and levels

void FoldTail(Stereo& s, size_t loopFrames) {
  assert(loopFrames > 0 && loopFrames <= s.Size());
  // The modulo lets a tail longer than the loop wrap several times: with 4 loop frames out of 10,
  // frames 4 and 8 both land on frame 0.
  for (size_t n = loopFrames; n < s.Size(); ++n) {
    s.l[n % loopFrames] += s.l[n];
    s.r[n % loopFrames] += s.r[n];
  }
  s.l.resize(loopFrames);
  s.r.resize(loopFrames);
}

double Rms(const Stereo& s) {
  double sum = 0;
  for (size_t n = 0; n < s.Size(); ++n) sum += double(s.l[n]) * s.l[n] + double(s.r[n]) * s.r[n];
  return s.Size() ? std::sqrt(sum / (2.0 * s.Size())) : 0.0;
}

double Peak(const std::vector<float>& s) {
  double p = 0;
  for (float v : s) p = std::max(p, double(std::fabs(v)));
  return p;
}

double Peak(const Stereo& s) { return std::max(Peak(s.l), Peak(s.r)); }

void Scale(Stereo& s, double gain) {
  for (size_t n = 0; n < s.Size(); ++n) {
    s.l[n] = float(s.l[n] * gain);
    s.r[n] = float(s.r[n] * gain);
  }
}

// The gain never exceeds what any sample within the look-ahead needs: a sliding minimum of the
// needed gain, smoothed by a box of the same width (still below every need it covers), then a slow
// release. All windows wrap around the loop and the release runs twice round to settle.
static void LimitLoop(Stereo& s, double ceiling) {
  // The loop must hold at least w (176) frames, because n - w below is unsigned.
  const size_t n = s.Size(), w = Samples(0.004);
  std::vector<double> need(n), hold(n), gain(n);
  for (size_t i = 0; i < n; ++i) {
    double p = std::max(std::fabs(s.l[i]), std::fabs(s.r[i]));
    need[i] = p > ceiling ? ceiling / p : 1.0;
  }
  std::deque<size_t> q;  // indices (unwrapped) with increasing need
  // Runs w frames past the end so that windows starting near the end see the head. Needs of 0.9,
  // 0.5, 0.7 leave 0.5 at the front with 0.7 behind it, so the front is the window's minimum.
  for (size_t j = 0; j < n + w; ++j) {
    while (!q.empty() && need[q.back() % n] >= need[j % n]) q.pop_back();
    q.push_back(j);
    if (j + 1 >= w) {  // window [j-w+1, j] is full: its minimum holds for the window's start
      while (q.front() + w <= j) q.pop_front();
      hold[(j + 1 - w) % n] = need[q.front() % n];
    }
  }
  double sum = 0;
  for (size_t k = 0; k < w; ++k) sum += hold[(n - w + 1 + k) % n];  // window ending at index 0
  std::vector<double> box(n);
  for (size_t i = 0; i < n; ++i) {
    // box[i] averages hold[i-w+1 .. i], and each of those windows contains frame i, so the mean
    // cannot exceed need[i] apart from rounding.
    if (i > 0) sum += hold[i] - hold[(i + n - w) % n];
    box[i] = sum / double(w);
  }
  const double rel = 1 - Exp(-1.0 / (0.12 * kRate));
  double g = 1;
  for (size_t k = 0; k < 2 * n; ++k) {
    double v = std::min(box[k % n], 1.0);
    // Drops at once, since box already slopes down ahead of a peak, and recovers with a 120 ms
    // time constant. Only the second lap is stored, so frame 0 continues from the loop's end.
    g = v < g ? v : g + (v - g) * rel;
    if (k >= n) gain[k - n] = std::min(g, need[k - n]);
  }
  for (size_t i = 0; i < n; ++i) {
    s.l[i] = float(s.l[i] * gain[i]);
    s.r[i] = float(s.r[i] * gain[i]);
  }
}

void MasterLoop(Stereo& s, double rmsDb, double ceilingDb) {
  double target = DbToGain(rmsDb), ceiling = DbToGain(ceilingDb);
  // Limiting lowers the loudness, so scaling and limiting are repeated to approach the target. The
  // limiter comes last in each pass, which lets the ceiling win over rmsDb.
  for (int pass = 0; pass < 3; ++pass) {
    double rms = Rms(s);
    // A silent or empty track is left as it is; target / rms would divide by zero.
    if (rms <= 0) return;
    Scale(s, target / rms);
    if (Peak(s) > ceiling) LimitLoop(s, ceiling);
  }
  if (Peak(s) > ceiling) Scale(s, ceiling / Peak(s));  // float rounding only
}

}  // namespace snd
