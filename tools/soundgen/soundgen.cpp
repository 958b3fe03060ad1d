// soundgen: synthesises every sound effect, music track and ambience of the game, deterministically
// (fixed seeds, our own maths: the same source gives the same bytes), into the game folder.
//
//   soundgen --out DIR [--only PATH]... [--jobs N] [--hashes FILE] [--wav]
//   soundgen --list
//
// --wav writes every file as 16-bit WAV (".wav" appended to Ogg names): the synthesis before the
// encoder, for inspection. --hashes writes one fingerprint of the synthesised samples per file
// (before encoding, so independent of libvorbis); the test compares them with golden_hashes.txt
// beside this file, which changes only when a sound is changed on purpose. With SOUNDGEN_PARTS set
// in the environment each song also prints the loudness of its parts, to balance a mix.
//
// The files it writes, relative to the game folder (game-mode and scenery files name the music):
//   Audio/MainMenu.ogg             menu theme, calm and magical, D major, 93 s
//   Audio/Level_Gentle.ogg         level, gentle: F major, light drums, 67 s
//   Audio/Level_Tense.ogg          level, tense: D minor ostinato, 124 bpm, 62 s
//   Audio/Level_Mysterious.ogg     level, mysterious: E minor, bells and echoes, 69 s
//   Audio/Level_Triumphant.ogg     level, triumphant: C major fanfare, 69 s
//   Audio/Story_Gentle.ogg         story, gentle: G major waltz, music box, 64 s
//   Audio/Story_Mysterious.ogg     story, mysterious: A minor, choir and glass, 73 s
//   Audio/Story_Triumphant.ogg     story, triumphant: D major, horns and harp, 72 s
//   Audio/Sounds/Nature_Loop.ogg   ambience: lake shore at dusk, 40 s
//   Audio/Sounds/Explode_0.wav .. Explode_2.wav, CannotMove.wav, Alarm.wav, Powerup.wav
//
// Progress goes to stdout as "[3/15] Audio/MainMenu.ogg" when each file is written.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "assets.h"
#include "encode.h"

namespace {

using namespace snd;

enum class Format { Wav, Ogg };

struct Asset {
  const char* path;
  Format format;
  Sound (*make)();
};

// Longest first, so the threads finish together.
const Asset kAssets[] = {
    {"Audio/MainMenu.ogg", Format::Ogg, MainMenuTheme},
    {"Audio/Story_Mysterious.ogg", Format::Ogg, StoryMysterious},
    {"Audio/Story_Triumphant.ogg", Format::Ogg, StoryTriumphant},
    {"Audio/Level_Mysterious.ogg", Format::Ogg, LevelMysterious},
    {"Audio/Level_Triumphant.ogg", Format::Ogg, LevelTriumphant},
    {"Audio/Level_Gentle.ogg", Format::Ogg, LevelGentle},
    {"Audio/Story_Gentle.ogg", Format::Ogg, StoryGentle},
    {"Audio/Level_Tense.ogg", Format::Ogg, LevelTense},
    {"Audio/Sounds/Nature_Loop.ogg", Format::Ogg, NatureLoop},
    {"Audio/Sounds/Explode_0.wav", Format::Wav, Explode0},
    {"Audio/Sounds/Explode_1.wav", Format::Wav, Explode1},
    {"Audio/Sounds/Explode_2.wav", Format::Wav, Explode2},
    {"Audio/Sounds/CannotMove.wav", Format::Wav, CannotMove},
    {"Audio/Sounds/Alarm.wav", Format::Wav, Alarm},
    {"Audio/Sounds/Powerup.wav", Format::Wav, Powerup},
};

constexpr float kVorbisQuality = 0.35f;

uint32_t Fnv32(const char* s) {
  uint32_t h = 2166136261u;
  for (; *s; ++s) h = (h ^ uint8_t(*s)) * 16777619u;
  return h;
}

// Writes through a temporary file so an interrupted build never leaves a half file behind.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    f.close();
    if (!f) throw std::runtime_error("cannot write " + tmp.string());
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) throw std::runtime_error("cannot rename " + tmp.string() + ": " + ec.message());
}

struct Job {
  const Asset* asset = nullptr;
  uint64_t hash = 0;
  std::string error;
};

int Usage() {
  std::fprintf(stderr, "usage: soundgen --out DIR [--only PATH]... [--jobs N] [--hashes FILE] [--wav]\n"
                       "       soundgen --list\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, hashFile;
  std::vector<std::string> only;
  bool wavOnly = false;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--list") {
      for (const Asset& as : kAssets) std::printf("%s\n", as.path);
      return 0;
    } else if (a == "--out" && more) {
      outDir = argv[++i];
    } else if (a == "--only" && more) {
      only.push_back(argv[++i]);
    } else if (a == "--jobs" && more) {
      jobs = unsigned(std::max(1, std::atoi(argv[++i])));
    } else if (a == "--wav") {
      wavOnly = true;
    } else if (a == "--hashes" && more) {
      hashFile = argv[++i];
    } else {
      return Usage();
    }
  }
  if (outDir.empty()) return Usage();

  std::vector<Job> work;
  for (const Asset& as : kAssets)
    if (only.empty() || std::find(only.begin(), only.end(), as.path) != only.end()) {
      Job j;
      j.asset = &as;
      work.push_back(j);
    }
  if (work.size() != (only.empty() ? std::size(kAssets) : only.size())) {
    std::fprintf(stderr, "soundgen: --only names a file that soundgen does not make\n");
    return 2;
  }

  std::atomic<size_t> next{0};
  size_t done = 0;
  std::mutex printLock;
  auto worker = [&]() {
    for (size_t k; (k = next++) < work.size();) {
      Job& job = work[k];
      try {
        Sound s = job.asset->make();
        job.hash = PcmHash(s);
        bool wav = wavOnly || job.asset->format == Format::Wav;
        std::vector<uint8_t> bytes =
            wav ? EncodeWav(s) : EncodeOgg(s, kVorbisQuality, Fnv32(job.asset->path), job.asset->path);
        std::string name = job.asset->path;
        if (wav && job.asset->format != Format::Wav) name += ".wav";
        WriteFile(std::filesystem::path(outDir) / name, bytes);
      } catch (const std::exception& e) {
        job.error = e.what();
      }
      std::lock_guard<std::mutex> lock(printLock);
      ++done;
      if (job.error.empty()) std::printf("[%zu/%zu] %s\n", done, work.size(), job.asset->path);
      else std::fprintf(stderr, "soundgen: %s: %s\n", job.asset->path, job.error.c_str());
      std::fflush(stdout);
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::min<size_t>(jobs, work.size()); ++t) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();

  bool failed = false;
  for (const Job& j : work) failed |= !j.error.empty();
  if (failed) return 1;

  if (!hashFile.empty()) {
    std::string text;
    char line[600];
    for (const Job& j : work) {
      std::snprintf(line, sizeof line, "%016llx %s\n", static_cast<unsigned long long>(j.hash), j.asset->path);
      text += line;
    }
    try {
      WriteFile(hashFile, std::vector<uint8_t>(text.begin(), text.end()));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "soundgen: %s\n", e.what());
      return 1;
    }
  }
  return 0;
}
