// Bitmap fonts in the AngelCode BMFont text format (".fnt" with PNG pages), UTF-8 text.
//
// The file's "common" (lineHeight, base), "page" (id, file), "char" (id, x, y, width, height,
// xoffset, yoffset, xadvance, page) and "kerning" (first, second, amount) lines are read; other
// lines and keys are ignored. Pages are loaded by name relative to the font file's folder, from
// the packs or from disk. A font file that cannot be read, or that names a page that cannot be
// loaded, gives a font that draws nothing (and measures 0); one log line says which.
//
// Text is UTF-8; a byte that is not part of a valid sequence counts as a Latin-1 character.
// A character the font lacks is drawn as its '?' (no-break spaces as spaces). Lines are drawn
// at whole pixels when the font is not rotated, so glyphs at their own size stay sharp.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/hge.h"

#define HGETEXT_LEFT 0
#define HGETEXT_RIGHT 1
#define HGETEXT_CENTER 2
#define HGETEXT_HORZMASK 0x03
#define HGETEXT_TOP 0
#define HGETEXT_BOTTOM 4
#define HGETEXT_MIDDLE 8
#define HGETEXT_VERTMASK 0x0C

class hgeFont {
public:
    explicit hgeFont(const char* filename, bool bMipmap = false);
    ~hgeFont();
    hgeFont(const hgeFont&) = delete;
    hgeFont& operator=(const hgeFont&) = delete;

    // Draws text with its reference point at (x, y): the top of the first line, and the left
    // end, right end or middle of each line by align (the vertical bits are ignored here).
    // "\n" starts a new line, GetHeight() x spacing below the last.
    void Render(float x, float y, int align, const char* string);
    void printf(float x, float y, int align, const char* format, ...) __attribute__((format(printf, 5, 6)));
    // Word-wrapped into the box (x, y, w, h) (see WrapLines), with the box's horizontal and
    // vertical alignment; lines that do not fit h are still drawn.
    void printfb(float x, float y, float w, float h, int align, const char* format, ...)
        __attribute__((format(printf, 7, 8)));

    void SetColor(DWORD col) { color = col; }
    void SetZ(float z) { fZ = z; }
    void SetBlendMode(int blend) { nBlend = blend; }
    void SetScale(float scale) { fScale = scale; }
    void SetProportion(float prop) { fProportion = prop; }
    void SetRotation(float rot) { fRot = rot; }
    void SetTracking(float tracking) { fTracking = tracking; }
    void SetSpacing(float spacing) { fSpacing = spacing; }

    DWORD GetColor() const { return color; }
    int GetBlendMode() const { return nBlend; }
    float GetScale() const { return fScale; }
    float GetSpacing() const { return fSpacing; }
    // Width of the widest line, in screen pixels at the current scale.
    float GetStringWidth(const char* string, bool bMultiline = true) const;
    // Line height at the current scale.
    float GetHeight() const { return fHeight * fScale; }
    bool IsLoaded() const { return loaded; }

    // Splits text into lines that fit width in screen pixels at the current scale, for printfb
    // and for callers that lay out text themselves: "\n" always breaks, a line breaks at the
    // blanks before a word that would not fit, a word wider than width is cut between
    // characters. Blanks at the start and end of each line are dropped, those between words
    // kept. width <= 0: no wrapping.
    std::vector<std::string> WrapLines(const char* text, float width) const;

private:
    struct Glyph {
        int page = 0;
        float x = 0, y = 0, w = 0, h = 0;  // in the page texture
        float xoffset = 0, yoffset = 0, xadvance = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates
    };
    // A measured stretch of text: its width, its last code point (for kerning) and how many
    // glyphs it has (for tracking).
    struct Run {
        float width = 0;
        int prev = -1, count = 0;
    };
    void Unload();
    const Glyph* Find(int cp) const;
    const Glyph* GlyphFor(int cp) const;
    float Kerning(int first, int second) const;
    void Extend(Run& run, const char* begin, const char* end) const;
    float LineWidth(const char* begin, const char* end) const;
    void RenderLine(float refx, float refy, float dx, float dy, const char* begin, const char* end);

    bool loaded = false;
    std::vector<HTEXTURE> pages;
    std::unordered_map<int, Glyph> glyphs;
    std::unordered_map<long long, float> kerning;  // (first << 32 | second) -> amount
    const Glyph* fallback = nullptr;               // drawn for characters the font lacks ('?')
    float fHeight = 0, fBase = 0;
    float fScale = 1, fProportion = 1, fRot = 0, fTracking = 0, fSpacing = 1, fZ = 0.5f;
    int nBlend = BLEND_DEFAULT;
    DWORD color = 0xFFFFFFFF;
};
