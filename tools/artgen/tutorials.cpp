// The tutorial pictures, painted with the real pieces. Each is laid out in the 274 x 207 area
// the tutorial window stretches it to, so circles stay round on screen.
#include "assets.h"
#include "layout.h"

namespace art {

namespace {

using P = Piece;
// Cells lays a tile under every cell before it looks at the piece, so P::Tile is free to mean
// "nothing on top".
constexpr P kNone = P::Tile;  // in a grid: an empty cell (tile only)

// Columns and rows count from 0 at the top left, and Cx and Cy give cell centres, where pieces are
// drawn. With {24, 28, 45}, Cx(2) is 24 + 90 + 22.5 = 136.5.
struct Grid {
  double x, y, cell;  // top-left and cell pitch
  double Cx(int c) const { return x + cell * c + cell / 2; }
  double Cy(int r) const { return y + cell * r + cell / 2; }
};

void Backing(cairo_t* cr) {
  RoundRect(cr, 3, 3, layout::kTutW - 6, layout::kTutH - 6, 14);
  RadialSource(cr, layout::kTutW / 2, layout::kTutH / 2, 10, 180, {{0, Hex(0x2A2A44), 0.95}, {1, Hex(0x0E0E1A), 0.95}});
  cairo_fill(cr);
  // The path is laid again because cairo_fill used up the first one.
  RoundRect(cr, 3, 3, layout::kTutW - 6, layout::kTutH - 6, 14);
  cairo_set_line_width(cr, 2);
  SetRgb(cr, Hex(0xC89A40), 0.8);
  cairo_stroke(cr);
}

// The pieces run row by row from the top left. A list shorter than cols * rows leaves the
// remaining cells as bare tiles, and surplus entries are ignored.
void Cells(cairo_t* cr, const Grid& g, int cols, int rows, std::initializer_list<P> pieces, bool bck = false) {
  // A pitch of 67 gives scale 1, so a pitch of 42 draws at about 0.63.
  const double s = g.cell / 67.0;
  std::vector<P> v(pieces);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      DrawPiece(cr, bck ? P::BckTile : P::Tile, g.Cx(c), g.Cy(r), s);
      size_t i = size_t(r * cols + c);
      if (i < v.size() && v[i] != kNone) DrawPiece(cr, v[i], g.Cx(c), g.Cy(r), s);
    }
}

// Draws a shaft from (x0, y0) to (x1, y1) and a head whose tip reaches 7 units past the end, so
// callers must leave that room. The round line cap stays set on cr afterwards.
void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bend = 0, Rgb c = Hex(0xFFE070)) {
  // Both control points share one spot: the midpoint pushed sideways by bend times the arrow's
  // length. From (0, 0) to (100, 0), a bend of 0.2 gives (50, 20), below the line as y grows
  // downwards; a bend of 0 keeps the shaft straight.
  double mx = (x0 + x1) / 2 - (y1 - y0) * bend, my = (y0 + y1) / 2 + (x1 - x0) * bend;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, mx, my, mx, my, x1, y1);
  cairo_set_line_width(cr, 6);
  SetRgb(cr, Hex(0x2A1604), 0.9);
  // The path is kept so that the narrower coloured stroke lies on the dark one, leaving a rim of
  // 1.25 on each side.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3.5);
  SetRgb(cr, c);
  cairo_stroke(cr);
  // The curve arrives along the line from the control point to the end, so the head must follow
  // this angle and not the one from start to end.
  double a = std::atan2(y1 - my, x1 - mx);
  // The tip lies ahead of the end point; the two rear corners are turned 2.3 radians, about 132
  // degrees, to either side and so fall behind it.
  Polygon(cr, {{x1 + 7 * std::cos(a), y1 + 7 * std::sin(a)},
               {x1 + 8 * std::cos(a + 2.3), y1 + 8 * std::sin(a + 2.3)},
               {x1 + 8 * std::cos(a - 2.3), y1 + 8 * std::sin(a - 2.3)}});
  SetRgb(cr, c);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetRgb(cr, Hex(0x2A1604));
  cairo_stroke(cr);
}

