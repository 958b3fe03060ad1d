// Where the game draws its pictures, so that what artgen paints lines up with it.
//
// Every backdrop is painted in "scene" coordinates: the wide layout's 1280 x 768 composition,
// x = 0 at the picture's left edge (screen x = w/2 - 640), y = 0 at the top. The left half
// file covers scene x 0..640, the right half 640..1280, each stretched from 1024 x 1024, so
// one scene pixel is 1.6 x 1.333 texture pixels. The narrow layout shows the same picture
// uniformly scaled by 1000/1280 = 0.78125, so scene positions hold for both layouts.
//
// Overlays drawn over the whole picture (door highlights) use the same scene coordinates.
// Overlays drawn as squares of the screen height are worked out for the 1024 x 768 screen,
// where the picture starts at screen x -128 and a square is 768 scene pixels.
#pragma once

namespace layout {

constexpr double kSceneW = 1280, kSceneH = 768;
constexpr double kHalfTex = 1024;                // each half is 1024 x 1024
constexpr double kTexPerSceneX = kHalfTex / 640;  // 1.6
constexpr double kTexPerSceneY = kHalfTex / 768;  // 1.333
constexpr double kNarrowScale = 1000.0 / 1280.0;  // 0.78125

// Reference screen for the streak squares: 1024 x 768, picture origin at screen x -128.
constexpr double kRefScreenH = 768;
constexpr double kRefPictureX = -128;

// [SECTION] Nature (lake shore)

// The water mesh is 512 x 512 screen pixels, its top-left at (w/2 - 390, 254) wide and at
// (w/2 - 390, 88) narrow. Its first row and column of cells fade from black, so the halves stay
// opaque over them; the water shows only where both layouts have clean water.
constexpr double kWaterWideX = 250, kWaterWideY = 254;                 // scene, wide
constexpr double kWaterNarrowX = 110 / kNarrowScale, kWaterNarrowY = 88 / kNarrowScale;  // scene
constexpr double kWaterMeshPx = 512;
constexpr double kWaterFadeCell = 512.0 / 31.0;  // one mesh cell (32 nodes per side)
// The largest scene box that is clean water in both layouts:
constexpr double kWaterClearX0 = kWaterWideX + kWaterFadeCell + 2;    // 268.5
constexpr double kWaterClearY0 = kWaterWideY + kWaterFadeCell + 2;    // 272.5
constexpr double kWaterClearX1 = kWaterWideX + kWaterMeshPx - 2;      // 760
constexpr double kWaterClearY1 = kWaterWideY + kWaterMeshPx - 4;      // 762
// The lake as painted: far shore line and the near bank inside that box.
constexpr double kLakeShoreY = 352;     // far shore at the lake's middle
constexpr double kLakeLeftX = 292, kLakeRightX = 742;
constexpr double kLakeNearY = 700;      // near bank at the lake's middle

// Streaks: squares of side h at screen x -256, 0, 128, 256 (y 0).
constexpr double kNatureStreakScreenX[4] = {-256, 0, 128, 256};

// [SECTION] Starting room (study)

// Streak passes: the square's top-left in scene coordinates on the reference screen.
constexpr double kSRStreakX[3] = {128, 78, 48}, kSRStreakY[3] = {101, 226, 250};
constexpr double kSRStreakSize = 768;  // scene pixels per 256-texel square
// The window the light falls through (scene).
constexpr double kSRWindowX0 = 90, kSRWindowX1 = 330, kSRWindowY0 = 70, kSRWindowY1 = 420;
// Lamps lit by features 1 to 3: glow centres (scene) and the 512-pixel glow square.
constexpr double kSRLampX[3] = {871, 1005, 1156}, kSRLampY[3] = {400, 405, 411};
constexpr double kSRGlowHalf = 256;
// The scrying screen: SSR_Screen over (w/2 - 62, 287) to (w/2 + 119, 472) wide.
constexpr double kSRScreenX0 = 578, kSRScreenY0 = 287, kSRScreenX1 = 759, kSRScreenY1 = 472;
constexpr double kSRScreenGlowX = 663, kSRScreenGlowY = 376;

// [SECTION] Corridor

// Door columns the pointer lights (wide layout): doors 0-2 at scene x 128 + 128k, doors 3-5 at
// 352 + 128k, each 128 wide; the 224-pixel gap between them holds the lock plates.
constexpr double kDoorColumnX[6] = {128, 256, 384, 736, 864, 992};
constexpr double kDoorColumnW = 128;
constexpr double kDoorW = 92;                      // painted door leaf width inside its column
constexpr double kDoorTopY = 250, kDoorBottomY = 600;  // arch top and threshold (scene)
// Lock plates: (w/2 - 67, 203 + 26k) to (w/2 + 24, 234 + 26k) wide.
constexpr double kLockX0 = 573, kLockX1 = 664, kLockY0 = 203, kLockStepY = 26, kLockH = 31;
// Streaks: SC_Streaks1 over (w/2 - 400, 32) to (w/2, 873), SC_Streaks2 over (w/2, 32) to (w/2 + 400, 873).
constexpr double kCStreak1X = 240, kCStreak2X = 640, kCStreakY = 32, kCStreakW = 400, kCStreakH = 841;
// Door overlays are 512 x 512 over the whole 1280 x 768 picture.
constexpr double kDoorTexPerSceneX = 512.0 / 1280.0, kDoorTexPerSceneY = 512.0 / 768.0;

// [SECTION] Final room

// Ravo_Full over (w/2 - 240, 170) to (w/2 - 10, 780) wide and (w/2 - 240, 150) to
// (w/2 - 60, 627) narrow: scene x 400..630 wide, 333..563 narrow.
constexpr double kRavoWideX0 = 400, kRavoWideX1 = 630, kRavoY0 = 170, kRavoY1 = 780;
constexpr double kRavoFeetY = 760;  // where his feet meet the floor (scene)
// Streaks over (w/2 - 640, 0) to (w/2 + 304, 768) and to (w/2 + 469, 768): both start at the
// picture's top-left corner, 944 and 1109 scene pixels wide.
constexpr double kFRStreak1W = 944, kFRStreak2W = 1109;

// [SECTION] Play field and windows

// The board frame is stretched over 775 x 640 (wide); the tiles start 20 pixels inside it.
constexpr double kFrameW = 775, kFrameH = 640, kFrameInset = 20;
// Windows: decision 512 x 332 on screen, trophy window 700 x 560, subtitle window 1280 x 256.
constexpr double kDecisionH = 332;
constexpr double kTrophyWndW = 700, kTrophyWndH = 560;
constexpr double kStoryWndW = 1280, kStoryWndH = 256;
// Tutorial pictures are stretched from 256 x 256 to 274 x 207.
constexpr double kTutW = 274, kTutH = 207;
// The title logo is shown 640 x 512 (splash) and 480 x 384 (menu): both 5:4.
constexpr double kTitleW = 640, kTitleH = 512;

}  // namespace layout
