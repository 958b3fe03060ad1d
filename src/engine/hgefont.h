// Bitmap fonts in the AngelCode BMFont text format (".fnt" with PNG pages), UTF-8 text.
//
// The file's "info", "common", "page", "char" and "kerning" lines are read; pages are loaded
// by name relative to the font file's folder, from the packs or from disk. A font file that
// cannot be read, or that names a page that cannot be loaded, gives a font that draws nothing
// (and measures 0); one log line says which.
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
    // end, right end or middle of each line by align. "\n" starts a new line.
    void Render(float x, float y, int align, const char* string);
    void printf(float x, float y, int align, const char* format, ...) __attribute__((format(printf, 5, 6)));
    // Word-wrapped into the box (x, y, w, h), with the box's horizontal and vertical alignment.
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

    // Splits text into lines that fit width (words kept whole where they fit), for printfb
    // and for callers that lay out text themselves.
    std::vector<std::string> WrapLines(const char* text, float width) const;

private:
    struct Glyph {
        int page = 0;
        float x = 0, y = 0, w = 0, h = 0;  // in the page texture
        float xoffset = 0, yoffset = 0, xadvance = 0;
    };
    const Glyph* Find(int cp) const;
    float LineWidth(const char* begin, const char* end) const;
    void RenderLine(float x, float y, const char* begin, const char* end);

    bool loaded = false;
    std::vector<HTEXTURE> pages;
    std::unordered_map<int, Glyph> glyphs;
    std::unordered_map<long long, float> kerning;  // (first << 32 | second) -> amount
    float fHeight = 0, fBase = 0;
    float fScale = 1, fProportion = 1, fRot = 0, fTracking = 0, fSpacing = 1, fZ = 0.5f;
    int nBlend = BLEND_DEFAULT;
    DWORD color = 0xFFFFFFFF;
};
