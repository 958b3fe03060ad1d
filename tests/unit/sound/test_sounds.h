// Small sound fixtures the audio tests write for themselves: sine tones as 16-bit PCM WAV,
// OGG Vorbis through sox where it is installed, and a polling helper for the mixer's state.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <thread>

namespace test_sounds {

// A mono 16-bit WAV of a sine tone; amplitude 0..1 of full scale.
inline std::string ToneWav(double seconds, double hz = 440.0, int rate = 22050, double amplitude = 0.5) {
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t data_bytes = frames * 2;
    std::string out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](uint16_t v) { out.push_back(char(v & 0xFF)); out.push_back(char(v >> 8)); };
    out += "RIFF";
    u32(36 + data_bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);             // PCM
    u16(1);             // mono
    u32(rate);
    u32(rate * 2);      // bytes per second
    u16(2);             // bytes per frame
    u16(16);            // bits per sample
    out += "data";
    u32(data_bytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const double s = amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate);
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0))));
    }
    return out;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool HaveSox() {
    static const bool have = std::system("sox --version >/dev/null 2>&1") == 0;
    return have;
}

// An OGG Vorbis tone through sox; false when sox is missing or fails.
inline bool WriteToneOgg(const std::filesystem::path& path, double seconds, double hz = 440.0) {
    if (!HaveSox()) return false;
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path wav = path.string() + ".src.wav";
    WriteBytes(wav, ToneWav(seconds, hz));
    const std::string command = "sox -q '" + wav.string() + "' '" + path.string() + "' 2>/dev/null";
    const bool ok = std::system(command.c_str()) == 0 && std::filesystem::exists(path);
    std::filesystem::remove(wav);
    return ok;
}

// A tone under an .ogg name: real OGG Vorbis where sox is installed, else WAV bytes (the
// mixer detects the format from the contents, so the file still plays).
inline void WriteToneTrack(const std::filesystem::path& path, double seconds, double hz = 440.0) {
    if (!WriteToneOgg(path, seconds, hz)) WriteBytes(path, ToneWav(seconds, hz));
}

inline bool IsOgg(const std::filesystem::path& path) { return ReadBytes(path).rfind("OggS", 0) == 0; }

// Polls until the condition holds; false if it still fails after limit_s seconds.
inline bool WaitUntil(const std::function<bool()>& condition, double limit_s = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_s);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// A fresh folder below the system's temporary folder.
inline std::filesystem::path MakeTempFolder(const char* stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace test_sounds
