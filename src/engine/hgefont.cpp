// Bitmap fonts: reading BMFont text files and their pages, measuring, wrapping and drawing
// UTF-8 text as one quad per glyph.
#include "engine/hgefont.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/engine_internal.h"

// [SECTION] Helpers

namespace {

// These limits bound what a font file can make the loader store. Page ids from 64 up are skipped,
// and once the glyph or kerning table is full, further lines of that kind are skipped while the
// rest of the file is still read.
constexpr int kMaxPages = 64;
constexpr size_t kMaxGlyphs = 65536;
constexpr size_t kMaxKerning = 65536;

// Decodes one code point and advances p. A byte that does not start a valid UTF-8 sequence is
// taken as a Latin-1 character, so text saved in the old single-byte encoding still shows.
int NextCodePoint(const char*& p, const char* end) {
    // The caller must make sure that p is before end, because the first byte is read without a
    // check. The bytes are read as unsigned so that values from 0x80 up compare and shift as
    // positive numbers.
    const unsigned char* s = (const unsigned char*)p;
    unsigned c = s[0];
    // The high bits of the first byte give the sequence length; 0 marks a byte that can't start
    // one. A sequence that would run past end is treated the same way, so the loop below stays
    // inside the buffer.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 1 || len == 0 || end - p < len) {
        ++p;
        return int(c);
    }
    // The mask keeps the payload bits of the first byte, and each following byte adds six more.
    // For 0xC3 0xA9, len is 2: 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9.
    unsigned cp = c & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            ++p;
            return int(c);
        }
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    static const unsigned kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Codes written with more bytes than they need, surrogates and values above 0x10FFFF are
    // refused. The pair 0xC0 0x80 decodes to 0, which is below the two-byte minimum 0x80. Just one
    // byte is consumed then, so the bytes after it are decoded on their own.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++p;
        return int(c);
    }
    p += len;
    return int(cp);
}

// One line of a BMFont text file: its tag and its key=value pairs (values may be quoted).
struct FntLine {
    // The views point into the text given to ParseLine and own nothing, so that text must outlive
    // the FntLine.
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> attrs;

    // When a key is repeated the first value wins. A missing key and an empty value both come back
    // empty; Has tells them apart.
    std::string_view Get(std::string_view key) const {
        for (auto& [k, v] : attrs)
            if (k == key) return v;
        return {};
    }
    bool Has(std::string_view key) const {
        for (auto& a : attrs)
            if (a.first == key) return true;
        return false;
    }
    int Int(std::string_view key, int def = 0) const {
        std::string_view v = Get(key);
        if (v.empty()) return def;
        // A view has no terminating zero, which strtol needs, so the value is copied first, up to
        // 24 characters.
        std::string s(v.substr(0, std::min<size_t>(v.size(), 24)));
        char* end = nullptr;
        long n = std::strtol(s.c_str(), &end, 10);
        if (end == s.c_str()) return def;
        // The clamp makes the result fit an int, and whole numbers up to a million convert to
        // float exactly, which matters because the loader stores the metrics as floats.
        return int(std::clamp(n, -1000000L, 1000000L));
    }
};

// Counting '\r' as a blank lets files with Windows line endings parse like the others.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line in one pass with the index i. The line page id=0 file="my font.png" gives the tag
// page and two pairs, and the quotes keep the blank inside the file name. A quote that is not
// closed takes the rest of the line.
FntLine ParseLine(std::string_view line) {
    FntLine out;
    size_t i = 0, n = line.size();
    while (i < n && IsBlank(line[i])) ++i;
    size_t t = i;
    while (i < n && !IsBlank(line[i])) ++i;
    out.tag = line.substr(t, i - t);
    while (i < n) {
        while (i < n && IsBlank(line[i])) ++i;
        size_t k = i;
        while (i < n && line[i] != '=' && !IsBlank(line[i])) ++i;
        std::string_view key = line.substr(k, i - k);
        if (i >= n || line[i] != '=') continue;  // a word without a value
        ++i;
        std::string_view value;
        if (i < n && line[i] == '"') {
            size_t v = ++i;
            while (i < n && line[i] != '"') ++i;
            value = line.substr(v, i - v);
            if (i < n) ++i;
        } else {
            size_t v = i;
            while (i < n && !IsBlank(line[i])) ++i;
            value = line.substr(v, i - v);
        }
        // A value with nothing before its '=' is dropped.
        if (!key.empty()) out.attrs.emplace_back(key, value);
    }
    return out;
}

