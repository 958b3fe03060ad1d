// The synthesiser's toolbox: our own maths and random numbers (so the same source gives the same
// bytes on every x86-64 CPU, whatever libm picks), oscillators, envelopes, filters, reverb, delay,
// and the buffers that sounds are rendered into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace snd {

constexpr int kRate = 44100;  // samples per second of every output
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// [SECTION] Maths
// Polynomial versions of the libm functions the synthesis needs. They use only + - * /, floor,
// frexp and ldexp, which IEEE-754 fixes to the bit, so their results never depend on the machine.
// Accuracy is about 1e-13 relative, far below what a 16-bit sample can show.

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Exp(double x);
double Log(double x);   // natural logarithm; x > 0
double Pow(double base, double e);  // base > 0
double Tanh(double x);

inline double DbToGain(double db) { return Exp(db * 0.11512925464970229); }  // 10^(db/20)
inline double GainToDb(double g) { return 8.685889638065035 * Log(g); }       // 20 log10(g)
inline double MidiToHz(double midi) { return 440.0 * Exp((midi - 69.0) * 0.057762265046662105); }
inline size_t Samples(double seconds) { return seconds <= 0 ? 0 : size_t(seconds * kRate + 0.5); }
inline double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// [SECTION] Random
// splitmix64: small, fast and good enough for noise and humanising. Every asset seeds its own.

struct Rng {
  uint64_t state;
  explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double Bipolar() { return 2.0 * Uniform() - 1.0; }                              // [-1, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  int Below(int n) { return int(Uniform() * n); }  // 0 .. n-1
  bool Chance(double p) { return Uniform() < p; }
  Rng Fork() { return Rng(Next()); }  // an independent stream, e.g. one per note
};

// [SECTION] Buffers

struct Stereo {
  std::vector<float> l, r;
  Stereo() = default;
  explicit Stereo(size_t n) : l(n, 0.0f), r(n, 0.0f) {}
  size_t Size() const { return l.size(); }
  void Resize(size_t n) { l.assign(n, 0.0f); r.assign(n, 0.0f); }
  void Set(size_t i, double v) { l[i] = r[i] = float(v); }  // a mono sample
};

// A finished sound: mono (r empty) or stereo, at kRate.
struct Sound {
  std::vector<float> l, r;
  bool IsStereo() const { return !r.empty(); }
  size_t Frames() const { return l.size(); }
};

// Constant-power gains for pan in [-1 (left), 1 (right)], both 1 at the centre.
void PanGains(double pan, double* gl, double* gr);

// [SECTION] Oscillators

// Band-limited sawtooth (PolyBLEP), phase in [0, 1), output in about [-1, 1].
struct Saw {
  double phase = 0, inc = 0;
  double Next();
};

// Sine by exact complex rotation: no trigonometry per sample, optional exponential decay.
struct Partial {
  double re = 0, im = 0, cr = 1, ci = 0;
  void Start(double hz, double amp, double decaySec, double phase = 0);
  double Next() {
    double nr = re * cr - im * ci;
    im = re * ci + im * cr;
    re = nr;
    return im;
  }
};

// Paul Kellet's economical pink-noise filter over a white source.
struct Pink {
  double b0 = 0, b1 = 0, b2 = 0;
  double Next(double white) {
    b0 = 0.99765 * b0 + white * 0.0990460;
    b1 = 0.96300 * b1 + white * 0.2965164;
    b2 = 0.57000 * b2 + white * 1.0526913;
    return (b0 + b1 + b2 + white * 0.1848) * 0.18;
  }
};

// [SECTION] Envelopes

// Linear attack to 1, exponential decay (time constant decay) to sustain while the gate is open,
// then exponential release (time constant release). Length() ends the note at -60 dB.
class Env {
 public:
  Env(double attack, double decay, double sustain, double release, double gate);
  double Next();
  size_t Length() const { return length_; }

 private:
  double level_ = 0, sustain_, attackInc_, decayK_, releaseK_;
  size_t gate_, length_, n_ = 0;
};

// Multiplies the last few milliseconds of a rendered note down to silence, so no note ever ends on
// a step however it was cut.
void FadeTail(Stereo& s, double seconds = 0.006);
void FadeTail(std::vector<float>& s, double seconds = 0.006);

// [SECTION] Filters

struct OnePole {  // one-pole low-pass; High() gives the matching high-pass
  double a = 1, y = 0;
  void SetLowPass(double hz);
  double Low(double x) { return y += a * (x - y); }
  double High(double x) { return x - Low(x); }
};

struct Biquad {  // RBJ cookbook, transposed direct form II
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  static Biquad LowPass(double hz, double q);
  static Biquad HighPass(double hz, double q);
  static Biquad BandPass(double hz, double q);  // 0 dB at the centre
  static Biquad Peak(double hz, double q, double db);
  static Biquad LowShelf(double hz, double db);
  static Biquad HighShelf(double hz, double db);
  double Process(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// State-variable filter (Simper's trapezoidal form): stable under fast cutoff changes.
struct Svf {
  double a1 = 0, a2 = 0, a3 = 0, k = 1, ic1 = 0, ic2 = 0, v1 = 0, v2 = 0;
  void Set(double hz, double q);
  void Tick(double x) {
    double v3 = x - ic2;
    v1 = a1 * ic1 + a2 * v3;
    v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
  }
  double Low(double x) { Tick(x); return v2; }
  double Band(double x) { Tick(x); return v1; }
};

// [SECTION] Effects
// All linear and time-invariant, so a loop's tail can be folded onto its head (see FoldTail).

struct ReverbSettings {
  double t60 = 2.5;        // seconds to fall 60 dB at low frequencies
  double dampHz = 5500;    // high frequencies die faster above this
  double size = 1.0;       // scales the delay lines: 0.5 small room .. 1.5 hall
  double predelay = 0.02;  // seconds
};
// Adds the wet signal of `in` to `out` (both the same length).
void Reverb(const Stereo& in, Stereo& out, const ReverbSettings& rs);

// Ping-pong delay with damped feedback; adds the echoes of `in` to `out`.
void PingPongDelay(const Stereo& in, Stereo& out, double delaySec, double feedback, double dampHz);

void HighPass(Stereo& s, double hz);

// [SECTION] Loops and levels

// Adds the tail beyond loopFrames onto the head and cuts it off: a periodic signal, as if the
// loop had played forever, so the seam is like any other point of the track.
void FoldTail(Stereo& s, size_t loopFrames);

double Rms(const Stereo& s);
double Peak(const Stereo& s);
double Peak(const std::vector<float>& s);
void Scale(Stereo& s, double gain);

// Brings a looping track to rmsDb (dBFS) and keeps every peak below ceilingDb with a look-ahead
// limiter whose gain curve is computed around the loop, so it stays seamless.
void MasterLoop(Stereo& s, double rmsDb, double ceilingDb);

}  // namespace snd
