// The sound of the game as soundgen wrote it into the game folder: every file decodes, is as long
// as its use needs, peaks cleanly and never clips; the music tracks are equally loud; every loop
// joins without a click or a jump in level; and the synthesis repeats itself to the byte.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// [SECTION] Expectations

enum class Kind { Effect, Music, Ambience };

struct Expect {
  const char* path;  // relative to the game folder
  Kind kind;
  double minSec, maxSec;
};

const Expect kFiles[] = {
    {"Audio/MainMenu.ogg", Kind::Music, 90, 240},
    {"Audio/Level_Gentle.ogg", Kind::Music, 60, 240},
    {"Audio/Level_Tense.ogg", Kind::Music, 60, 240},
    {"Audio/Level_Mysterious.ogg", Kind::Music, 60, 240},
    {"Audio/Level_Triumphant.ogg", Kind::Music, 60, 240},
    {"Audio/Story_Gentle.ogg", Kind::Music, 60, 240},
    {"Audio/Story_Mysterious.ogg", Kind::Music, 60, 240},
    {"Audio/Story_Triumphant.ogg", Kind::Music, 60, 240},
    {"Audio/Sounds/Nature_Loop.ogg", Kind::Ambience, 30, 240},
    {"Audio/Sounds/Explode_0.wav", Kind::Effect, 0.2, 1.0},
    {"Audio/Sounds/Explode_1.wav", Kind::Effect, 0.2, 1.0},
    {"Audio/Sounds/Explode_2.wav", Kind::Effect, 0.2, 1.0},
    {"Audio/Sounds/CannotMove.wav", Kind::Effect, 0.1, 1.0},
    {"Audio/Sounds/Alarm.wav", Kind::Effect, 0.1, 0.6},    // it repeats every 1.25 s
    {"Audio/Sounds/Powerup.wav", Kind::Effect, 1.0, 1.5},
};

// gtest and CTest name each case by its file rather than by the bytes of the record.
void PrintTo(const Expect& e, std::ostream* os) { *os << e.path; }

constexpr double kEffectPeakMax = 0.8913;   // -1 dBFS
constexpr double kClip = 0.999;             // a sample this loud counts as clipped
constexpr double kMusicRmsDb = -18.0;       // the loudness soundgen aims at
constexpr double kMusicRmsWindowDb = 1.0;   // all tracks within this of each other
constexpr double kSeamLevelSlackDb = 1.0;   // a seam may change the level this much more than
                                            // 99% of the track's own quarter-second steps

// [SECTION] Decoding

struct Pcm {
  int rate = 0;
  std::vector<std::vector<float>> ch;  // one vector per channel
  std::string error;
  size_t Frames() const { return ch.empty() ? 0 : ch[0].size(); }
  double Seconds() const { return rate ? double(Frames()) / rate : 0; }
};

uint32_t Le(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | p[k];
  return v;
}

Pcm ReadWav(const fs::path& path) {
  Pcm out;
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
    out.error = "not a RIFF WAVE file";
    return out;
  }
  int channels = 0, bits = 0, format = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = Le(&b[at + 4], 4);
    const unsigned char* body = &b[at + 8];
    if (at + 8 + size > b.size()) {
      out.error = "chunk runs past the end of the file";
      return out;
    }
    if (!std::memcmp(&b[at], "fmt ", 4) && size >= 16) {
      format = int(Le(body, 2));
      channels = int(Le(body + 2, 2));
      out.rate = int(Le(body + 4, 4));
      bits = int(Le(body + 14, 2));
    } else if (!std::memcmp(&b[at], "data", 4)) {
      if (format != 1 || bits != 16 || channels < 1) {
        out.error = "not 16-bit PCM";
        return out;
      }
      size_t frames = size / (2 * size_t(channels));
      out.ch.assign(size_t(channels), std::vector<float>(frames));
      for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
          out.ch[size_t(c)][i] = float(int16_t(Le(body + 2 * (i * size_t(channels) + size_t(c)), 2)) / 32768.0);
      return out;
    }
    at += 8 + size + (size & 1);
  }
  out.error = "no data chunk";
  return out;
}

Pcm ReadOgg(const fs::path& path) {
  Pcm out;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    out.error = "libvorbisfile cannot open it";
    return out;
  }
  vorbis_info* vi = ov_info(&vf, -1);
  out.rate = int(vi->rate);
  out.ch.assign(size_t(vi->channels), {});
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      out.error = "decoding error " + std::to_string(n);
      break;
    }
    for (size_t c = 0; c < out.ch.size(); ++c) out.ch[c].insert(out.ch[c].end(), pcm[c], pcm[c] + n);
  }
  ov_clear(&vf);
  return out;
}

// Each file is decoded once for all the tests that look at it.
const Pcm& Decoded(const std::string& rel) {
  static std::map<std::string, Pcm> cache;
  auto it = cache.find(rel);
  if (it != cache.end()) return it->second;
  fs::path p = fs::path(BRV_GAME_DIR) / rel;
  Pcm pcm;
  if (!fs::exists(p)) pcm.error = "missing: " + p.string();
  else pcm = rel.ends_with(".wav") ? ReadWav(p) : ReadOgg(p);
  return cache[rel] = std::move(pcm);
}

