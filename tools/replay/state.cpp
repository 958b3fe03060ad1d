// The tables of globals and entry points of the replay runner.
#include "state.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "app/frame.h"
#include "app/startup.h"
#include "assets/backdrops.h"
#include "audio/audio.h"
#include "lang/language.h"
#include "players/trophies.h"
#include "story/scenery.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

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

// A fixed-size array of bools, written and read as a JSON array.
template <size_t N> static Global BoolArray(const char* name, bool (&a)[N]) {
    bool* p = a;
    return {name,
            [p] {
                std::string out = "[";
                for (size_t i = 0; i < N; ++i) out += std::string(i ? "," : "") + (p[i] ? "true" : "false");
                return out + "]";
            },
            [p](const std::string& v) {
                // "[true,false,...]" with exactly N entries
                if (v.size() < 2 || v.front() != '[' || v.back() != ']') return false;
                std::string body = v.substr(1, v.size() - 2);
                bool vals[N];
                size_t count = 0, pos = 0;
                while (pos <= body.size() && count <= N) {
                    size_t comma = body.find(',', pos);
                    if (comma == std::string::npos) comma = body.size();
                    std::string item = body.substr(pos, comma - pos);
                    while (!item.empty() && item.front() == ' ') item.erase(0, 1);
                    while (!item.empty() && item.back() == ' ') item.pop_back();
                    if (count == N || !ParseBool(item, vals[count])) return false;
                    ++count;
                    pos = comma + 1;
                }
                if (count != N) return false;
                for (size_t i = 0; i < N; ++i) p[i] = vals[i];
                return true;
            }};
}

template <size_t N> static Global FloatArray(const char* name, float (&a)[N]) {
    float* p = a;
    return {name,
            [p] {
                std::string out = "[";
                for (size_t i = 0; i < N; ++i) out += std::string(i ? "," : "") + JsonFloat(p[i]);
                return out + "]";
            },
            nullptr};
}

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
        Int("Backdrop_Type", &Backdrop_Type),
        Float("Backdrop_Alpha", &Backdrop_Alpha),
        Bool("FinishedFadeIn", &FinishedFadeIn),
        FloatArray("StreakAlphas", StreakAlphas),
        Int("SpecialFeatureEnabled", &SpecialFeatureEnabled),
        Bool("IsTutorialActive", &IsTutorialActive),
        Bool("WasTrWndActive", &WasTrWndActive),
        Float("WndTrY", &WndTrY),
        String("TutTxt", &TutTxt),
        String("TutPicID", &TutPicID),
        Bool("IsTimedMode", &IsTimedMode),
        Bool("IsStory", &IsStory),
        BoolArray("HotSpotProgress", HotSpotProgress),
        String("StoryCurrentPuzzlePath", &StoryCurrentPuzzlePath),
        BoolArray("UnlockedCombo", UnlockedCombo),
        BoolArray("UnlockedArcade", UnlockedArcade),
        BoolArray("UnlockedPuzzle", UnlockedPuzzle),
        BoolArray("UnlockedStory", UnlockedStory),
        Bool("UnlockedRelaxed", &UnlockedRelaxed),
    };
    return table;
}

// A frame that throws, for the tests of the frame's exception guard.
static std::string s_ThrowText;
static void ThrowOnce() {
    FrameProbe = nullptr;
    throw std::runtime_error(s_ThrowText);
}

static bool ToInt(const std::string& s, int& out, std::string& error) {
    long n;
    if (!ParseInt(s, n)) {
        error = "'" + s + "' is not a number";
        return false;
    }
    out = int(n);
    return true;
}

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> table = {
        {"SetBackdrop", 1, 1,
         [](const std::vector<std::string>& a, std::string& error) {
             int id;
             if (!ToInt(a[0], id, error)) return false;
             SetBackdrop(id);
             return true;
         }},
        {"DisplayTutWnd", 2, 2,
         [](const std::vector<std::string>& a, std::string&) {
             DisplayTutWnd(a[0], a[1]);
             return true;
         }},
        {"HideTutWnd", 0, 0,
         [](const std::vector<std::string>&, std::string&) {
             HideTutWnd();
             return true;
         }},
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
