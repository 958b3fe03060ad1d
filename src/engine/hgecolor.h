// Colours as four floats (0..1) with arithmetic, and conversion to and from ARGB words.
#pragma once

#include "engine/hge.h"

// Holds a colour as four unclamped floats, so sums, differences and scalings can run below 0 or
// above 1 between steps without losing information. A packed ARGB word comes in through
// SetHWColor, the operators work channel by channel with alpha treated like the rest, and
// GetHWColor packs the result. Packing limits a copy of each channel, so the stored values change
// only when Clamp or an assigning operation is called.
class hgeColorRGB {
public:
    float r, g, b, a;

    hgeColorRGB(float _r, float _g, float _b, float _a) : r(_r), g(_g), b(_b), a(_a) {}
    explicit hgeColorRGB(DWORD col) { SetHWColor(col); }
    hgeColorRGB() : r(0), g(0), b(0), a(0) {}

    hgeColorRGB operator-(const hgeColorRGB& c) const { return hgeColorRGB(r - c.r, g - c.g, b - c.b, a - c.a); }
    hgeColorRGB operator+(const hgeColorRGB& c) const { return hgeColorRGB(r + c.r, g + c.g, b + c.b, a + c.a); }
    hgeColorRGB operator*(const hgeColorRGB& c) const { return hgeColorRGB(r * c.r, g * c.g, b * c.b, a * c.a); }
    hgeColorRGB& operator-=(const hgeColorRGB& c) { r -= c.r; g -= c.g; b -= c.b; a -= c.a; return *this; }
    hgeColorRGB& operator+=(const hgeColorRGB& c) { r += c.r; g += c.g; b += c.b; a += c.a; return *this; }
    // Compares floats exactly, so two colours that pack to the same ARGB word can still differ
    // here.
    bool operator==(const hgeColorRGB& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const hgeColorRGB& c) const { return !(*this == c); }
    hgeColorRGB operator/(float s) const { return hgeColorRGB(r / s, g / s, b / s, a / s); }
    hgeColorRGB operator*(float s) const { return hgeColorRGB(r * s, g * s, b * s, a * s); }
    hgeColorRGB& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }

    // Limits every channel to 0..1.
    void Clamp() {
        r = Clamp01(r); g = Clamp01(g); b = Clamp01(b); a = Clamp01(a);
    }
    void SetHWColor(DWORD col) {
        a = float(GETA(col)) / 255.0f;
        r = float(GETR(col)) / 255.0f;
        g = float(GETG(col)) / 255.0f;
        b = float(GETB(col)) / 255.0f;
    }
    // The colour as an ARGB word; channels outside 0..1 are limited first.
    DWORD GetHWColor() const {
        return ARGB(Byte(a), Byte(r), Byte(g), Byte(b));
    }

private:
    static float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
    // Adding 0.5 before truncation rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Limiting first
    // matters because ARGB adds the shifted bytes, and a value above 255 would carry into the next
    // channel.
    static DWORD Byte(float v) { return DWORD(Clamp01(v) * 255.0f + 0.5f); }
};

inline hgeColorRGB operator*(float s, const hgeColorRGB& c) { return c * s; }
