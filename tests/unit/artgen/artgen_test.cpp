// The painted art as the game will load it: every file of the catalogue at its size, sheet
// borders and gaps empty, the lake open exactly where the water mesh lies, additive overlays
// black away from their light, and the bytes matching the golden list.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sha256.h"

namespace {

const std::string kArt = BRV_ART_DIR;

struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // ARGB
  uint8_t A(int x, int y) const { return px[size_t(y) * w + x] >> 24; }
  int MaxRgb(int x, int y) const {
    uint32_t p = px[size_t(y) * w + x];
    return std::max({int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)});
  }
};

Image Load(const std::string& name) {
  Image img;
  SDL_Surface* s = IMG_Load((kArt + "/" + name).c_str());
  if (!s) return img;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!c) return img;
  img.w = c->w, img.h = c->h;
  img.px.resize(size_t(c->w) * c->h);
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&img.px[size_t(y) * c->w], static_cast<uint8_t*>(c->pixels) + y * c->pitch, size_t(c->w) * 4);
  SDL_FreeSurface(c);
  return img;
}

struct Rect {
  int x, y, w, h;
};

// [SECTION] Files and sizes

struct FileSize {
  const char* name;
  int w, h;
  bool exact;  // whole textures have their size fixed; sheets need room for their cells
};

const FileSize kFiles[] = {
    {"LoadingScrn.png", 512, 512, true}, {"splash_1024x768.png", 512, 512, true}, {"OviLogo.png", 512, 512, true},
    {"GameLogo.png", 512, 512, true}, {"Characters/Ilsane.jpg", 512, 512, true}, {"Characters/Ravo.jpg", 512, 512, true},
    {"Characters/Ravo_Full.png", 512, 1024, true}, {"GUI/cur.png", 196, 66, false}, {"GUI/btn.png", 258, 196, false},
    {"GUI/FadeBck.png", 128, 128, true}, {"GUI/bars.png", 482, 249, false}, {"GUI/line.png", 512, 32, true},
    {"GUI/Frame.png", 1024, 1024, true}, {"GUI/FrameFilled.png", 1024, 1024, true},
    {"GUI/DecisionWnd.png", 512, 512, true}, {"GUI/Generic_Wnd.png", 512, 512, true},
    {"GUI/Story_GUI.png", 1024, 256, true}, {"GUI/ProfileBck.png", 128, 128, true},
    {"Trophies/trophies_0.png", 388, 388, false}, {"Trophies/trophies_1.png", 388, 388, false},
    {"Backdrops/Nature/Water.png", 512, 512, true}, {"Backdrops/Nature/Water_800.png", 512, 512, true},
    {"Backdrops/Nature/Bck_NoWater_1.png", 1024, 1024, true}, {"Backdrops/Nature/Bck_NoWater_2.png", 1024, 1024, true},
    {"Backdrops/Nature/Streak1.png", 256, 256, true}, {"Backdrops/Nature/Streak2.png", 256, 256, true},
    {"Backdrops/Nature/Streak3.png", 256, 256, true}, {"Backdrops/Nature/Streak4.png", 256, 256, true},
    {"Backdrops/Starting_Room/Bck_Room_1.jpg", 1024, 1024, true}, {"Backdrops/Starting_Room/Bck_Room_2.jpg", 1024, 1024, true},
    {"Backdrops/Starting_Room/Screen.png", 256, 256, true}, {"Backdrops/Starting_Room/Screen800.png", 128, 128, true},
    {"Backdrops/Starting_Room/Streak.png", 256, 256, true}, {"Backdrops/Corridor/Bck_Corr_1.jpg", 1024, 1024, true},
    {"Backdrops/Corridor/Bck_Corr_2.jpg", 1024, 1024, true}, {"Backdrops/Corridor/Door0.png", 512, 512, true},
    {"Backdrops/Corridor/Door1.png", 512, 512, true}, {"Backdrops/Corridor/Door2.png", 512, 512, true},
    {"Backdrops/Corridor/Door3.png", 512, 512, true}, {"Backdrops/Corridor/Door4.png", 512, 512, true},
    {"Backdrops/Corridor/Door5.png", 512, 512, true}, {"Backdrops/Corridor/Streak1.png", 256, 256, true},
    {"Backdrops/Corridor/Streak2.png", 256, 256, true}, {"Backdrops/Corridor/Lock.png", 128, 32, false},
    {"Backdrops/Room_0/Room_0_1.jpg", 1024, 1024, true}, {"Backdrops/Room_0/Room_0_2.jpg", 1024, 1024, true},
    {"Backdrops/Room_1/Room_1_1.jpg", 1024, 1024, true}, {"Backdrops/Room_1/Room_1_2.jpg", 1024, 1024, true},
    {"Backdrops/Room_2/Room_2_1.jpg", 1024, 1024, true}, {"Backdrops/Room_2/Room_2_2.jpg", 1024, 1024, true},
    {"Backdrops/Room_3/Room_3_1.jpg", 1024, 1024, true}, {"Backdrops/Room_3/Room_3_2.jpg", 1024, 1024, true},
    {"Backdrops/Room_4/Room_4_1.jpg", 1024, 1024, true}, {"Backdrops/Room_4/Room_4_2.jpg", 1024, 1024, true},
    {"Backdrops/Room_5/Room_5_1.jpg", 1024, 1024, true}, {"Backdrops/Room_5/Room_5_2.jpg", 1024, 1024, true},
    {"Backdrops/MainDoor/MainDoor_1.jpg", 1024, 1024, true}, {"Backdrops/MainDoor/MainDoor_2.jpg", 1024, 1024, true},
    {"Backdrops/FinalRoom/FinalRoom_1.jpg", 1024, 1024, true}, {"Backdrops/FinalRoom/FinalRoom_2.jpg", 1024, 1024, true},
    {"Backdrops/FinalRoom/Streak1.png", 256, 256, true}, {"Backdrops/FinalRoom/Streak2.png", 256, 256, true},
    {"elements.png", 456, 196, false}, {"Particles/particles.png", 228, 196, false},
    {"Tutorials/Tut_00.png", 256, 256, true}, {"Tutorials/Tut_01.png", 256, 256, true},
    {"Tutorials/Tut_02.png", 256, 256, true}, {"Tutorials/Tut_03.png", 256, 256, true},
    {"Tutorials/Tut_04.png", 256, 256, true}, {"Tutorials/Tut_05.png", 256, 256, true},
    {"Tutorials/Tut_06.png", 256, 256, true}, {"Tutorials/Tut_07.png", 256, 256, true},
    {"Tutorials/Tut_08.png", 256, 256, true}, {"Tutorials/Tut_09.png", 256, 256, true},
    {"Tutorials/Tut_10.png", 256, 256, true}, {"Tutorials/Tut_11.png", 256, 256, true},
    {"Tutorials/Tut_12.png", 256, 256, true},
    {"Icons/brimvelder_16.png", 16, 16, true}, {"Icons/brimvelder_22.png", 22, 22, true},
    {"Icons/brimvelder_24.png", 24, 24, true}, {"Icons/brimvelder_32.png", 32, 32, true},
    {"Icons/brimvelder_48.png", 48, 48, true}, {"Icons/brimvelder_64.png", 64, 64, true},
    {"Icons/brimvelder_128.png", 128, 128, true}, {"Icons/brimvelder_256.png", 256, 256, true},
    {"Icons/brimvelder_512.png", 512, 512, true},
};

