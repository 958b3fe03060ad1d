// Controls for runners that drive the engine without a person at the window: the replay
// runner and the tests. The game never calls these.
//
// In headless mode the window is made on SDL's offscreen driver (or, with on_display, shown
// on the display the game would use) with the software renderer, every frame lasts a fixed
// time, input comes only from the Inject functions, and frames are recorded but rasterised
// only when SaveFrame asks for one (or every frame with draw_all, or every draw_every-th).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct HeadlessOptions {
    float frame_seconds = 1.0f / 60.0f;  // Timer_GetDelta of every frame
    bool draw_all = false;               // rasterise every frame, for measuring the renderer
    int draw_every = 0;                  // rasterise every so many frames (0: only those saved)
    uint32_t seed = 1;                   // the random generator's seed (0 is a seed like any other)
    // The window shown on the platform's own display instead of SDL's offscreen driver, its
    // frames put there as the game puts them: to watch a run, or to time the presents.
    bool on_display = false;
};

// Call before hgeCreate's System_Initiate.
void SetHeadless(const HeadlessOptions& options);
bool IsHeadless();

// Called at the start of every frame, before the frame function; returning false ends the
// loop as if the frame function had returned true. Runners feed their input from here.
void SetFrameHook(std::function<bool()> hook);

// Input as the platform would deliver it; it is seen by the frame that follows.
void InjectMouseMove(float x, float y);          // game pixels
void InjectMouseButton(int key, bool down);      // HGEK_LBUTTON or HGEK_RBUTTON
void InjectKey(int key, bool down);              // an HGEK_ code
void InjectText(const std::string& utf8);        // characters typed, delivered one per frame
void InjectFocus(bool gained);
void InjectMouseInside(bool inside);

// Writes the last completed frame as a PNG of the game's screen size. False on failure.
bool SaveFrame(const std::string& path);

// Number of frames the loop has run.
long FrameCount();

// Whether stretched rectangles that reach past the screen's edge are drawn from copies kept
// between frames (the default) or every time by SDL, the reference the tests compare with.
void KeepStretchedCopies(bool keep);

// Whether unscaled rectangles go onto the software renderer's picture through our blitter (the
// default) or through SDL's, the reference the tests compare with.
void UseOwnBlits(bool own);

// Whether the software renderer draws again only the parts of a frame that differ from the
// last one (the default) or every frame whole, the reference the tests and benchmarks compare
// with.
void DrawChangesOnly(bool only);

// With check on, every frame drawn in parts is drawn whole as well and the two pictures are
// compared, for the tests: counts of frames drawn in parts, drawn whole, and drawn in parts
// that differed from the whole.
struct PartialFrames {
    long in_parts = 0, whole = 0, differed = 0;
};
void CheckPartialFrames(bool check);
PartialFrames PartialFrameCounts();

// The bytes of screen layers' pixels held now: in SDL's textures, read back for the software
// renderer to draw from, and in the one SDL texture kept spare for the next layer drawn into
// (for some 180 screen scenes after a layer let it go). A layer read back holds no SDL copy
// until SDL needs one.
struct LayerBytes {
    size_t in_sdl = 0, read_back = 0, spare = 0;
};
LayerBytes LayerPixelBytes();

}  // namespace engine
