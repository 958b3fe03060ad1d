// Reading ".lng" string tables.
#include "engine/hgestrings.h"

#include <cstdlib>

#include "engine/engine_internal.h"

// [SECTION] Parser

namespace {

// Parses the quoted text starting at s[i] == '"'; false when the closing quote is missing.
bool ParseQuoted(const std::string& s, size_t i, std::string& out) {
    out.clear();
    for (++i; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return true;
        // A backslash takes the next character with it, so an escaped quote does not end the text.
        // A lone backslash at the very end is kept, but the closing quote is then missing and the
        // parse fails.
        if (c == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            switch (n) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: out += '\\'; out += n; break;  // unknown escapes stay as written
            }
            continue;
        }
        out += c;
    }
    return false;
}

std::string Trim(const std::string& s) {
    // Dropping '\r' lets files with Windows line ends parse like the others.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

// [SECTION] Table

hgeStringTable::hgeStringTable(const char* filename) : file_(filename ? filename : "") {
    engine::Engine* e = engine::Instance();
    DWORD size = 0;
    char* data = e && filename ? (char*)e->Resource_Load(filename, &size) : nullptr;
    if (!data) {
        if (e) e->System_Log("String table '%s' can't be read", file_.c_str());
        return;
    }
    // The length comes from size, not from a terminator, and the copy lets the resource be freed
    // at once. A non-null data implies that e is set.
    std::string text(data, size);
    e->Resource_Free(data);
    if (text.size() >= 3 && (unsigned char)text[0] == 0xEF && (unsigned char)text[1] == 0xBB &&
        (unsigned char)text[2] == 0xBF)
        text.erase(0, 3);  // a byte-order mark some editors write
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // A last line without a line break ends at the text's end; pos then passes the size and
        // the loop stops.
        if (nl == std::string::npos) nl = text.size();
        std::string line = Trim(text.substr(pos, nl - pos));
        pos = nl + 1;
        if (line.empty() || line[0] == ';') continue;
        // The first '=' splits the line, so the text may contain more of them but a key cannot.
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Trim(line.substr(0, eq));
        size_t quote = line.find('"', eq + 1);
        if (key.empty() || quote == std::string::npos) continue;
        if (!Trim(line.substr(eq + 1, quote - eq - 1)).empty()) continue;  // text must be quoted
        std::string value;
        // Whatever follows the closing quote is ignored.
        if (!ParseQuoted(line, quote, value)) continue;
        strings_[key] = value;
    }
}

const char* hgeStringTable::GetString(const char* name) {
    if (!name) return "";
    auto it = strings_.find(name);
    if (it != strings_.end()) return it->second.c_str();
    // The set does two jobs: insert reports whether the key is new, which limits the log to one
    // line per key, and it owns a copy of the name. Its elements stay in place when the set grows,
    // so pointers returned earlier remain valid.
    auto [m, fresh] = missing_.insert(name);
    if (fresh)
        if (engine::Engine* e = engine::Instance())
            e->System_Log("String table '%s' has no text '%s'", file_.c_str(), name);
    return m->c_str();
}

bool hgeStringTable::Has(const char* name) const { return name && strings_.count(name) > 0; }