// The colour tints just the glow; the star on top is always near white.
void Burst(cairo_t* cr, double x, double y, double r, Rgb c) {
  Glow(cr, x, y, r, c, 0.8, CAIRO_OPERATOR_OVER);
  Star(cr, x, y, r * 0.7, r * 0.25, 8, 0.2);
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.85);
  cairo_fill(cr);
}

// The weak fill lets the pieces show through, so this goes on after the grid. The border reaches
// 1.25 outside the box, which is why callers inset the box from the cell edges.
void Highlight(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  RoundRect(cr, x, y, w, h, 8);
  SetRgb(cr, c, 0.22);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetRgb(cr, c, 0.9);
  cairo_stroke(cr);
}

void Label(cairo_t* cr, double x, double y, const std::string& t, double size = 20, Rgb c = Hex(0xFFE070)) {
  TextPath(cr, Face::SerifBold, size, x, y, t, 0.5);
  cairo_set_line_width(cr, 4);
  // Round joins keep the thick outline from growing spikes at sharp letter corners.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetRgb(cr, Hex(0x1A0E04));
  // The outline goes first: the fill then covers its inner half, leaving 2 units of dark rim
  // around letters at full weight.
  cairo_stroke_preserve(cr);
  SetRgb(cr, c);
  cairo_fill(cr);
}

// [SECTION] Pictures

void Swap(cairo_t* cr) {  // two neighbours swap into a line of three
  Grid g{24, 28, 45};
  // The board is shown before the swap: the cube at column 2, row 0 trades places with the orb
  // below it and completes three cubes in row 1.
  Cells(cr, g, 5, 3, {P::Orb, P::Triangle, P::Cube, P::Octa, P::Diamond,  //
                      P::Cube, P::Cube, P::Orb, P::Diamond, P::Trapezoid,   //
                      P::Triangle, P::Octa, P::Trapezoid, P::Orb, P::Diamond});
  Highlight(cr, g.x + g.cell * 2 + 2, g.y + 2, g.cell - 4, g.cell * 2 - 4, Hex(0xFFE070));
  // The two arrows sit 14 left and right of the column's centre, one down and one up, so they
  // don't cover each other.
  Arrow(cr, g.Cx(2) - 14, g.Cy(0) + 4, g.Cx(2) - 14, g.Cy(1) - 4, 0.0);
  Arrow(cr, g.Cx(2) + 14, g.Cy(1) - 4, g.Cx(2) + 14, g.Cy(0) + 4, 0.0);
  Highlight(cr, g.x + 2, g.y + g.cell + 2, g.cell * 3 - 4, g.cell - 4, Hex(0x7CFF90));
}

void Rocks(cairo_t* cr) {  // rocks, and a bomb line blasting them
  Grid g{30, 24, 42};
  Cells(cr, g, 5, 4, {P::Rock, P::Orb, P::Rock, P::Cube, P::Rock,  //
                      P::Cube, P::Bomb, P::Bomb, P::Bomb, P::Octa,   //
                      P::Rock, P::Triangle, P::Rock, P::Orb, P::Rock, //
                      P::Diamond, P::Rock, P::Cube, P::Rock, P::Trapezoid});
  Highlight(cr, g.x + g.cell * 1 + 2, g.y + g.cell + 2, g.cell * 3 - 4, g.cell - 4, Hex(0xFF9040));
  Burst(cr, g.Cx(2), g.Cy(1), 38, Hex(0xFFA040));
  // The small bursts land on rocks next to the bomb line: (0, 0), (2, 2) and (4, 0) as column and
  // row. They must move if the grid above changes.
  for (int c : {0, 2, 4}) Burst(cr, g.Cx(c), g.Cy(c == 2 ? 2 : 0), 14, Hex(0xFFC060));
}