TEST(Artgen, EveryCatalogueFileExistsAtItsSize) {
  for (const FileSize& f : kFiles) {
    Image img = Load(f.name);
    ASSERT_GT(img.w, 0) << f.name << " is missing or unreadable: " << IMG_GetError();
    if (f.exact) {
      EXPECT_EQ(img.w, f.w) << f.name;
      EXPECT_EQ(img.h, f.h) << f.name;
    } else {
      EXPECT_GE(img.w, f.w) << f.name << " is too narrow for its cells";
      EXPECT_GE(img.h, f.h) << f.name << " is too low for its cells";
    }
  }
}

// [SECTION] Sheets

struct Sheet {
  const char* name;
  std::vector<Rect> cells;
};

std::vector<Rect> Grid(int x0, int y0, int cols, int rows, int w, int h, int step_x, int step_y) {
  std::vector<Rect> r;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) r.push_back({x0 + i * step_x, y0 + j * step_y, w, h});
  return r;
}

TEST(Artgen, SheetBordersAndGapsStayTransparent) {
  std::vector<Sheet> sheets = {
      {"GUI/cur.png", Grid(1, 1, 3, 1, 64, 64, 65, 65)},
      {"GUI/btn.png", Grid(1, 1, 1, 3, 256, 64, 65, 65)},
      {"GUI/bars.png", {{1, 1, 64, 64}, {66, 1, 64, 64}, {1, 66, 480, 60}, {1, 127, 480, 60}, {1, 188, 480, 60}}},
      {"Trophies/trophies_0.png", Grid(1, 1, 3, 3, 128, 128, 129, 129)},
      {"Trophies/trophies_1.png", Grid(1, 1, 3, 3, 128, 128, 129, 129)},
      {"elements.png", Grid(1, 1, 7, 3, 64, 64, 65, 65)},
      {"Particles/particles.png",
       {{1, 1, 128, 128}, {130, 34, 32, 32}, {1, 163, 32, 32}, {34, 130, 32, 32}, {34, 163, 32, 32},
        {163, 34, 64, 64}, {163, 1, 32, 32}, {1, 130, 32, 32}, {67, 130, 32, 32}}},
  };
  for (const Sheet& s : sheets) {
    Image img = Load(s.name);
    ASSERT_GT(img.w, 0) << s.name;
    int leaks = 0;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) {
        bool inside = false;
        for (const Rect& r : s.cells) inside |= x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        if (!inside && img.A(x, y) != 0) ++leaks;
      }
    EXPECT_EQ(leaks, 0) << s.name << " paints outside its cells";
    // and every cell holds something
    for (const Rect& r : s.cells) {
      int painted = 0;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) painted += img.A(x, y) > 0;
      if (std::string(s.name) == "elements.png" && r.x >= 391 && r.y >= 66) continue;  // the sheet's empty corner
      if (std::string(s.name).find("trophies") != std::string::npos && r.x == 259 && r.y == 259) continue;
      EXPECT_GT(painted, r.w * r.h / 20) << s.name << " cell at " << r.x << "," << r.y << " is empty";
    }
  }
}

