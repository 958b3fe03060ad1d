// Parsing replay scripts.
#include "script.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "engine/hge.h"

namespace replay {

// [SECTION] Helpers

// Splits a line into words; a word in double quotes may hold spaces ("\"" and "\\" escape).
static bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isspace((unsigned char)line[i])) ++i;
        if (i >= line.size()) break;
        std::string w;
        // A quote opens a quoted word only at the word's start. Inside a bare word it is an
        // ordinary character, so a"b c" gives the two words a"b and c".
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // The character after a backslash is taken as it stands, whatever it is, so an
                // escaped quote doesn't close the word and \n gives a plain n.
                if (c == '\\' && i < line.size()) {
                    w += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
            w = "\"" + w + "\"";  // quoted words keep a mark: `set` tells text from numbers by it
        } else {
            while (i < line.size() && !isspace((unsigned char)line[i])) w += line[i++];
        }
        words.push_back(w);
    }
    return true;
}

// Takes off the marks SplitWords put back around a quoted word. The length test keeps a lone
// quote, which is both front and back, from being cut.
static std::string Unquote(const std::string& w) {
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"') return w.substr(1, w.size() - 2);
    return w;
}

// The number must take up the whole word: "1.5x" fails because end stops at the x. The empty word
// is refused first, since there end would already stand on the terminator and look like success.
static bool ToFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = strtof(s.c_str(), &end);
    return end && *end == 0;
}

static bool ToLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = strtol(s.c_str(), &end, 10);
    return end && *end == 0;
}

// 0 stands for an unknown name; the callers test for it to reject the line.
static int ButtonFromName(const std::string& s) {
    if (s == "left") return HGEK_LBUTTON;
    if (s == "right") return HGEK_RBUTTON;
    return 0;
}

int KeyCodeFromName(const std::string& name) {
    static const struct { const char* name; int key; } kKeys[] = {
        {"enter", HGEK_ENTER}, {"escape", HGEK_ESCAPE}, {"backspace", HGEK_BACKSPACE},
        {"delete", HGEK_DELETE}, {"left", HGEK_LEFT}, {"right", HGEK_RIGHT},
        {"up", HGEK_UP}, {"down", HGEK_DOWN}, {"space", HGEK_SPACE}, {"tab", HGEK_TAB},
    };
    for (const auto& k : kKeys)
        if (name == k.name) return k.key;
    // Letters are taken in either case and rely on the key codes running in alphabetical order:
    // "c" and "C" both give HGEK_A + 2. The named keys above must match exactly.
    if (name.size() == 1 && isalpha((unsigned char)name[0])) return HGEK_A + (toupper((unsigned char)name[0]) - 'A');
    if (name.size() == 1 && isdigit((unsigned char)name[0])) return HGEK_0 + (name[0] - '0');
    return 0;
}

// [SECTION] Parser

