// voicegen: speaks every voice line of the story, in English, into the game folder.
//
//   voicegen --scenery DIR --strings FILE --out DIR [--hashes FILE] [--jobs N] [--only PATH]...
//   voicegen --scenery DIR --strings FILE --list
//
// The lines come from the sceneries themselves: every scenery file of DIR with a "PlaySnd" path
// gives one voice file, spoken from the English text of its "Subtitle" key in FILE (the story
// string table) in the voice of its "Character" portrait. Two voices, each kept from line to
// line:
//
//   Ilsane  Festival with the HTS voice cmu_us_slt_arctic_hts (festvox-us-slt-hts): a young
//           woman, the most natural of the voices Debian offers; raised a little, quick, a small
//           bright room
//   Ravo    Flite's cmu_us_rms clustergen voice: a man; lowered, slower, a larger and darker
//           room, so the old keeper sounds older than his shape
//
// sox shapes each line (pitch, tempo, equaliser, reverb; repeatable mode, no dither); voicegen
// then levels it ourselves: the speech (the 50 ms windows above -45 dBFS) to an RMS of -18
// dBFS, a little above the music that plays at 0.6 of its level under a voice line, with every
// peak held below -1.5 dBFS, and writes Ogg Vorbis with a fixed stream serial. The same lines,
// synthesisers and settings give the same bytes.
//
// --hashes writes "fingerprint path rms peak" per file (the fingerprint of the 16-bit samples
// before encoding); the test compares the fingerprints with golden_hashes.txt beside this file.
// Progress goes to stdout as "[3/66] Audio/Voices/Study_1.ogg"; a summary of the loudness ends
// the run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dsp.h"
#include "encode.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// [SECTION] Voices

constexpr double kSpeechRmsDb = -18.0;
constexpr double kPeakCeilingDb = -1.5;
constexpr double kActiveWindowDb = -45.0;
constexpr int kRate = 44100;
constexpr double kPadS = 0.12;  // silence before and after the line

struct Voice {
    const char* speaker;                 // the portrait key's first word
    std::vector<std::string> synth;      // argv; TEXT and RAW are replaced by the files' paths
    std::vector<std::string> shape;      // sox effects after the input and output files
};

const Voice kVoices[] = {
    {"Ilsane",
     {"text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-o", "RAW", "TEXT"},
     {"highpass", "90", "compand", "0.01,0.25", "-70,-70,-40,-30,-20,-15,0,-9", "0", "-90", "0.02", "pitch", "60", "tempo", "-s", "1.04", "equalizer", "3200", "1.2q", "2",
      "reverb", "18", "40", "30", "100", "8"}},
    {"Ravo",
     {"flite", "-voice", "rms", "-f", "TEXT", "-o", "RAW"},
     {"highpass", "60", "lowpass", "6500", "compand", "0.01,0.25", "-70,-70,-40,-30,-20,-15,0,-9", "0", "-90", "0.02", "pitch", "-180", "tempo", "-s", "0.9", "bass", "+3", "220",
      "reverb", "40", "55", "70", "100", "16"}},
};

const Voice* VoiceOf(const std::string& character) {
    for (const Voice& v : kVoices)
        if (character.rfind(v.speaker, 0) == 0) return &v;
    return nullptr;
}

// [SECTION] Reading the story