// [SECTION] The lake

// Scene coordinates of the wide layout (1280 x 768) map onto the halves as 1.6 x 4/3.
uint8_t SceneAlpha(const Image halves[2], double x, double y) {
  int half = x < 640 ? 0 : 1;
  int tx = std::min(1023, int((x - 640 * half) * 1.6)), ty = std::min(1023, int(y * 1024.0 / 768.0));
  return halves[half].A(tx, ty);
}

TEST(Artgen, NatureHalvesAreOpenOnlyWhereTheWaterIsDrawn) {
  const Image halves[2] = {Load("Backdrops/Nature/Bck_NoWater_1.png"), Load("Backdrops/Nature/Bck_NoWater_2.png")};
  ASSERT_EQ(halves[0].w, 1024);
  ASSERT_EQ(halves[1].w, 1024);
  // The mesh lies at scene (250, 254) size 512 in the wide layout, (140.8, 112.6) size 655 in the
  // narrow one, and its first row and column fade from black: the picture covers those.
  int holes_outside = 0, covered_inside = 0;
  for (double y = 0; y < 768; y += 3)
    for (double x = 0; x < 1280; x += 3) {
      const bool clean_water = x > 268 && x < 760 && y > 272 && y < 764;
      const uint8_t a = SceneAlpha(halves, x, y);
      if (!clean_water && a != 255) ++holes_outside;
      // the open water of the lake, away from its banks and reeds
      if (x > 400 && x < 660 && y > 440 && y < 600 && a != 0) ++covered_inside;
    }
  EXPECT_EQ(holes_outside, 0) << "the halves must hide the mesh's black edges and everything around it";
  EXPECT_EQ(covered_inside, 0) << "the lake must let the rippling water show through";
}

// [SECTION] The title

TEST(Artgen, TheTitleStaysClearOfTheCreditsFirstHeading) {
  // The credits draw the 512 x 512 logo over 320 x 256 screen pixels from 64 above the window's
  // top, and the first heading 110 below it: texture row (64 + 110) * 2. Only the dark glow
  // behind the name may reach further down.
  const Image logo = Load("GameLogo.png");
  ASSERT_EQ(logo.h, 512);
  int lowest = -1;
  for (int y = 0; y < logo.h; ++y)
    for (int x = 0; x < logo.w; ++x)
      if (logo.A(x, y) > 64 && logo.MaxRgb(x, y) > 64) lowest = y;
  EXPECT_LT(lowest, (64 + 110) * 2 - 6) << lowest << ": the name's scrollwork would touch the heading";
  EXPECT_GT(lowest, 256) << "the name and its scrollwork are drawn";
}

// [SECTION] Additive overlays

struct Overlay {
  const char* name;
  std::vector<Rect> dark;  // must add nothing here
  Rect lit;                // must add light here
};