void Empty(cairo_t* cr) {  // a board emptied to the last piece
  Grid g{40, 22, 39};
  // The diamond is entry 17, which is 3 * 5 + 2: row 3, column 2. The glow and the second drawing
  // below rely on that cell.
  Cells(cr, g, 5, 4, {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,  //
                      kNone, kNone, kNone, kNone, kNone, kNone, kNone, P::Diamond, kNone, kNone});
  Glow(cr, g.Cx(2), g.Cy(3), 40, Hex(0xC080FF), 0.5, CAIRO_OPERATOR_OVER);
  // Drawn again because the glow was painted over the first one.
  DrawPiece(cr, P::Diamond, g.Cx(2), g.Cy(3), g.cell / 67.0);
  // The remainders give six different cells, (0, 0), (1, 1), (2, 2), (3, 0), (4, 1) and (0, 2),
  // all above the diamond's row.
  for (int i = 0; i < 6; ++i) Burst(cr, g.Cx(i % 5), g.Cy(i % 3), 8, Hex(0xFFE0A0));
}

void BombBlast(cairo_t* cr) {  // a line of bombs and its 3 x 5 blast
  Grid g{34, 6, 39};
  Cells(cr, g, 5, 5, {P::Cube, P::Orb, P::Octa, P::Triangle, P::Diamond,  //
                      P::Trapezoid, P::Cube, P::Bomb, P::Orb, P::Cube,       //
                      P::Orb, P::Diamond, P::Bomb, P::Trapezoid, P::Octa,    //
                      P::Triangle, P::Octa, P::Bomb, P::Cube, P::Orb,        //
                      P::Diamond, P::Orb, P::Trapezoid, P::Octa, P::Triangle});
  // The bombs stand in column 2, rows 1 to 3; the box takes one more cell on every side, hence
  // columns 1 to 3 and rows 0 to 4.
  Highlight(cr, g.x + g.cell + 1, g.y + 1, g.cell * 3 - 2, g.cell * 5 - 2, Hex(0xFF7A30));
  Burst(cr, g.Cx(2), g.Cy(2), 44, Hex(0xFF9040));
}

void SeventhPicture(cairo_t* cr) {  // the seventh, and the bottom row it is brought to
  Grid g{54, 30, 42};
  Cells(cr, g, 4, 4, {P::Cube, P::Orb, P::Octa, P::Diamond, P::Trapezoid, P::Seventh, P::Orb, P::Cube,  //
                      P::Orb, P::Triangle, P::Diamond, P::Octa, P::Triangle, P::Cube, P::Trapezoid, P::Orb});
  Glow(cr, g.Cx(1), g.Cy(1), 36, Hex(0xFFFFFF), 0.45, CAIRO_OPERATOR_OVER);
  // Dividing by 60 instead of 67 makes this piece about 12% larger than its neighbours, and it
  // hides the copy Cells drew under the glow.
  DrawPiece(cr, P::Seventh, g.Cx(1), g.Cy(1), g.cell / 60.0);
  // An offset of 30 is more than half a cell (21), so the arrow runs just inside the next column
  // and leaves the piece clear.
  Arrow(cr, g.Cx(1) + 30, g.Cy(1), g.Cx(1) + 30, g.Cy(3) + 8, 0.0, Hex(0x7CFF90));
  Highlight(cr, g.x + 1, g.y + g.cell * 3 + 1, g.cell * 4 - 2, g.cell - 2, Hex(0x7CFF90));
}

