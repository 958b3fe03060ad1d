// The draw calls the play field made, recorded in order through the linker's --wrap
// (CMakeLists.txt); none of them reaches the engine, so no renderer is needed.
#pragma once

#include <string>
#include <vector>

#include "engine/hge.h"

struct DrawCall {
    enum Kind { Sprite, Stretch, Text, System, Manager } kind;
    const void* object;   // the sprite, font, particle system or manager
    float x1, y1, x2, y2;  // Sprite: the hot spot's place; Stretch: the rectangle; Text: the reference point
    DWORD colour;          // of the sprite or font at the time of the call
    int blend;
    float tex_w;           // width of the sprite's texture rectangle
    int align;
    std::string text;
};

extern std::vector<DrawCall> g_draws;
// Width the fonts report: 10 pixels per byte, so positions that depend on it are known.
constexpr float kTestGlyphWidth = 10;