// [SECTION] Measures

double Peak(const Pcm& p) {
  double m = 0;
  for (const auto& c : p.ch)
    for (float v : c) m = std::max(m, double(std::fabs(v)));
  return m;
}

double RmsDb(const Pcm& p, size_t from, size_t to) {
  double sum = 0;
  size_t n = 0;
  for (const auto& c : p.ch)
    for (size_t i = from; i < to && i < c.size(); ++i, ++n) sum += double(c[i]) * c[i];
  return n && sum > 0 ? 10 * std::log10(sum / double(n)) : -200;
}

double Db(double g) { return 20 * std::log10(std::max(g, 1e-12)); }

// The q-quantile of the sample-to-sample jumps inside one channel.
double JumpQuantile(const std::vector<float>& c, double q) {
  std::vector<float> d(c.size() - 1);
  for (size_t i = 0; i + 1 < c.size(); ++i) d[i] = std::fabs(c[i + 1] - c[i]);
  size_t k = size_t(q * double(d.size() - 1));
  std::nth_element(d.begin(), d.begin() + std::ptrdiff_t(k), d.end());
  return d[k];
}

std::string TestName(const char* path) {
  std::string s = fs::path(path).stem().string();
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string RunCommand(const std::string& cmd, int* status) {
  std::string out;
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) {
    *status = -1;
    return out;
  }
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, f)) out.append(buf, n);
  *status = pclose(f);
  return out;
}

// [SECTION] Every file

class SoundFile : public ::testing::TestWithParam<Expect> {};

TEST_P(SoundFile, DecodesAtTheGamesRate) {
  const Expect& e = GetParam();
  const Pcm& p = Decoded(e.path);
  ASSERT_EQ(p.error, "") << e.path;
  EXPECT_TRUE(p.rate == 44100 || p.rate == 48000) << e.path << ": " << p.rate << " Hz";
  if (e.kind == Kind::Effect) EXPECT_GE(p.ch.size(), 1u) << e.path;
  else EXPECT_EQ(p.ch.size(), 2u) << e.path << " should be stereo";
}

TEST_P(SoundFile, LengthFitsItsUse) {
  const Expect& e = GetParam();
  const Pcm& p = Decoded(e.path);
  ASSERT_EQ(p.error, "") << e.path;
  EXPECT_GE(p.Seconds(), e.minSec) << e.path;
  EXPECT_LE(p.Seconds(), e.maxSec) << e.path;
}

TEST_P(SoundFile, NeverClips) {
  const Expect& e = GetParam();
  const Pcm& p = Decoded(e.path);
  ASSERT_EQ(p.error, "") << e.path;
  size_t clipped = 0;
  for (const auto& c : p.ch)
    for (float v : c) clipped += std::fabs(v) >= kClip;
  EXPECT_EQ(clipped, 0u) << e.path << ": peak " << Db(Peak(p)) << " dBFS";
  if (e.kind == Kind::Effect) {
    EXPECT_LT(Peak(p), kEffectPeakMax) << e.path << ": peak " << Db(Peak(p)) << " dBFS";
  }
}

INSTANTIATE_TEST_SUITE_P(Audio, SoundFile, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<Expect>& i) { return TestName(i.param.path); });

std::vector<Expect> OfKind(bool effects) {
  std::vector<Expect> out;
  for (const Expect& e : kFiles)
    if ((e.kind == Kind::Effect) == effects) out.push_back(e);
  return out;
}

// [SECTION] Effects

class EffectFile : public ::testing::TestWithParam<Expect> {};

TEST_P(EffectFile, StartsAndEndsInSilence) {
  const Expect& e = GetParam();
  const Pcm& p = Decoded(e.path);
  ASSERT_EQ(p.error, "") << e.path;
  for (const auto& c : p.ch) {
    EXPECT_LT(std::fabs(c.front()), 0.02) << e.path << " starts with a click";
    EXPECT_LT(std::fabs(c.back()), 0.002) << e.path << " ends with a click";
    EXPECT_LT(RmsDb(p, p.Frames() - p.Frames() / 20, p.Frames()), -50) << e.path << " is cut off";
  }
}

INSTANTIATE_TEST_SUITE_P(Audio, EffectFile, ::testing::ValuesIn(OfKind(true)),
                         [](const ::testing::TestParamInfo<Expect>& i) { return TestName(i.param.path); });

// [SECTION] Loops

class LoopFile : public ::testing::TestWithParam<Expect> {};