void Keys(cairo_t* cr) {  // a line of keys opening the locks beside it
  Grid g{30, 24, 42};
  Cells(cr, g, 5, 4, {P::Orb, P::Lock, P::Cube, P::Lock, P::Diamond,  //
                      P::Cube, P::Key, P::Key, P::Key, P::Orb,          //
                      P::Octa, P::Lock, P::Trapezoid, P::Lock, P::Triangle, //
                      P::Triangle, P::Orb, P::Lock, P::Cube, P::Octa});
  Highlight(cr, g.x + g.cell + 2, g.y + g.cell + 2, g.cell * 3 - 4, g.cell - 4, Hex(0xFFE070));
  // The first pair must name its type: the compiler deduces the list's element type from it, and
  // the bare braces after it can't supply one. The lock in row 3 doesn't touch the keys and gets
  // no burst.
  for (auto [c, r] : {std::pair{1, 0}, {3, 0}, {1, 2}, {3, 2}}) Burst(cr, g.Cx(c), g.Cy(r), 16, Hex(0xFFE070));
}

// Cells uses one kind of tile for a whole grid, so this picture, which mixes two, draws its own.
void Background(cairo_t* cr) {  // background tiles cleared by the line above them
  Grid g{30, 24, 42};
  const double s = g.cell / 67.0;
  const P row0[5] = {P::Orb, P::Cube, P::Octa, P::Diamond, P::Triangle};
  const P row1[5] = {P::Trapezoid, P::Orb, P::Orb, P::Orb, P::Cube};
  const P row2[5] = {P::Cube, P::Octa, P::Triangle, P::Trapezoid, P::Orb};
  const P row3[5] = {P::Diamond, P::Trapezoid, P::Cube, P::Octa, P::Triangle};
  const P* rows[4] = {row0, row1, row2, row3};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) {
      // These are the cells under the three orbs of row1, so the two must be changed together.
      bool cleared = r == 1 && c >= 1 && c <= 3;
      DrawPiece(cr, cleared ? P::Tile : P::BckTile, g.Cx(c), g.Cy(r), s * 1.06);
      DrawPiece(cr, rows[r][c], g.Cx(c), g.Cy(r), s);
    }
  Highlight(cr, g.x + g.cell + 2, g.y + g.cell + 2, g.cell * 3 - 4, g.cell - 4, Hex(0x7CFF90));
  for (int c = 1; c <= 3; ++c) Burst(cr, g.Cx(c), g.Cy(1) + 12, 12, Hex(0xFFE0A0));
}

void FuseSweep(cairo_t* cr) {  // a line of fuses sweeping its row
  Grid g{18, 30, 40};
  Cells(cr, g, 6, 4, {P::Cube, P::Orb, P::Octa, P::Diamond, P::Triangle, P::Cube,  //
                      P::Octa, P::Rock, P::Fuse, P::Fuse, P::Fuse, P::Lock,        //
                      P::Orb, P::Diamond, P::Trapezoid, P::Cube, P::Orb, P::Octa,  //
                      P::Triangle, P::Cube, P::Orb, P::Octa, P::Diamond, P::Trapezoid});
  // The glowing band gets its own layer so that the blur softens it alone and not the board
  // already painted.
  Layer l(cr);
  RoundRect(l.cr, g.x - 4, g.Cy(1) - 12, g.cell * 6 + 8, 24, 12);
  cairo_set_source_rgba(l.cr, 1, 0.7, 0.2, 0.9);
  cairo_fill(l.cr);
  l.Blur(8);
  // Adding the light brightens the pieces under the band instead of covering them.
  l.PaintOnto(cr, 0.9, CAIRO_OPERATOR_ADD);
  // The arrows start at columns 2 and 3 and run outwards, 22 above the row's centre and so 2 above
  // its cells. They stop 6 short of the grid's sides because the tips add 7.
  Arrow(cr, g.Cx(2), g.Cy(1) - 22, g.x + 6, g.Cy(1) - 22, 0, Hex(0xFFB040));
  Arrow(cr, g.Cx(3), g.Cy(1) - 22, g.x + g.cell * 6 - 6, g.Cy(1) - 22, 0, Hex(0xFFB040));
}