std::string Format(const char* format, va_list args) {
    va_list copy;
    // vsnprintf uses up the argument list it is given. The first attempt therefore runs on a copy,
    // leaving args fresh for the second one.
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return {};
    // n leaves out the terminating zero, so up to 511 characters fit the stack buffer. A text of
    // 600 characters gets a string of 601 for the second call, which is then trimmed back to 600.
    if (size_t(n) < sizeof small) return std::string(small, size_t(n));
    std::string big(size_t(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    big.resize(size_t(n));
    return big;
}

}  // namespace

// [SECTION] Loading

hgeFont::hgeFont(const char* filename, bool) {
    // Failures leave loaded false, which is what the measuring and drawing methods test, so a
    // caller can go on using the font object. The lines are parsed first and the pages loaded
    // after, because page and char lines are matched by id and not by their order in the file.
    HGE* e = engine::Instance();
    std::string name = filename ? filename : "";
    DWORD size = 0;
    char* data = e && filename ? (char*)e->Resource_Load(filename, &size) : nullptr;
    if (!data) {
        if (e) e->System_Log("Font '%s' can't be read; it draws nothing", name.c_str());
        return;
    }
    // The text is copied so that the engine's buffer can be released at once; the views made while
    // parsing point into this copy.
    std::string text(data, size);
    e->Resource_Free(data);

    // Pages are named relative to the font file's folder, with the separator the caller used.
    size_t slash = name.find_last_of("\\/");
    std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);

    std::vector<std::string> page_files;
    std::string_view all(text);
    size_t pos = 0;
    while (pos < all.size()) {
        size_t nl = all.find('\n', pos);
        // The last line may lack a newline; it then ends where the text ends.
        if (nl == std::string_view::npos) nl = all.size();
        FntLine l = ParseLine(all.substr(pos, nl - pos));
        pos = nl + 1;
        if (l.tag == "common") {
            fHeight = float(l.Int("lineHeight"));
            fBase = float(l.Int("base"));
        } else if (l.tag == "page") {
            // The default of -1 makes a line without an id fail the range check below instead of
            // passing as page 0.
            int id = l.Int("id", -1);
            std::string_view file = l.Get("file");
            if (id < 0 || id >= kMaxPages || file.empty()) continue;
            // Ids may come in any order or leave gaps. If page 2 comes first the list grows to
            // three entries, and those not named later stay empty and load nothing.
            if (int(page_files.size()) <= id) page_files.resize(size_t(id) + 1);
            page_files[size_t(id)] = std::string(file);
        } else if (l.tag == "char") {
            int id = l.Int("id", -1);
            if (id < 0 || id > 0x10FFFF || glyphs.size() >= kMaxGlyphs) continue;
            Glyph g;
            g.page = l.Int("page");
            g.x = float(l.Int("x"));
            g.y = float(l.Int("y"));
            g.w = float(std::max(l.Int("width"), 0));
            g.h = float(std::max(l.Int("height"), 0));
            g.xoffset = float(l.Int("xoffset"));
            g.yoffset = float(l.Int("yoffset"));
            g.xadvance = float(l.Int("xadvance"));
            // A repeated id replaces the earlier glyph.
            glyphs[id] = g;
        } else if (l.tag == "kerning") {
            if (kerning.size() >= kMaxKerning || !l.Has("first") || !l.Has("second")) continue;
            long long key = ((long long)l.Int("first") << 32) | (unsigned)l.Int("second");
            kerning[key] = float(l.Int("amount"));
        }
    }

    if (fHeight <= 0 || glyphs.empty() || page_files.empty()) {
        e->System_Log("Font '%s' has no line height, glyphs or pages; it draws nothing", name.c_str());
        Unload();
        return;
    }
    // Handles start at 0 so that Unload, called when a later page fails, frees just the pages
    // loaded so far.
    pages.assign(page_files.size(), 0);
    std::vector<float> page_w(pages.size(), 1.0f), page_h(pages.size(), 1.0f);
    for (size_t i = 0; i < page_files.size(); ++i) {
        if (page_files[i].empty()) continue;
        std::string path = folder + page_files[i];
        DWORD bytes = 0;
        void* png = e->Resource_Load(path.c_str(), &bytes);
        HTEXTURE tex = png ? e->Texture_Load((const char*)png, bytes, false) : 0;
        if (png) e->Resource_Free(png);
        if (!tex) {
            e->System_Log("Font '%s': page '%s' can't be loaded; the font draws nothing", name.c_str(), path.c_str());
            Unload();
            return;
        }
        pages[i] = tex;
        // A size of at least 1 keeps the divisions for the texture coordinates below from dividing
        // by zero.
        page_w[i] = float(std::max(e->Texture_GetWidth(tex), 1));
        page_h[i] = float(std::max(e->Texture_GetHeight(tex), 1));
    }
    // Glyphs on pages the file does not name are dropped; the others get their texture
    // coordinates once.
    for (auto it = glyphs.begin(); it != glyphs.end();) {
        Glyph& g = it->second;
        // RenderLine indexes pages by the glyph's page without a check, so a glyph may stay in the
        // table only if its page is in range and has a texture.
        if (g.page < 0 || g.page >= int(pages.size()) || !pages[size_t(g.page)]) {
            it = glyphs.erase(it);
            continue;
        }
        // Pixels become fractions of the page: a glyph at x 64, 16 wide, on a page 256 wide runs
        // from 0.25 to 0.3125.
        g.u0 = g.x / page_w[size_t(g.page)];
        g.v0 = g.y / page_h[size_t(g.page)];
        g.u1 = (g.x + g.w) / page_w[size_t(g.page)];
        g.v1 = (g.y + g.h) / page_h[size_t(g.page)];
        ++it;
    }
    // This pointer leads into the glyph table, so it is taken after the erasing is done. It stays
    // null when the font has no '?'.
    fallback = Find('?');
    loaded = !glyphs.empty();
    if (!loaded) {
        e->System_Log("Font '%s' has no glyph on its pages; it draws nothing", name.c_str());
        Unload();
    }
}

