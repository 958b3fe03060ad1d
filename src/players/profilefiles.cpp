// The profile store's files on disk.
#include "players/profilefiles.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>

#include "platform/platform.h"

// [SECTION] File names

// Long enough for every name the profile window lets through (63 characters), short enough
// to stay below the 255 bytes a file name may have, with ".ini" and room to spare.
static const size_t kMaxEscapedBytes = 200;

static bool MustEscape(unsigned char c) {
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
    case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|': case '%':
        return true;
    default: return false;
    }
}

static void AppendEscaped(std::string& out, unsigned char c) {
    static const char* hex = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 15];
}

// The files of the save folder that are not progress files.
static bool IsReservedStem(const std::string& stem) {
    return strcasecmp(stem.c_str(), "ProfileList") == 0 || strcasecmp(stem.c_str(), "Config") == 0;
}

static uint64_t Fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string ProgressFileName(const std::string& name) {
    if (name.empty()) return "%.ini";
    std::string stem;
    const bool escape_first = name[0] == '.' || IsReservedStem(name);
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (MustEscape(c) || (i == 0 && escape_first)) AppendEscaped(stem, c);
        else stem += char(c);
    }
    if (stem.size() > kMaxEscapedBytes) {
        // Cut at the start of a character, so the rest stays valid UTF-8 where the name was.
        size_t cut = kMaxEscapedBytes - 20;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        char hash[24];
        snprintf(hash, sizeof hash, "%%~%016llx", static_cast<unsigned long long>(Fnv1a(name)));
        stem = stem.substr(0, cut) + hash;
    }
    return stem + ".ini";
}

// [SECTION] Names without case

static void DecodeUtf8(const std::string& s, std::u32string& out) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            cp = c;  // a stray byte stands for itself, as the fonts read it
            len = 1;
        }
        out.push_back(cp);
        i += size_t(len);
    }
}

void EncodeUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

static char32_t FoldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;          // Latin-1: À to Þ
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x178) {
        // Latin Extended-A pairs: even upper, odd lower, shifted by one between 0x139 and 0x148
        // and between 0x179 and 0x17E.
        const bool odd_upper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (odd_upper) return (c & 1) ? c + 1 : c;
        return (c & 1) ? c : c + 1;
    }
    if (c == 0x178) return 0xFF;                                     // Ÿ
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;       // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                     // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

std::string NameKey(const std::string& name) {
    std::u32string cps;
    DecodeUtf8(name, cps);
    std::string out;
    for (char32_t c : cps) EncodeUtf8(FoldCase(c), out);
    return out;
}

// [SECTION] Documents

bool ParseIniText(const std::string& text, CSimpleIniA& doc, const char* section) {
    doc.Reset();
    if (doc.LoadData(text) < 0) return false;
    return doc.GetSectionSize(section) >= 0;
}

IniFileState ReadIniFile(const std::string& path, CSimpleIniA& doc, const char* section) {
    doc.Reset();
    if (!platform::FileExists(path)) return IniFileState::Missing;
    std::string text;
    if (!platform::ReadFile(path, text)) return IniFileState::Broken;
    return ParseIniText(text, doc, section) ? IniFileState::Read : IniFileState::Broken;
}

bool WriteIniFile(const std::string& path, CSimpleIniA& doc) {
    std::string text;
    if (doc.Save(text) < 0) return false;
    std::string crlf;
    crlf.reserve(text.size() + 64);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf += '\r';
        crlf += text[i];
    }
    std::string old;
    if (platform::ReadFile(path, old) && old == crlf) return true;
    return platform::WriteFileAtomically(path, crlf);
}

std::string SetAside(const std::string& path) {
    std::string target = path + ".bad";
    for (int n = 2; platform::FileExists(target) && n < 1000; ++n) target = path + ".bad." + std::to_string(n);
    if (platform::FileExists(target)) return {};
    if (std::rename(path.c_str(), target.c_str()) != 0) return {};
    return target;
}