void Cores(cairo_t* cr) {  // cores turning their neighbours into diamonds
  Grid g{14, 30, 40};
  Cells(cr, g, 3, 3, {P::Orb, P::Cube, P::Octa, P::Core, P::Core, P::Core, P::Triangle, P::Trapezoid, P::Orb});
  Glow(cr, g.Cx(1), g.Cy(1), 60, Hex(0xC080FF), 0.4, CAIRO_OPERATOR_OVER);
  Arrow(cr, 140, 90, 160, 90, 0, Hex(0xC080FF));
  // The smaller pitch makes the second board fit: 160 + 3 * 36 = 268 of the 274 units, where a
  // pitch of 40 would run over.
  Grid k{146 + 14, 30, 36};
  Cells(cr, k, 3, 3, {P::Diamond, P::Diamond, P::Diamond, P::Diamond, P::Diamond, P::Diamond, P::Diamond, P::Diamond, P::Diamond});
}

void Explosives(cairo_t* cr) {  // the four coloured explosives and the kinds they destroy
  // The two arrays are matched by index: tnt[i] is shown destroying kind[i], whose colour also
  // tints the glow, arrow and burst.
  const P tnt[4] = {P::TntRed, P::TntGreen, P::TntBlue, P::TntYellow};
  const P kind[4] = {P::Octa, P::Orb, P::Cube, P::Trapezoid};
  for (int i = 0; i < 4; ++i) {
    // The centres are 38, 104, 170 and 236, evenly placed about the middle of the picture at 137.
    double x = 38 + i * 66;
    Glow(cr, x, 66, 34, PieceColour(kind[i]), 0.4, CAIRO_OPERATOR_OVER);
    DrawPiece(cr, tnt[i], x, 66, 0.85);
    Arrow(cr, x, 104, x, 128, 0, PieceColour(kind[i]));
    DrawPiece(cr, kind[i], x, 160, 0.7);
    Burst(cr, x + 16, 146, 9, Lighten(PieceColour(kind[i]), 0.5));
  }
}

void Crowded(cairo_t* cr) {  // a crowded board of special pieces
  Grid g{18, 6, 39};
  Cells(cr, g, 6, 5, {P::Bomb, P::Cube, P::Lock, P::Fuse, P::Orb, P::Rock,           //
                      P::Key, P::Core, P::Octa, P::TntBlue, P::Seventh, P::Diamond,  //
                      P::Rock, P::Trapezoid, P::StopWatch, P::Lock, P::Bomb, P::Orb,  //
                      P::TntRed, P::Orb, P::Key, P::Core, P::Triangle, P::Fuse,      //
                      P::Cube, P::Lock, P::Rock, P::TntGreen, P::Diamond, P::Key});
}