hgeFont::~hgeFont() { Unload(); }

// Also used by the constructor to undo a partial load. If the engine no longer exists the handles
// are dropped without a call. The fallback must be cleared together with the glyphs, since it
// points at one of them.
void hgeFont::Unload() {
    if (HGE* e = engine::Instance())
        for (HTEXTURE t : pages)
            if (t) e->Texture_Free(t);
    pages.clear();
    glyphs.clear();
    kerning.clear();
    fallback = nullptr;
    loaded = false;
}

// [SECTION] Measuring

const hgeFont::Glyph* hgeFont::Find(int cp) const {
    auto it = glyphs.find(cp);
    return it == glyphs.end() ? nullptr : &it->second;
}

// The glyph drawn for a code point: its own, a plain space for the spaces a font may lack,
// else the font's '?'.
const hgeFont::Glyph* hgeFont::GlyphFor(int cp) const {
    if (const Glyph* g = Find(cp)) return g;
    if (cp == 0xA0 || cp == '\t' || cp == 0x2007 || cp == 0x202F)
        if (const Glyph* g = Find(' ')) return g;
    // The result may be null; the measuring and drawing loops then skip the character, with no
    // advance and no tracking.
    return fallback;
}

float hgeFont::Kerning(int first, int second) const {
    // A negative first means that there is no glyph before this one on the line. The amount
    // returned is unscaled, so callers multiply it by their horizontal scale.
    if (kerning.empty() || first < 0) return 0.0f;
    auto it = kerning.find(((long long)first << 32) | (unsigned)second);
    return it == kerning.end() ? 0.0f : it->second;
}

float hgeFont::LineWidth(const char* begin, const char* end) const {
    if (!loaded) return 0.0f;
    float w = 0.0f;
    int prev = -1, count = 0;
    for (const char* p = begin; p < end;) {
        int cp = NextCodePoint(p, end);
        if (cp == '\r') continue;
        const Glyph* g = GlyphFor(cp);
        if (!g) continue;
        // Tracking goes between glyphs, not before the first, and is not scaled. Three glyphs of
        // advance 10 with tracking 2 measure 34 at scale 1 and 64 at scale 2. Extend and
        // RenderLine follow the same rule and must change together with this loop, or aligned and
        // wrapped text would drift from what is drawn.
        if (count++) w += fTracking;
        w += (g->xadvance + Kerning(prev, cp)) * fScale * fProportion;
        prev = cp;
    }
    return w;
}