// Door k lights only its own column: the doors' columns in texture pixels (512 / 1280 per scene pixel).
Rect DoorColumn(int k) {
  const int col[6] = {128, 256, 384, 736, 864, 992};
  return {int(col[k] * 0.4), int(250 / 1.5), int(128 * 0.4), int(350 / 1.5)};
}

TEST(Artgen, AdditiveOverlaysAreBlackAwayFromTheirLight) {
  std::vector<Overlay> overlays = {
      {"Backdrops/Nature/Streak1.png", {{0, 200, 40, 56}}, {60, 30, 40, 40}},
      {"Backdrops/Nature/Streak2.png", {{0, 200, 40, 56}}, {40, 20, 40, 40}},
      {"Backdrops/Nature/Streak3.png", {{0, 200, 40, 56}}, {90, 20, 40, 40}},
      {"Backdrops/Nature/Streak4.png", {{0, 200, 40, 56}}, {30, 20, 40, 40}},
      {"Backdrops/Starting_Room/Streak.png", {{0, 200, 60, 56}, {200, 0, 56, 60}}, {40, 20, 60, 40}},
      {"Backdrops/Corridor/Streak1.png", {{0, 160, 60, 96}, {200, 0, 56, 40}}, {70, 20, 40, 40}},
      {"Backdrops/Corridor/Streak2.png", {{196, 160, 60, 96}, {0, 0, 56, 40}}, {146, 20, 40, 40}},
      {"Backdrops/FinalRoom/Streak1.png", {{0, 220, 30, 36}, {220, 0, 36, 30}}, {40, 40, 40, 40}},
      {"Backdrops/FinalRoom/Streak2.png", {{0, 220, 30, 36}, {220, 0, 36, 30}}, {40, 40, 40, 40}},
  };
  for (int k = 0; k < 6; ++k) {
    Overlay o{nullptr, {}, DoorColumn(k)};
    static std::string names[6];
    names[k] = "Backdrops/Corridor/Door" + std::to_string(k) + ".png";
    o.name = names[k].c_str();
    for (int j = 0; j < 6; ++j)
      if (std::abs(j - k) > 1) o.dark.push_back(DoorColumn(j));
    o.dark.push_back({0, 0, 512, 60});  // the vault above the doors
    overlays.push_back(o);
  }
  for (const Overlay& o : overlays) {
    Image img = Load(o.name);
    ASSERT_GT(img.w, 0) << o.name;
    for (const Rect& r : o.dark)
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
          ASSERT_EQ(img.A(x, y), 255) << o.name << " must be opaque black, not transparent, at " << x << "," << y;
          ASSERT_LE(img.MaxRgb(x, y), 4) << o.name << " adds light at " << x << "," << y;
        }
    int brightest = 0;
    for (int y = o.lit.y; y < o.lit.y + o.lit.h; ++y)
      for (int x = o.lit.x; x < o.lit.x + o.lit.w; ++x) brightest = std::max(brightest, img.MaxRgb(x, y));
    EXPECT_GT(brightest, 40) << o.name << " has no light where it should shine";
  }
}

// [SECTION] Pieces on the board

// A piece's 64 x 64 picture: its sheet and top-left corner.
struct PieceCell {
  const char* name;
  const char* sheet;
  int x, y;
};
const PieceCell kPieceCells[] = {
    {"Cube", "elements.png", 1, 66},        {"Orb", "elements.png", 1, 1},
    {"Triangle", "elements.png", 196, 131}, {"Octa", "elements.png", 66, 131},
    {"Trapezoid", "elements.png", 261, 1},  {"Diamond", "elements.png", 66, 66},
    {"Seventh", "elements.png", 131, 131},  {"Bomb", "elements.png", 66, 1},
    {"Rock", "elements.png", 196, 1},       {"Core", "elements.png", 131, 1},
    {"Key", "elements.png", 131, 66},       {"Lock", "elements.png", 1, 131},
    {"StopWatch", "GUI/cur.png", 131, 1},   {"Fuse", "elements.png", 261, 131},
    {"TNT_Red", "elements.png", 326, 1},    {"TNT_Green", "elements.png", 326, 66},
    {"TNT_Blue", "elements.png", 326, 131}, {"TNT_Yellow", "elements.png", 391, 1},
};

