// The tables of globals and entry points of the replay runner.
#include "state.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "app/frame.h"
#include "app/startup.h"
#include "audio/audio.h"
#include "lang/language.h"

namespace replay {

// [SECTION] Value conversion

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

static std::string JsonFloat(float v) {
    if (!std::isfinite(v)) return "null";
    char buf[32];
    snprintf(buf, sizeof buf, "%.6g", double(v));
    return buf;
}

static bool ParseBool(const std::string& s, bool& out) {
    if (s == "true") out = true;
    else if (s == "false") out = false;
    else return false;
    return true;
}

static bool ParseInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = strtol(s.c_str(), &end, 10);
    return *end == 0;
}

static bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = strtof(s.c_str(), &end);
    return *end == 0;
}

static bool ParseString(const std::string& s, std::string& out) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    out = s.substr(1, s.size() - 2);
    return true;
}

// [SECTION] Row makers

static Global Bool(const char* name, bool* p) {
    return {name, [p] { return std::string(*p ? "true" : "false"); },
            [p](const std::string& v) { return ParseBool(v, *p); }};
}

template <class T> static Global Int(const char* name, T* p) {
    return {name, [p] { return std::to_string(long(*p)); },
            [p](const std::string& v) {
                long n;
                if (!ParseInt(v, n)) return false;
                *p = T(n);
                return true;
            }};
}

static Global Float(const char* name, float* p) {
    return {name, [p] { return JsonFloat(*p); }, [p](const std::string& v) { return ParseFloat(v, *p); }};
}

static Global String(const char* name, std::string* p) {
    return {name, [p] { return JsonString(*p); }, [p](const std::string& v) { return ParseString(v, *p); }};
}

static Global Computed(const char* name, std::function<std::string()> get) { return {name, get, nullptr}; }

static Global EngineInt(const char* name, hgeIntState state) {
    return {name, [state] { return std::to_string(hge ? hge->System_GetState(state) : 0); }, nullptr};
}

static Global EngineBool(const char* name, hgeBoolState state) {
    return {name, [state] { return std::string(hge && hge->System_GetState(state) ? "true" : "false"); },
            [state](const std::string& v) {
                bool b;
                if (!ParseBool(v, b) || !hge) return false;
                hge->System_SetState(state, b);
                return true;
            }};
}

// [SECTION] Tables

const std::vector<Global>& Globals() {
    static const std::vector<Global> table = {
        Int("currentState", &currentState),
        Bool("DoExit", &DoExit),
        Float("LoadWait", &LoadWait),
        Float("TotalSeconds", &TotalSeconds),
        Int("CurColor", &CurColor),
        Bool("FullScreen", &FullScreen),
        Bool("HasWideSupport", &HasWideSupport),
        String("CurrentLngName", &CurrentLngName),
        String("Lng1", &Lng1),
        String("Lng2", &Lng2),
        Bool("MusicOn", &MusicOn),
        Bool("SoundOn", &SoundOn),
        Bool("EnvSndOn", &EnvSndOn),
        String("Mus", &Mus),
        String("EnvPath", &EnvPath),
        Float("MusicVolume", &MusicVolume),
        Computed("MusicPlaying", [] { return std::string(MusicPlaying() ? "true" : "false"); }),
        Computed("EnvPlaying", [] { return std::string(EnvPlaying() ? "true" : "false"); }),
        Computed("VoicePlaying", [] { return std::string(VoicePlaying() ? "true" : "false"); }),
        EngineInt("HGE_SCREENWIDTH", HGE_SCREENWIDTH),
        EngineInt("HGE_SCREENHEIGHT", HGE_SCREENHEIGHT),
        EngineBool("HGE_WINDOWED", HGE_WINDOWED),
    };
    return table;
}

// A frame that throws, for the tests of the frame's exception guard.
static std::string s_ThrowText;
static void ThrowOnce() {
    FrameProbe = nullptr;
    throw std::runtime_error(s_ThrowText);
}

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> table = {
        {"ThrowInFrame", 1, 1,
         [](const std::vector<std::string>& a, std::string&) {
             s_ThrowText = a[0];
             FrameProbe = ThrowOnce;
             return true;
         }},
    };
    return table;
}

// [SECTION] Interface

std::string DumpJson() {
    std::string out = "{";
    bool first = true;
    for (const Global& g : Globals()) {
        if (!first) out += ",";
        first = false;
        out += JsonString(g.name) + ":" + g.to_json();
    }
    return out + "}";
}

bool SetGlobal(const std::string& name, const std::string& value, std::string& error) {
    for (const Global& g : Globals()) {
        if (g.name != name) continue;
        if (!g.from_json) {
            error = name + " can't be set";
            return false;
        }
        if (!g.from_json(value)) {
            error = "'" + value + "' doesn't fit " + name;
            return false;
        }
        return true;
    }
    error = "unknown global '" + name + "'";
    return false;
}

bool CallEntry(const std::string& name, const std::vector<std::string>& args, std::string& error) {
    for (const Entry& e : Entries()) {
        if (e.name != name) continue;
        if (args.size() < e.min_args || args.size() > e.max_args) {
            error = name + ": wrong number of arguments";
            return false;
        }
        return e.run(args, error);
    }
    error = "unknown function '" + name + "'";
    return false;
}

}  // namespace replay