void MainDoorPicture(cairo_t* cr) {  // the great main door with its six sockets
  const double cx = layout::kTutW / 2, top = 34, hw = 62, bottom = 196;
  cairo_rectangle(cr, 6, 6, layout::kTutW - 12, layout::kTutH - 12);
  FillProcedural(cr, [](double x, double y) {
    // Bricks are 28 wide and 16 high, and odd rows shift by half a brick. At (20, 20) the row is 1
    // and the offset 14, so the point is 6 into brick 1.
    double row = std::floor(y / 16), off = (int(row) & 1) ? 14 : 0;
    double lx = std::fmod(x + off, 28), ly = std::fmod(y, 16);
    // The hash depends on brick and row alone, so a brick has one shade throughout and the wall
    // looks the same on every run.
    Rgb c = Mix(Hex(0x4A3E36), Hex(0x6A5A4C), Hash01(int((x + off) / 28), int(row), 7));
    if (lx < 1.2 || ly < 1.2) c = Hex(0x201A16);
    return Px{c.r, c.g, c.b, 1};
  });
  // Insets the sides and the curve by the given amount but not the bottom; a negative value makes
  // the arch larger. The centre stays put, so two arches leave an even band between them.
  auto arch = [&](double in) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - hw + in, bottom);
    cairo_line_to(cr, cx - hw + in, top + hw);
    // With y pointing down, the angles from pi to 2 pi pass over the top.
    cairo_arc(cr, cx, top + hw, hw - in, kPi, 2 * kPi);
    cairo_line_to(cr, cx + hw - in, bottom);
    cairo_close_path(cr);
  };
  // The larger arch must come first: the door then covers its middle and leaves a stone rim 16
  // wide.
  arch(-16);
  SetRgb(cr, Hex(0x8A7A68));
  cairo_fill(cr);
  arch(0);
  LinearSource(cr, cx - hw, 0, cx + hw, 0, {{0, Hex(0x3A1E0C)}, {0.5, Hex(0x7A4420)}, {1, Hex(0x2A140A)}});
  cairo_fill(cr);
  cairo_move_to(cr, cx, top + 20);
  cairo_line_to(cr, cx, bottom);
  cairo_set_line_width(cr, 2);
  SetRgb(cr, Hex(0x0A0604));
  cairo_stroke(cr);
  const P gems[6] = {P::Orb, P::Cube, P::Triangle, P::Diamond, P::Octa, P::Trapezoid};
  for (int k = 0; k < 6; ++k) {
    // The half step centres the six gems over the arch, from 195 to 345 degrees in steps of 30.
    double a = kPi + kPi * (k + 0.5) / 6;
    // A radius of hw + 8 is the middle of the stone rim, which spans hw to hw + 16.
    double gx = cx + (hw + 8) * std::cos(a), gy = top + hw + (hw + 8) * std::sin(a);
    Glow(cr, gx, gy, 16, PieceColour(gems[k]), 0.6, CAIRO_OPERATOR_OVER);
    DrawPiece(cr, gems[k], gx, gy, 0.3);
  }
  for (int s = -1; s <= 1; s += 2) {
    cairo_arc(cr, cx + s * 14, 130, 7, 0, 2 * kPi);
    cairo_set_line_width(cr, 2.5);
    SetRgb(cr, Hex(0xE0B050));
    cairo_stroke(cr);
  }
}

void WatchPicture(cairo_t* cr) {  // the stop watch adding time
  Grid g{20, 40, 42};
  Cells(cr, g, 3, 3, {P::Orb, P::Cube, P::Octa, P::StopWatch, P::StopWatch, P::StopWatch, P::Triangle, P::Diamond, P::Orb});
  Highlight(cr, g.x + 2, g.y + g.cell + 2, g.cell * 3 - 4, g.cell - 4, Hex(0x7CFF90));
  Label(cr, 200, 110, "+10", 30, Hex(0x7CFF90));
  Arrow(cr, 150, 100, 170, 100, 0, Hex(0x7CFF90));
  PaintStopWatch(cr, 210, 156, 20);
}

}  // namespace

// The pictures are fixed and take nothing from the random generator. The scale set here lets them
// all work in tutorial window units whatever the canvas size, and it stays on the context
// afterwards.
void DrawTutorial(Canvas& c, Rng&, int k) {
  cairo_t* cr = c.cr;
  cairo_scale(cr, c.w / layout::kTutW, c.h / layout::kTutH);
  Backing(cr);
  // A number outside 0 to 12 leaves just the backing.
  switch (k) {
    case 0: Swap(cr); break;
    case 1: Rocks(cr); break;
    case 2: Empty(cr); break;
    case 3: BombBlast(cr); break;
    case 4: SeventhPicture(cr); break;
    case 5: Keys(cr); break;
    case 6: Background(cr); break;
    case 7: FuseSweep(cr); break;
    case 8: Cores(cr); break;
    case 9: Explosives(cr); break;
    case 10: Crowded(cr); break;
    case 11: MainDoorPicture(cr); break;
    case 12: WatchPicture(cr); break;
  }
}

}  // namespace art