float hgeFont::GetStringWidth(const char* string, bool bMultiline) const {
    if (!loaded || !string) return 0.0f;
    float widest = 0.0f;
    const char* p = string;
    while (true) {
        const char* e = std::strchr(p, '\n');
        if (!e) e = p + std::strlen(p);
        widest = std::max(widest, LineWidth(p, e));
        // With bMultiline false the measuring ends after the first line.
        if (!*e || !bMultiline) break;
        p = e + 1;
    }
    return widest;
}

// Widens a measured run by the code points of [begin, end), as LineWidth counts them.
void hgeFont::Extend(Run& run, const char* begin, const char* end) const {
    for (const char* p = begin; p < end;) {
        int cp = NextCodePoint(p, end);
        if (cp == '\r') continue;
        const Glyph* g = GlyphFor(cp);
        if (!g) continue;
        // The count and last code point are carried in the run, so adding a text piece by piece
        // gives the kerning and tracking of the whole. WrapLines depends on this when it adds one
        // character at a time.
        if (run.count++) run.width += fTracking;
        run.width += (g->xadvance + Kerning(run.prev, cp)) * fScale * fProportion;
        run.prev = cp;
    }
}

std::vector<std::string> hgeFont::WrapLines(const char* text, float width) const {
    std::vector<std::string> lines;
    if (!text) return lines;
    std::string_view all(text);
    size_t pos = 0;
    while (true) {
        size_t nl = all.find('\n', pos);
        std::string_view para = all.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Without wrapping the paragraph is kept as it is, including its outer blanks.
        if (width <= 0 || !loaded) {
            lines.emplace_back(para);
        } else {
            // Words and the blanks before them: a word goes on the line when it fits, a line
            // never starts with blanks, and a word wider than the box is cut where it must.
            std::string line;
            Run run;
            size_t i = 0;
            while (i < para.size()) {
                size_t ws = i;
                while (i < para.size() && para[i] == ' ') ++i;
                size_t wb = i;
                while (i < para.size() && para[i] != ' ') ++i;
                std::string_view blanks = para.substr(ws, wb - ws), word = para.substr(wb, i - wb);
                if (word.empty()) continue;  // blanks at the end of a paragraph
                if (run.count) {
                    // The word is tried on a copy, so a word that doesn't fit leaves the measured
                    // line unchanged.
                    Run with = run;
                    Extend(with, blanks.data(), blanks.data() + blanks.size());
                    Extend(with, word.data(), word.data() + word.size());
                    if (with.width <= width) {
                        line.append(blanks).append(word);
                        run = with;
                        continue;
                    }
                    lines.push_back(line);
                    line.clear();
                    run = Run();
                }
                // The word starts a line; cut off the longest pieces that fit (at least one
                // character each) while the rest is too wide.
                const char* s = word.data();
                const char* end = s + word.size();
                while (s < end) {
                    Run piece;
                    const char* cut = s;
                    for (const char* p = s; p < end;) {
                        const char* q = p;
                        NextCodePoint(q, end);
                        Run next = piece;
                        Extend(next, p, q);
                        // The test for cut != s lets the first character through whatever its
                        // width, so each round moves forward. With advances of 10 and a width of
                        // 25, "abcde" is cut into "ab" and "cd", and "e" begins a line that later
                        // words can join.
                        if (cut != s && next.width > width) break;
                        piece = next;
                        cut = p = q;
                    }
                    if (cut >= end) {
                        line.assign(s, end);
                        run = piece;
                        break;
                    }
                    lines.emplace_back(s, cut);
                    s = cut;
                }
            }
            // An empty paragraph still adds a line, so blank lines keep their height; text that
            // ends in a newline gets an empty last line.
            lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

// [SECTION] Drawing

void hgeFont::RenderLine(float refx, float refy, float dx, float dy, const char* begin, const char* end) {
    HGE* e = engine::Instance();
    if (!e) return;
    float sx = fScale * fProportion, sy = fScale;
    float c = 1.0f, s = 0.0f;
    if (fRot != 0.0f) {
        c = std::cos(fRot);
        s = std::sin(fRot);
    } else {
        // Whole pixels, so glyphs drawn at their own size stay sharp under bilinear filtering.
        dx = std::floor(refx + dx + 0.5f) - refx;
        // The reference is added before rounding and taken off again after. With refx 100.3 and dx
        // -10.5 the pen lands on 90, so dx becomes -10.3.
        dy = std::floor(refy + dy + 0.5f) - refy;
    }
    hgeQuad q;
    q.blend = nBlend;
    for (hgeVertex& v : q.v) {
        v.col = color;
        v.z = fZ;
    }
    float pen = dx;
    int prev = -1, count = 0;
    for (const char* p = begin; p < end;) {
        int cp = NextCodePoint(p, end);
        if (cp == '\r') continue;
        const Glyph* g = GlyphFor(cp);
        if (!g) continue;
        if (count++) pen += fTracking;
        // Kerning moves the pen before the glyph is placed and the advance moves it after. The
        // glyph offsets shift the quad alone and leave the pen where it is.
        pen += Kerning(prev, cp) * sx;
        prev = cp;
        // Glyphs without a picture, such as a space usually is, just move the pen.
        if (g->w > 0 && g->h > 0) {
            float x0 = pen + g->xoffset * sx, y0 = dy + g->yoffset * sy;
            float x1 = x0 + g->w * sx, y1 = y0 + g->h * sy;
            const float cx[4] = {x0, x1, x1, x0}, cy[4] = {y0, y0, y1, y1};
            for (int i = 0; i < 4; ++i) {
                // Corners are offsets from the reference point and are turned around it, so all
                // lines of one Render call turn as a block. At a quarter turn the offset (10, 0)
                // becomes (0, 10), which is clockwise with y growing downwards.
                q.v[i].x = refx + cx[i] * c - cy[i] * s;
                q.v[i].y = refy + cx[i] * s + cy[i] * c;
            }
            q.v[0].tx = g->u0; q.v[0].ty = g->v0;
            q.v[1].tx = g->u1; q.v[1].ty = g->v0;
            q.v[2].tx = g->u1; q.v[2].ty = g->v1;
            q.v[3].tx = g->u0; q.v[3].ty = g->v1;
            q.tex = pages[size_t(g->page)];
            e->Gfx_RenderQuad(&q);
        }
        pen += g->xadvance * sx;
    }
}

void hgeFont::Render(float x, float y, int align, const char* string) {
    if (!loaded || !string) return;
    // The proportion stretches widths alone and has no part in the line step. A height of 20 at
    // scale 2 and spacing 1.2 steps 48 pixels.
    float line_h = fHeight * fScale * fSpacing;
    float dy = 0.0f;
    const char* p = string;
    while (true) {
        const char* e = std::strchr(p, '\n');
        if (!e) e = p + std::strlen(p);
        float dx = 0.0f;
        switch (align & HGETEXT_HORZMASK) {
        // The alignment goes into the offset and not into x, which leaves (x, y) as the centre of
        // rotation.
        case HGETEXT_RIGHT: dx = -LineWidth(p, e); break;
        case HGETEXT_CENTER: dx = -LineWidth(p, e) * 0.5f; break;
        default: break;
        }
        RenderLine(x, y, dx, dy, p, e);
        if (!*e) break;
        p = e + 1;
        dy += line_h;
    }
}

void hgeFont::printf(float x, float y, int align, const char* format, ...) {
    if (!loaded || !format) return;
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    Render(x, y, align, text.c_str());
}

void hgeFont::printfb(float x, float y, float w, float h, int align, const char* format, ...) {
    if (!loaded || !format) return;
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    // Wrapping comes before placing because the vertical alignment needs the number of lines.
    // Three lines of 20 in a box 100 high start 40 below its top when aligned to the bottom and 20
    // below when in the middle. Text taller than the box starts above it in both cases.
    std::vector<std::string> lines = WrapLines(text.c_str(), w);
    float line_h = fHeight * fScale * fSpacing;
    float total = line_h * float(lines.size());
    float ty = y;
    if ((align & HGETEXT_VERTMASK) == HGETEXT_BOTTOM) ty = y + h - total;
    else if ((align & HGETEXT_VERTMASK) == HGETEXT_MIDDLE) ty = y + (h - total) * 0.5f;
    float tx = x;
    if ((align & HGETEXT_HORZMASK) == HGETEXT_RIGHT) tx = x + w;
    else if ((align & HGETEXT_HORZMASK) == HGETEXT_CENTER) tx = x + w * 0.5f;
    for (const std::string& line : lines) {
        // The vertical bits are already used up in ty, and Render aligns each line against the
        // edge or middle chosen in tx.
        Render(tx, ty, align & HGETEXT_HORZMASK, line.c_str());
        ty += line_h;
    }
}