// The jump from the last sample to the first is no bigger than the jumps the track makes anyway
// (its 99.9th percentile, robust against the few sharpest transients), in every channel; and the
// level changes across the seam no more than it does anywhere else in the track.
TEST_P(LoopFile, JoinsWithoutClickOrJump) {
  const Expect& e = GetParam();
  const Pcm& p = Decoded(e.path);
  ASSERT_EQ(p.error, "") << e.path;
  ASSERT_GT(p.Frames(), size_t(p.rate));
  for (size_t c = 0; c < p.ch.size(); ++c) {
    const auto& x = p.ch[c];
    double seam = std::fabs(x.front() - x.back());
    double typical = JumpQuantile(x, 0.999);
    EXPECT_LE(seam, typical) << e.path << " channel " << c << ": seam jump " << seam
                             << " against 99.9% of jumps below " << typical;
  }
  // the change of level across the seam against the changes across every other quarter second
  const size_t w = size_t(p.rate) / 4, n = p.Frames();
  std::vector<double> steps;
  for (size_t at = w; at + w <= n; at += w) steps.push_back(std::fabs(RmsDb(p, at, at + w) - RmsDb(p, at - w, at)));
  std::sort(steps.begin(), steps.end());
  double usual = steps[size_t(0.99 * double(steps.size() - 1))];
  double seam = std::fabs(RmsDb(p, 0, w) - RmsDb(p, n - w, n));
  EXPECT_LE(seam, usual + kSeamLevelSlackDb) << e.path << ": the level changes by " << seam
                                             << " dB at the seam, elsewhere by at most " << usual << " dB";
}

INSTANTIATE_TEST_SUITE_P(Audio, LoopFile, ::testing::ValuesIn(OfKind(false)),
                         [](const ::testing::TestParamInfo<Expect>& i) { return TestName(i.param.path); });

// [SECTION] Across files

TEST(SoundSet, MusicTracksAreEquallyLoud) {
  double lo = 1e9, hi = -1e9;
  for (const Expect& e : kFiles) {
    if (e.kind != Kind::Music) continue;
    const Pcm& p = Decoded(e.path);
    ASSERT_EQ(p.error, "") << e.path;
    double db = RmsDb(p, 0, p.Frames());
    EXPECT_NEAR(db, kMusicRmsDb, 1.0) << e.path;
    lo = std::min(lo, db);
    hi = std::max(hi, db);
  }
  EXPECT_LE(hi - lo, kMusicRmsWindowDb) << "loudest and quietest track differ by " << hi - lo << " dB";
}

TEST(SoundSet, AmbienceSitsUnderTheMusic) {
  const Pcm& p = Decoded("Audio/Sounds/Nature_Loop.ogg");
  ASSERT_EQ(p.error, "");
  double db = RmsDb(p, 0, p.Frames());
  EXPECT_LT(db, kMusicRmsDb);
  EXPECT_GT(db, kMusicRmsDb - 15) << "too quiet to be heard";
}

TEST(SoundSet, ToolMakesExactlyTheseFiles) {
  int status = 0;
  std::string out = RunCommand(std::string("\"") + SOUNDGEN_EXE + "\" --list", &status);
  ASSERT_EQ(status, 0);
  std::set<std::string> listed, expected;
  std::istringstream s(out);
  for (std::string line; std::getline(s, line);)
    if (!line.empty()) listed.insert(line);
  for (const Expect& e : kFiles) expected.insert(e.path);
  EXPECT_EQ(listed, expected);
}

// The fingerprints of the synthesised samples (before encoding) match the list checked in beside
// the tool, so a change to any sound shows up in review. After a change made on purpose, copy the
// build's list over the golden one.
TEST(SoundSet, SynthesisMatchesGoldenHashes) {
  std::string now = Slurp(SOUNDGEN_HASHES), golden = Slurp(SOUNDGEN_GOLDEN);
  ASSERT_FALSE(now.empty()) << "missing " << SOUNDGEN_HASHES;
  ASSERT_FALSE(golden.empty()) << "missing " << SOUNDGEN_GOLDEN;
  EXPECT_EQ(now, golden) << "the sound changed; if on purpose: cp " << SOUNDGEN_HASHES << " " << SOUNDGEN_GOLDEN;
}

// Two more runs for a few files give the very bytes the data build wrote (WAV and Ogg paths both).
TEST(SoundSet, GeneratingAgainGivesTheSameBytes) {
  const char* files[] = {"Audio/Sounds/Explode_0.wav", "Audio/Sounds/Alarm.wav", "Audio/Sounds/Nature_Loop.ogg"};
  fs::path base = fs::temp_directory_path() / ("soundgen_test_" + std::to_string(::getpid()));
  for (int run = 0; run < 2; ++run) {
    fs::path dir = base / std::to_string(run);
    std::string cmd = std::string("\"") + SOUNDGEN_EXE + "\" --jobs 2 --out \"" + dir.string() + "\"";
    for (const char* f : files) cmd += std::string(" --only ") + f;
    int status = 0;
    RunCommand(cmd + " > /dev/null", &status);
    ASSERT_EQ(status, 0) << cmd;
    for (const char* f : files) {
      std::string a = Slurp(dir / f), b = Slurp(fs::path(BRV_GAME_DIR) / f);
      EXPECT_FALSE(a.empty()) << f;
      EXPECT_TRUE(a == b) << f << " differs from the data build's (run " << run << ")";
    }
  }
  fs::remove_all(base);
}

}  // namespace