std::string Lower(std::string s) {
    for (char& c : s) c = char(tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The "key = value" pairs of an INI file's lines, keys in lower case.
std::map<std::string, std::string> ReadIni(const fs::path& p) {
    std::map<std::string, std::string> out;
    std::ifstream f(p);
    std::string line;
    while (std::getline(f, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        out[Lower(Trim(line.substr(0, eq)))] = Trim(line.substr(eq + 1));
    }
    return out;
}

// The string table: key = "text" with \n, \" and \\ escapes; a line break is spoken as a pause.
std::map<std::string, std::string> ReadStrings(const fs::path& p) {
    std::map<std::string, std::string> out;
    std::ifstream f(p);
    std::string line;
    while (std::getline(f, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';') continue;
        size_t eq = line.find('='), q = line.find('"', eq == std::string::npos ? 0 : eq);
        if (eq == std::string::npos || q == std::string::npos) continue;
        std::string text;
        for (size_t i = q + 1; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                char e = line[++i];
                text += e == 'n' ? ' ' : e;
            } else {
                text += line[i];
            }
        }
        out[Trim(line.substr(0, eq))] = text;
    }
    return out;
}

struct Line {
    std::string path;       // relative to the game folder, with slashes: Audio/Voices/Study_1.ogg
    std::string text;
    const Voice* voice = nullptr;
    std::string scenery;    // the first scenery that names it, for messages
};

// Every voice line the sceneries name, sorted by path; false with a message on bad data.
bool CollectLines(const fs::path& dir, const fs::path& strings_file, std::vector<Line>& lines, std::string& error) {
    const auto strings = ReadStrings(strings_file);
    if (strings.empty()) return error = "no strings in " + strings_file.string(), false;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (Lower(e.path().extension().string()) == ".scn") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::map<std::string, Line> by_path;
    for (const fs::path& f : files) {
        auto ini = ReadIni(f);
        std::string snd = ini["playsnd"];
        if (snd.empty() || snd == "none") continue;
        std::string path = snd;
        std::replace(path.begin(), path.end(), '\\', '/');
        while (!path.empty() && path[0] == '/') path.erase(0, 1);
        const std::string key = ini["subtitle"], character = ini["character"];
        const Voice* voice = VoiceOf(character);
        auto text = strings.find(key);
        if (!voice) return error = f.filename().string() + ": no voice for character '" + character + "'", false;
        if (key.empty() || key == "none" || text == strings.end())
            return error = f.filename().string() + ": the subtitle '" + key + "' is not in the table", false;
        auto it = by_path.find(path);
        if (it != by_path.end()) {
            if (it->second.text != text->second || it->second.voice != voice)
                return error = f.filename().string() + ": " + path + " is spoken differently in " + it->second.scenery,
                       false;
            continue;
        }
        by_path[path] = {path, text->second, voice, f.filename().string()};
    }
    for (auto& [p, l] : by_path) lines.push_back(l);
    return true;
}

// [SECTION] Synthesis

// Runs argv without a shell; true when it exits with status 0.
bool Run(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// 32-bit float mono samples of a raw file sox wrote.
bool ReadFloats(const fs::path& p, std::vector<float>& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    f.seekg(0, std::ios::end);
    const auto n = size_t(f.tellg()) / sizeof(float);
    f.seekg(0);
    out.resize(n);
    f.read(reinterpret_cast<char*>(out.data()), std::streamsize(n * sizeof(float)));
    return bool(f) && n > 0;
}

double Db(double v) { return v > 0 ? 20.0 * std::log10(v) : -200.0; }

// RMS of the windows that carry speech, and the peak.
void Measure(const std::vector<float>& s, double& speech_rms, double& peak) {
    const size_t win = kRate / 20;
    double sum = 0;
    size_t n = 0;
    peak = 0;
    for (size_t i = 0; i < s.size(); i += win) {
        double w = 0;
        const size_t end = std::min(s.size(), i + win);
        for (size_t j = i; j < end; ++j) {
            w += double(s[j]) * s[j];
            peak = std::max(peak, double(std::fabs(s[j])));
        }
        if (Db(std::sqrt(w / double(end - i))) > kActiveWindowDb) {
            sum += w;
            n += end - i;
        }
    }
    speech_rms = n ? std::sqrt(sum / double(n)) : 0;
}

struct Result {
    bool ok = false;
    uint64_t hash = 0;
    double rms_db = 0, peak_db = 0;
    std::string error;
};

Result Speak(const Line& line, const fs::path& out_dir, const fs::path& work) {
    Result r;
    fs::create_directories(work);
    const fs::path text = work / "line.txt", raw = work / "raw.wav", shaped = work / "shaped.f32", log = work / "log.txt";
    std::ofstream(text) << line.text << "\n";
    std::vector<std::string> synth;
    for (const std::string& a : line.voice->synth) synth.push_back(a == "TEXT" ? text.string() : a == "RAW" ? raw.string() : a);
    if (!Run(synth, log)) return r.error = "the synthesiser failed (" + synth[0] + ", see " + log.string() + ")", r;
    std::vector<std::string> sox = {"sox", "-R", "-D", "-V1", raw.string(), "-t", "f32", "-r", std::to_string(kRate),
                                    "-c", "1", shaped.string()};
    for (const std::string& e : line.voice->shape) sox.push_back(e);
    sox.insert(sox.end(), {"rate", "-v", std::to_string(kRate), "channels", "1"});
    if (!Run(sox, log)) return r.error = "sox failed (see " + log.string() + ")", r;
    std::vector<float> s;
    if (!ReadFloats(shaped, s)) return r.error = "sox wrote nothing", r;

    double rms, peak;
    Measure(s, rms, peak);
    if (rms <= 0) return r.error = "the line is silent", r;
    double gain = std::pow(10.0, kSpeechRmsDb / 20.0) / rms;
    const double ceiling = std::pow(10.0, kPeakCeilingDb / 20.0);
    if (peak * gain > ceiling) gain = ceiling / peak;

    snd::Sound sound;
    const size_t pad = size_t(kPadS * kRate), fade = kRate / 100;
    sound.l.assign(pad, 0.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        double g = gain;
        if (i < fade) g *= double(i) / fade;  // no click where the synthesiser starts or stops
        if (s.size() - i <= fade) g *= double(s.size() - i - 1) / fade;
        sound.l.push_back(float(s[i] * g));
    }
    sound.l.insert(sound.l.end(), pad, 0.0f);
    Measure(sound.l, rms, peak);
    r.rms_db = Db(rms);
    r.peak_db = Db(peak);
    r.hash = snd::PcmHash(sound);

    uint32_t serial = 2166136261u;
    for (char c : line.path) serial = (serial ^ uint8_t(c)) * 16777619u;
    const std::vector<uint8_t> ogg = snd::EncodeOgg(sound, 0.45f, serial, line.path.c_str());
    const fs::path dest = out_dir / line.path;
    fs::create_directories(dest.parent_path());
    std::ofstream f(dest, std::ios::binary);
    f.write(reinterpret_cast<const char*>(ogg.data()), std::streamsize(ogg.size()));
    if (!f) return r.error = "can't write " + dest.string(), r;
    r.ok = true;
    return r;
}

int Usage() {
    fprintf(stderr,
            "usage: voicegen --scenery DIR --strings FILE --out DIR [--hashes FILE] [--jobs N] [--only PATH]...\n"
            "       voicegen --scenery DIR --strings FILE --list\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scenery, strings, out, hashes;
    std::vector<std::string> only;
    bool list = false;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--scenery") scenery = next();
        else if (a == "--strings") strings = next();
        else if (a == "--out") out = next();
        else if (a == "--hashes") hashes = next();
        else if (a == "--only") only.push_back(next());
        else if (a == "--jobs") jobs = unsigned(std::max(1, atoi(next().c_str())));
        else if (a == "--list") list = true;
        else return Usage();
    }
    if (scenery.empty() || strings.empty() || (out.empty() && !list)) return Usage();

    std::vector<Line> lines;
    std::string error;
    if (!CollectLines(scenery, strings, lines, error)) {
        fprintf(stderr, "voicegen: %s\n", error.c_str());
        return 1;
    }
    if (list) {
        for (const Line& l : lines) printf("%s %s: %s\n", l.path.c_str(), l.voice->speaker, l.text.c_str());
        return 0;
    }
    if (!only.empty()) {
        std::vector<Line> picked;
        for (const Line& l : lines)
            if (std::find(only.begin(), only.end(), l.path) != only.end()) picked.push_back(l);
        lines = picked;
    }

    const fs::path work = fs::temp_directory_path() / ("voicegen_" + std::to_string(getpid()));
    std::vector<Result> results(lines.size());
    std::atomic<size_t> next{0}, done{0};
    std::mutex print;
    auto worker = [&](unsigned id) {
        for (size_t i; (i = next++) < lines.size();) {
            results[i] = Speak(lines[i], out, work / std::to_string(id));
            std::lock_guard<std::mutex> lock(print);
            printf("[%zu/%zu] %s\n", ++done, lines.size(), lines[i].path.c_str());
            fflush(stdout);
        }
    };
    std::vector<std::thread> threads;
    for (unsigned j = 0; j < std::min<size_t>(jobs, lines.size()); ++j) threads.emplace_back(worker, j);
    for (auto& t : threads) t.join();
    std::error_code ec;
    fs::remove_all(work, ec);

    int failed = 0;
    double rms_lo = 0, rms_hi = -200, peak_hi = -200;
    std::ostringstream list_out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Result& r = results[i];
        if (!r.ok) {
            fprintf(stderr, "voicegen: %s: %s\n", lines[i].path.c_str(), r.error.c_str());
            ++failed;
            continue;
        }
        char row[512];
        snprintf(row, sizeof row, "%016llx %s %.1f %.1f\n", static_cast<unsigned long long>(r.hash),
                 lines[i].path.c_str(), r.rms_db, r.peak_db);
        list_out << row;
        rms_lo = std::min(rms_lo, r.rms_db);
        rms_hi = std::max(rms_hi, r.rms_db);
        peak_hi = std::max(peak_hi, r.peak_db);
    }
    if (failed) return 1;
    printf("voicegen: %zu lines; speech RMS %.1f to %.1f dBFS, highest peak %.1f dBFS\n", lines.size(), rms_lo,
           rms_hi, peak_hi);
    if (!hashes.empty()) {
        fs::create_directories(fs::path(hashes).parent_path());
        std::ofstream(hashes) << list_out.str();
    }
    return 0;
}