struct Rgb {
  double r, g, b;
};
Rgb Over(uint32_t px, Rgb below) {
  const double a = (px >> 24) / 255.0;
  return {((px >> 16) & 255) * a + below.r * (1 - a), ((px >> 8) & 255) * a + below.g * (1 - a),
          (px & 255) * a + below.b * (1 - a)};
}
// CIE lightness L* of an sRGB colour (0..255 channels).
double Lightness(Rgb c) {
  auto lin = [](double v) {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double y = 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
  return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
}

// Every piece must stand out on both tiles by its lightness, not only by its hue, so that it
// reads for colour-blind players too: on each tile (laid over a dark room, as the board shows it)
// at least half of the piece's pixels differ from the tile beneath by 15 L* or more.
TEST(Artgen, EveryPieceStandsOutOnBothTilesByItsLightness) {
  std::map<std::string, Image> sheets;
  for (const PieceCell& p : kPieceCells)
    if (!sheets.count(p.sheet)) sheets[p.sheet] = Load(p.sheet);
  const Image& elements = sheets["elements.png"];
  ASSERT_GT(elements.w, 0);
  const Rect tiles[2] = {{196, 66, 64, 64}, {261, 66, 64, 64}};  // Tile, BckTile
  const Rgb room = {33, 28, 26};
  for (const PieceCell& p : kPieceCells) {
    const Image& sheet = sheets[p.sheet];
    ASSERT_GT(sheet.w, 0) << p.sheet;
    for (int t = 0; t < 2; ++t) {
      int body = 0, apart = 0;
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          const uint32_t px = sheet.px[size_t(p.y + y) * sheet.w + p.x + x];
          if ((px >> 24) < 128) continue;
          const Rgb tile = Over(elements.px[size_t(tiles[t].y + y) * elements.w + tiles[t].x + x], room);
          ++body;
          apart += std::abs(Lightness(Over(px, tile)) - Lightness(tile)) >= 15;
        }
      ASSERT_GT(body, 0) << p.name;
      EXPECT_GE(double(apart) / body, 0.5) << p.name << (t ? " on the background tile" : " on the plain tile");
    }
  }
}

// The play field lets the sparks of the bomb and the coloured explosives fly at a fixed point of
// their picture, (-3, -27) and (-32, 24) from its middle: the fuse burns there, a bright spot.
TEST(Artgen, FusesBurnWhereThePlayFieldSparks) {
  const Image img = Load("elements.png");
  ASSERT_GT(img.w, 0);
  struct Tip {
    const char* name;
    int x, y, dx, dy;
  };
  const Tip tips[] = {{"Bomb", 66, 1, -3, -27},     {"TNT_Red", 326, 1, -32, 24},   {"TNT_Green", 326, 66, -32, 24},
                      {"TNT_Blue", 326, 131, -32, 24}, {"TNT_Yellow", 391, 1, -32, 24}};
  for (const Tip& t : tips) {
    // The brightest opaque pixel within 2 pixels of the point, inside the picture.
    int best = 0;
    for (int y = 32 + t.dy - 2; y <= 32 + t.dy + 2; ++y)
      for (int x = 32 + t.dx - 2; x <= 32 + t.dx + 2; ++x) {
        if (x < 0 || y < 0 || x >= 64 || y >= 64) continue;
        const uint32_t px = img.px[size_t(t.y + y) * img.w + t.x + x];
        if ((px >> 24) < 200) continue;
        best = std::max(best, std::min(int((px >> 16) & 255), int((px >> 8) & 255)));
      }
    EXPECT_GE(best, 200) << t.name << ": no burning fuse end where the spark flies";
  }
}

// [SECTION] Golden hashes

TEST(Artgen, OutputMatchesTheGoldenList) {
  std::ifstream in(BRV_ART_GOLDEN);
  ASSERT_TRUE(in) << "no golden list at " << BRV_ART_GOLDEN;
  std::map<std::string, std::string> golden;
  std::string hash, name;
  while (in >> hash >> name) golden[name] = hash;
  EXPECT_EQ(golden.size(), std::size(kFiles)) << "the golden list must name every file";
  for (const FileSize& f : kFiles) {
    auto it = golden.find(f.name);
    ASSERT_NE(it, golden.end()) << f.name << " is not in the golden list";
    EXPECT_EQ(art::Sha256File(kArt + "/" + f.name), it->second)
        << f.name << " changed; if on purpose, run artgen --update-golden and review the pictures";
  }
}

TEST(Artgen, Sha256OfKnownInputs) {
  EXPECT_EQ(art::Sha256("", 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(art::Sha256("abc", 3), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::string million(1000000, 'a');
  EXPECT_EQ(art::Sha256(million.data(), million.size()),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
