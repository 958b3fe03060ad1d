// The settings file: a small INI text read on every query and written whole on every change,
// through a temporary file that is flushed and renamed over the old one, so the file on disk
// is always either the old or the new one.
#include <cctype>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

#include "engine/engine_internal.h"
#include "platform/platform.h"

namespace engine {

// [SECTION] Helpers

static std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

static std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        pos = nl + 1;
    }
    return lines;
}

// Where a key lives in the lines: the section's header line and the key's line (-1 if absent).
struct IniSpot {
    int section_line = -1, key_line = -1, section_end = -1;
    std::string value;
};

static IniSpot Find(const std::vector<std::string>& lines, const char* section, const char* name) {
    IniSpot spot;
    bool in_section = false;
    for (int i = 0; i < int(lines.size()); ++i) {
        std::string t = Trim(lines[i]);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t[0] == '[') {
            size_t close = t.find(']');
            std::string s = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            // The first matching section ends at the next header.
            if (in_section && spot.section_end < 0) spot.section_end = i;
            in_section = strcasecmp(s.c_str(), section) == 0;
            if (in_section && spot.section_line < 0) spot.section_line = i;
            continue;
        }
        if (!in_section) continue;
        size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        if (strcasecmp(Trim(t.substr(0, eq)).c_str(), name) == 0 && spot.key_line < 0) {
            spot.key_line = i;
            spot.value = Trim(t.substr(eq + 1));
        }
    }
    if (spot.section_line >= 0 && spot.section_end < 0) spot.section_end = int(lines.size());
    return spot;
}

std::string Engine::IniRead() {
    std::string text;
    if (ini_file_.empty() || !platform::ReadFile(ini_file_, text)) return {};
    return text;
}

// [SECTION] Interface

void Engine::Ini_SetString(const char* section, const char* name, const char* value) {
    if (ini_file_.empty() || !section || !name) return;
    std::vector<std::string> lines = SplitLines(IniRead());
    IniSpot spot = Find(lines, section, name);
    std::string entry = std::string(name) + "=" + (value ? value : "");
    if (spot.key_line >= 0) {
        lines[spot.key_line] = entry;
    } else if (spot.section_line >= 0) {
        // After the section's last key, before any blank lines that close it.
        int at = spot.section_end;
        while (at - 1 > spot.section_line && Trim(lines[at - 1]).empty()) --at;
        lines.insert(lines.begin() + at, entry);
    } else {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
    }
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    if (!platform::WriteFileAtomically(ini_file_, text)) System_Log("Can't write the settings file");
}

const char* Engine::Ini_GetString(const char* section, const char* name, const char* def_val) {
    if (!section || !name) return def_val;
    IniSpot spot = Find(SplitLines(IniRead()), section, name);
    if (spot.key_line < 0) return def_val;
    ini_value_ = spot.value;
    return ini_value_.c_str();
}

void Engine::Ini_SetInt(const char* section, const char* name, int value) {
    Ini_SetString(section, name, std::to_string(value).c_str());
}

int Engine::Ini_GetInt(const char* section, const char* name, int def_val) {
    if (!section || !name) return def_val;
    IniSpot spot = Find(SplitLines(IniRead()), section, name);
    if (spot.key_line < 0 || spot.value.empty()) return def_val;
    char* end = nullptr;
    long v = strtol(spot.value.c_str(), &end, 10);
    if (end == spot.value.c_str()) return def_val;
    return int(v);
}

}  // namespace engine