bool ParseScript(const std::string& source, std::vector<Step>& steps, int& error_line, std::string& error) {
    std::istringstream in(source);
    std::string raw;
    int line_no = 0;
    // Returns false so that a branch can leave the parser with "return fail(...)". line_no is
    // captured by reference, so the line reported is the one being read.
    auto fail = [&](const std::string& why) {
        error_line = line_no;
        error = why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++line_no;
        // getline cuts at the line feed only, so a script with Windows line ends leaves a carriage
        // return here.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // '#' starts a comment, except inside quotes.
        bool quoted = false;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '"' && (i == 0 || raw[i - 1] != '\\')) quoted = !quoted;
            if (raw[i] == '#' && !quoted) {
                raw.resize(i);
                break;
            }
        }
        std::vector<std::string> w;
        std::string why;
        if (!SplitWords(raw, w, why)) return fail(why);
        if (w.empty()) continue;
        const std::string& cmd = w[0];
        size_t argc = w.size() - 1;
        Step s{Step::Frames};
        s.line = line_no;
        // Takes the step by value and stamps the line number on the copy. A branch can thus push b
        // for the press, change b.down and push it again for the release.
        auto push = [&](Step st) { st.line = line_no; steps.push_back(st); };
        auto frames = [&](long n) {
            Step f{Step::Frames};
            f.n = n;
            push(f);
        };
        // Reads w[i] and w[i + 1] without a bounds check, so the callers test argc first and rely
        // on || to stop there.
        auto point = [&](size_t i, float& x, float& y) { return ToFloat(w[i], x) && ToFloat(w[i + 1], y); };

        if (cmd == "frames") {
            if (argc != 1 || !ToLong(w[1], s.n) || s.n < 0) return fail("frames N");
            push(s);
        } else if (cmd == "wait") {
            s.kind = Step::WaitSeconds;
            if (argc != 1 || !ToFloat(w[1], s.seconds) || s.seconds < 0) return fail("wait SECONDS");
            push(s);
        } else if (cmd == "move") {
            s.kind = Step::Move;
            if (argc != 2 || !point(1, s.x, s.y)) return fail("move X Y");
            push(s);
        } else if (cmd == "press" || cmd == "release") {
            s.kind = Step::Button;
            if (argc != 1 || !(s.key = ButtonFromName(w[1]))) return fail(cmd + " left|right");
            s.down = cmd == "press";
            push(s);
        } else if (cmd == "click") {
            // Becomes move, press, one frame, release, one frame. The runner goes through steps
            // until one asks for frames, so without the frame in the middle press and release
            // would both be injected before the same frame.
            Step m{Step::Move};
            if ((argc != 2 && argc != 3) || !point(1, m.x, m.y)) return fail("click X Y [left|right]");
            int button = argc == 3 ? ButtonFromName(w[3]) : HGEK_LBUTTON;
            if (!button) return fail("click X Y [left|right]");
            push(m);
            Step b{Step::Button};
            b.key = button;
            b.down = true;
            push(b);
            frames(1);
            b.down = false;
            push(b);
            frames(1);
        } else if (cmd == "drag") {
            // The button goes down at the first point and gets a frame there, then the pointer
            // moves and gets a frame at the second point with the button still held; only then is
            // it released.
            Step m1{Step::Move}, m2{Step::Move};
            if (argc != 4 || !point(1, m1.x, m1.y) || !point(3, m2.x, m2.y)) return fail("drag X1 Y1 X2 Y2");
            Step b{Step::Button};
            b.key = HGEK_LBUTTON;
            b.down = true;
            push(m1);
            push(b);
            frames(1);
            push(m2);
            frames(1);
            b.down = false;
            push(b);
            frames(1);
        } else if (cmd == "key") {
            Step k{Step::Key};
            if (argc != 1 || !(k.key = KeyCodeFromName(Unquote(w[1])))) return fail("key NAME");
            // One frame separates key down from key up. None follows the release, so the steps
            // after it are run before the next frame too.
            k.down = true;
            push(k);
            frames(1);
            k.down = false;
            push(k);
        } else if (cmd == "text") {
            if (argc < 1) return fail("text STRING");
            std::string text;
            // Unquoted words are joined by a single space, however many stood between them in the
            // script; quotes keep a run of spaces.
            for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + Unquote(w[i]);
            s.kind = Step::Text;
            s.text = text;
            push(s);
            // One character a frame: count code points, not bytes.
            long chars = 0;
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so a two-byte
            // letter asks for one frame. An empty text gives a step of 0 frames, which the runner
            // passes over.
            for (unsigned char c : text)
                if ((c & 0xC0) != 0x80) ++chars;
            frames(chars);
        } else if (cmd == "focus") {
            s.kind = Step::Focus;
            if (argc != 1 || (w[1] != "lost" && w[1] != "gained")) return fail("focus lost|gained");
            s.down = w[1] == "gained";
            push(s);
        } else if (cmd == "shot") {
            s.kind = Step::Shot;
            if (argc != 1) return fail("shot NAME");
            s.text = Unquote(w[1]);
            // The runner joins the name to its output folder and adds ".png", so a separator would
            // send the picture into another folder.
            for (char c : s.text)
                if (c == '/' || c == '\\') return fail("shot NAME: a name, not a path");
            push(s);
        } else if (cmd == "dump") {
            if (argc != 0) return fail("dump");
            s.kind = Step::Dump;
            push(s);
        } else if (cmd == "call") {
            if (argc < 1) return fail("call FUNCTION ARG");
            s.kind = Step::Call;
            // The function name is kept as written, marks included, so a quoted name matches no
            // entry. The arguments lose their marks, unlike the value of set.
            s.text = w[1];
            for (size_t i = 2; i < w.size(); ++i) s.args.push_back(Unquote(w[i]));
            push(s);
        } else if (cmd == "set") {
            if (argc < 2) return fail("set NAME VALUE");
            s.kind = Step::Set;
            s.text = w[1];
            std::string value;
            // The words are joined again so that a list written with spaces stays one value:
            // [true, false] is split into "[true," and "false]" and comes back whole. Quote marks
            // stay on, as the string rows need them.
            for (size_t i = 2; i < w.size(); ++i) value += (i > 2 ? " " : "") + w[i];
            s.args.push_back(value);
            push(s);
        } else if (cmd == "quit") {
            if (argc != 0) return fail("quit");
            s.kind = Step::Quit;
            push(s);
        } else {
            return fail("unknown command '" + cmd + "'");
        }
    }
    return true;
}

}  // namespace replay
