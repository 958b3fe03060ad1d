// Running brv-replay from tests: a script in, the dumps, the log, stderr and the exit status
// out; plus a small JSON reader for the dumps and fixture game folders.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace harness {

// A JSON value as the dump writes it: null, bool, number, string, array or object.
struct Json {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    bool b = false;
    double n = 0;
    std::string s;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    const Json& operator[](const std::string& key) const;
    const Json& operator[](size_t i) const;
    bool Has(const std::string& key) const { return fields.count(key) > 0; }
};

// Parses one JSON text; throws std::runtime_error on malformed input.
Json ParseJson(const std::string& text);

struct Run {
    int status = -1;
    std::vector<Json> dumps;  // one per `dump`
    std::string out, err;     // stdout (without the dumps) and stderr
    std::string log;          // Brv.log of the run, empty if none was written
    std::string config;       // Config.ini after the run, empty if none
    std::filesystem::path home, shots;
};

struct Options {
    std::filesystem::path data;   // empty: the build's game folder
    std::string desktop = "1280x1024";
    std::string modes = "1280x720,1024x768,800x600";
    std::filesystem::path home;   // empty: a fresh folder per run, kept until the Run is gone
    std::vector<std::string> extra_args;
    std::string env;              // extra "K=V K=V" for the runner
};

// Runs the script; the run's home folder stays for inspection in Run::home.
Run Replay(const std::string& script, const Options& options = {});

// A fresh folder, removed when the test program ends (kept when BRV_KEEP_RUNS is set).
std::filesystem::path TempDir(const std::string& tag);

// A game folder with an empty Data/ and, if picture_argb is not 0, a PreLoad.pak holding a
// 512 x 512 LoadingScrn.png of that colour with a frame of frame_argb, and its password in
// Images/Packs.ini.
std::filesystem::path FixtureGame(const std::string& tag, uint32_t picture_argb, uint32_t frame_argb,
                                  const std::string& password = "Pw4Tests");

// Reads a PNG into ARGB pixels; false if it cannot be read.
bool ReadPng(const std::filesystem::path& path, int& w, int& h, std::vector<uint32_t>& argb);

// Lines of a text.
std::vector<std::string> Lines(const std::string& text);

}  // namespace harness
