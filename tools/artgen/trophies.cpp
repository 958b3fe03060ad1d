// Trophies: cups for chains of matches, medals for the arcade, shields for the puzzles,
// medallions for the story, a lotus for the relaxed story and an empty socket.
#include "assets.h"

#include <functional>

namespace art {

namespace {

// The three tones of a metal, in the order highlight, body, shadow. lo also serves as the outline
// colour, so it should stay clearly darker than mid.
struct Metal {
  Rgb hi, mid, lo;
};
const Metal kBronze = {Hex(0xFFD8A8), Hex(0xC0783A), Hex(0x5A2A0A)};
const Metal kSilver = {Hex(0xFFFFFF), Hex(0xB8C0CC), Hex(0x4A505A)};
const Metal kGold = {Hex(0xFFF4C0), Hex(0xE0B040), Hex(0x6A420C)};

// Sets the source only: the caller builds the path and fills it. The body tone appears twice with
// a darker band between, which gives the look of a reflection on polished metal. The two points
// set the direction of the light, with the highlight at the first.
void MetalSource(cairo_t* cr, const Metal& m, double x0, double y0, double x1, double y1) {
  LinearSource(cr, x0, y0, x1, y1, {{0, m.hi}, {0.3, m.mid}, {0.55, Darken(m.mid, 0.2)}, {0.75, m.mid}, {1, m.lo}});
}

// Paints a blurred, half-dark copy of a shape, shifted by (2, 4), so it has to be called before
// the shape itself is drawn. path must build its outline on the context it is handed, which is the
// layer's, and must not fill it.
void Shadowed(cairo_t* cr, const std::function<void(cairo_t*)>& path) {
  Layer l(cr);
  cairo_translate(l.cr, 2, 4);
  path(l.cr);
  cairo_set_source_rgba(l.cr, 0, 0, 0, 0.6);
  cairo_fill(l.cr);
  l.Blur(5);
  l.PaintOnto(cr);
}

void Ribbon(cairo_t* cr, double cx, double top, Rgb c) {
  // s is -1 and then 1, which mirrors one tail into the other around cx.
  for (int s = -1; s <= 1; s += 2) {
    Polygon(cr, {{cx + s * 4, top}, {cx + s * 26, top}, {cx + s * 14, top + 46}, {cx + s * 2, top + 38}});
    LinearSource(cr, cx, top, cx + s * 26, top + 40, {{0, Lighten(c, 0.3)}, {1, Darken(c, 0.4)}});
    cairo_fill(cr);
  }
}

// A cup with handles, a number of flames on it for the chain length.
void Cup(cairo_t* cr, double cx, double cy, const Metal& m, int flames) {
  // The outline is a function because it is needed twice, once on the shadow's layer and once on
  // cr. It starts with a new path so that nothing left over is filled with it.
  auto body = [&](cairo_t* g) {
    cairo_new_path(g);
    cairo_move_to(g, cx - 34, cy - 40);
    cairo_line_to(g, cx + 34, cy - 40);
    cairo_curve_to(g, cx + 34, cy, cx + 18, cy + 14, cx + 8, cy + 18);
    cairo_line_to(g, cx + 8, cy + 28);
    cairo_line_to(g, cx + 24, cy + 36);
    cairo_line_to(g, cx + 24, cy + 46);
    cairo_line_to(g, cx - 24, cy + 46);
    cairo_line_to(g, cx - 24, cy + 36);
    cairo_line_to(g, cx - 8, cy + 28);
    cairo_line_to(g, cx - 8, cy + 18);
    cairo_curve_to(g, cx - 18, cy + 14, cx - 34, cy, cx - 34, cy - 40);
    cairo_close_path(g);
  };
  Shadowed(cr, body);
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    // Increasing angles run clockwise on screen. The right handle goes from -90 to 90 degrees and
    // the left from 90 to 270, so both bulge away from the cup.
    cairo_arc(cr, cx + s * 36, cy - 22, 14, s > 0 ? -kPi / 2 : kPi / 2, s > 0 ? kPi / 2 : 3 * kPi / 2);
    cairo_set_line_width(cr, 7);
    SetRgb(cr, m.lo);
    // The path is kept for a second, narrower stroke. Width 4 over width 7 leaves a dark edge of
    // 1.5 units on both sides of the handle.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetRgb(cr, m.mid);
    cairo_stroke(cr);
  }
  body(cr);
  MetalSource(cr, m, cx - 34, 0, cx + 34, 0);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.6);
  SetRgb(cr, m.lo);
  cairo_stroke(cr);
  // The dark mouth goes over the finished body, so it hides the straight upper rim and makes the
  // cup look hollow.
  Ellipse(cr, cx, cy - 40, 34, 6);
  SetRgb(cr, Darken(m.mid, 0.45));
  cairo_fill(cr);
  for (int i = 0; i < flames; ++i) {
    // Centres the row whatever its count: 3 flames stand at -14, 0 and 14 from cx, 2 at -7 and 7.
    // With 0 the loop draws nothing.
    double fx = cx + (i - (flames - 1) / 2.0) * 14, fy = cy - 12;
    cairo_move_to(cr, fx, fy - 12);
    cairo_curve_to(cr, fx + 7, fy - 4, fx + 6, fy + 5, fx, fy + 7);
    cairo_curve_to(cr, fx - 6, fy + 5, fx - 7, fy - 4, fx, fy - 12);
    RadialSource(cr, fx, fy + 3, 0, 12, {{0, Hex(0xFFF6C0)}, {0.5, Hex(0xFF9A30)}, {1, Hex(0xD02A10)}});
    cairo_fill(cr);
  }
  cairo_rectangle(cr, cx - 22, cy - 34, 5, 36);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

// A round medal on a ribbon with a star and a number of pips for its tier.
void Medal(cairo_t* cr, double cx, double cy, const Metal& m, Rgb ribbon, int tier) {
  // The ribbon comes first so that the disc hides its lower ends: the tails reach down to cy - 10,
  // while the disc starts at cy - 28. The disc's shadow then falls on the ribbon too.
  Ribbon(cr, cx, cy - 56, ribbon);
  Shadowed(cr, [&](cairo_t* g) { cairo_arc(g, cx, cy + 8, 36, 0, 2 * kPi); });
  cairo_arc(cr, cx, cy + 8, 36, 0, 2 * kPi);
  // The gradient runs from corner to corner of the disc's bounding box, whose centre is at cy + 8.
  // If the disc is moved or resized, these numbers must follow.
  MetalSource(cr, m, cx - 36, cy - 28, cx + 36, cy + 44);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy + 8, 28, 0, 2 * kPi);
  cairo_set_line_width(cr, 2);
  SetRgb(cr, m.lo);
  cairo_stroke(cr);
  Star(cr, cx, cy + 8, 20, 8.5, 5);
  LinearSource(cr, cx - 20, cy - 12, cx + 20, cy + 28, {{0, m.hi}, {0.5, m.mid}, {1, m.lo}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  SetRgb(cr, m.lo);
  cairo_stroke(cr);
  for (int i = 0; i < tier; ++i) {
    // Pips are centred like the flames on a cup, 10 units apart: tier 3 gives -10, 0 and 10, tier
    // 2 gives -5 and 5.
    double px = cx + (i - (tier - 1) / 2.0) * 10;
    cairo_arc(cr, px, cy + 38, 3, 0, 2 * kPi);
    SetRgb(cr, Hex(0xE02A2A));
    cairo_fill(cr);
  }
  Ellipse(cr, cx - 14, cy - 8, 8, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_fill(cr);
}

// A shield with a puzzle piece on it.
void PuzzleShield(cairo_t* cr, double cx, double cy, const Metal& m, Rgb field) {
  // Used for the shadow, the metal rim and the coloured field, so the three keep the same outline.
  auto shield = [&](cairo_t* g) {
    cairo_new_path(g);
    cairo_move_to(g, cx - 40, cy - 44);
    cairo_line_to(g, cx + 40, cy - 44);
    cairo_curve_to(g, cx + 42, cy + 10, cx + 24, cy + 38, cx, cy + 52);
    cairo_curve_to(g, cx - 24, cy + 38, cx - 42, cy + 10, cx - 40, cy - 44);
    cairo_close_path(g);
  };
  Shadowed(cr, shield);
  shield(cr);
  MetalSource(cr, m, cx - 40, cy - 44, cx + 40, cy + 52);
  cairo_fill(cr);
  cairo_save(cr);
  // The two translations make (cx, cy + 2) the fixed point of the scaling. The upper left corner
  // moves from (-40, -44) to about (-33, -36) relative to the centre, which leaves a metal rim
  // around the field.
  cairo_translate(cr, cx, cy + 2);
  cairo_scale(cr, 0.82, 0.82);
  cairo_translate(cr, -cx, -cy - 2);
  shield(cr);
  // Cairo keeps path points already transformed, and restore does not touch the path. The smaller
  // outline therefore survives here, while the gradient below is set in unscaled coordinates.
  cairo_restore(cr);
  LinearSource(cr, 0, cy - 40, 0, cy + 46, {{0, Lighten(field, 0.3)}, {1, Darken(field, 0.5)}});
  cairo_fill(cr);
  // puzzle piece
  cairo_new_path(cr);
  // The piece is a square of side 30, centred on cx and set 2 units below cy.
  const double s = 15, px = cx - s, py = cy - s + 2;
  cairo_move_to(cr, px, py);
  cairo_line_to(cr, px + s * 0.7, py);
  // The tab's centre lies 3 units outside the edge, and the arc runs from 144 to 396 degrees by
  // way of the top, so it bulges outwards. cairo_arc joins it to the edge with a straight line.
  // The right-hand tab does the same, turned by 90 degrees.
  cairo_arc(cr, px + s, py - 3, 6, kPi * 0.8, kPi * 2.2);
  cairo_line_to(cr, px + 2 * s, py);
  cairo_line_to(cr, px + 2 * s, py + s * 0.7);
  cairo_arc(cr, px + 2 * s + 3, py + s, 6, kPi * 1.3, kPi * 2.7);
  cairo_line_to(cr, px + 2 * s, py + 2 * s);
  cairo_line_to(cr, px, py + 2 * s);
  cairo_close_path(cr);
  LinearSource(cr, px, py, px + 2 * s, py + 2 * s, {{0, m.hi}, {0.5, m.mid}, {1, m.lo}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.4);
  SetRgb(cr, m.lo);
  cairo_stroke(cr);
}

// A story medallion with its emblem drawn by fn in the centre.
void Medallion(cairo_t* cr, double cx, double cy, Rgb field, const std::function<void()>& emblem) {
  // Layers go from back to front: shadow, beads, gold disc, coloured field, emblem, gloss. The
  // emblem callback gets no arguments, so it must capture the context and the centre itself, and
  // it should keep inside the field's radius of 36.
  Shadowed(cr, [&](cairo_t* g) { cairo_arc(g, cx, cy, 48, 0, 2 * kPi); });
  // 24 beads of radius 5, one every 15 degrees, stand about 12 units apart, which leaves small
  // gaps. The disc of radius 46 then covers their inner halves, so only a scalloped rim remains.
  for (int i = 0; i < 24; ++i) {
    double a = i * kPi / 12;
    // Without a new sub-path, cairo would join each bead to the one before with a straight line,
    // and the fill would include it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + 46 * std::cos(a), cy + 46 * std::sin(a), 5, 0, 2 * kPi);
  }
  MetalSource(cr, kGold, cx - 50, cy - 50, cx + 50, cy + 50);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, 46, 0, 2 * kPi);
  MetalSource(cr, kGold, cx - 46, cy - 46, cx + 46, cy + 46);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, 36, 0, 2 * kPi);
  // The inner circle sits up and to the left of the centre, which makes the field look domed.
  RadialSource2(cr, cx - 10, cy - 12, 3, cx, cy, 36, {{0, Lighten(field, 0.4)}, {0.7, field}, {1, Darken(field, 0.6)}});
  cairo_fill(cr);
  // The emblem is painted before the pale ellipse, so the gloss lies over it like glass.
  emblem();
  Ellipse(cr, cx - 16, cy - 20, 12, 6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
}

// A diamond 2r high and 1.6r wide. The path is kept after the fill so that the outline follows the
// same edge.
void SmallGem(cairo_t* cr, double x, double y, double r, Rgb c) {
  Polygon(cr, {{x, y - r}, {x + r * 0.8, y}, {x, y + r}, {x - r * 0.8, y}});
  LinearSource(cr, x - r, y - r, x + r, y + r, {{0, Lighten(c, 0.6)}, {0.5, c}, {1, Darken(c, 0.6)}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetRgb(cr, Darken(c, 0.7));
  cairo_stroke(cr);
}

void EmptySocket(cairo_t* cr, double cx, double cy) {
  cairo_arc(cr, cx, cy, 52, 0, 2 * kPi);
  RadialSource2(cr, cx + 8, cy + 10, 4, cx, cy, 52, {{0, Hex(0x2A2420)}, {0.8, Hex(0x120E0C)}, {1, Hex(0x050404)}});
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, 52, 0, 2 * kPi);
  cairo_set_line_width(cr, 4);
  // The rim runs from dark at the upper left to light at the lower right, the reverse of the metal
  // discs, so the socket looks sunken rather than raised.
  LinearSource(cr, cx - 52, cy - 52, cx + 52, cy + 52, {{0, Hex(0x0A0808)}, {1, Hex(0x6A5A4A)}});
  cairo_stroke(cr);
  // the faint outline of a cup that is yet to be won
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 22, cy - 26);
  cairo_line_to(cr, cx + 22, cy - 26);
  cairo_curve_to(cr, cx + 22, cy, cx + 10, cy + 10, cx + 5, cy + 12);
  cairo_line_to(cr, cx + 5, cy + 20);
  cairo_line_to(cr, cx + 16, cy + 28);
  cairo_line_to(cr, cx - 16, cy + 28);
  cairo_line_to(cr, cx - 5, cy + 20);
  cairo_line_to(cr, cx - 5, cy + 12);
  cairo_curve_to(cr, cx - 10, cy + 10, cx - 22, cy, cx - 22, cy - 26);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 2);
  // A half-transparent stroke without a fill lets the dark socket show through the cup's outline.
  cairo_set_source_rgba(cr, 0.55, 0.48, 0.4, 0.5);
  cairo_stroke(cr);
  TextPath(cr, Face::SerifBold, 26, cx, cy + 2, "?", 0.5);
  cairo_set_source_rgba(cr, 0.6, 0.52, 0.42, 0.55);
  cairo_fill(cr);
}

void Lotus(cairo_t* cr, double cx, double cy) {
  // the relaxed story: a lotus on still water under a crescent moon, framed in silver
  Shadowed(cr, [&](cairo_t* g) { cairo_arc(g, cx, cy, 50, 0, 2 * kPi); });
  cairo_arc(cr, cx, cy, 50, 0, 2 * kPi);
  // The silver disc has radius 50 and the picture over it 42, which leaves a frame of 8 units.
  MetalSource(cr, kSilver, cx - 50, cy - 50, cx + 50, cy + 50);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, 42, 0, 2 * kPi);
  LinearSource(cr, 0, cy - 42, 0, cy + 42, {{0, Hex(0x1A2A5A)}, {0.6, Hex(0x3A5A9A)}, {1, Hex(0x1A3A5A)}});
  cairo_fill(cr);
  cairo_arc(cr, cx + 16, cy - 18, 10, 0, 2 * kPi);
  cairo_arc_negative(cr, cx + 20, cy - 21, 9, 2 * kPi, 0);
  SetRgb(cr, Hex(0xFFF4D0));
  cairo_fill(cr);
  for (int i = -2; i <= 2; ++i) {
    cairo_save(cr);
    // The five petals share this point as their foot and are turned about it in steps of 0.42
    // radians, from about 48 degrees left to 48 degrees right. They are painted from left to
    // right, so each overlaps the one before.
    cairo_translate(cr, cx, cy + 16);
    cairo_rotate(cr, i * 0.42);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -10, -10, -8, -26, 0, -34);
    cairo_curve_to(cr, 8, -26, 10, -10, 0, 0);
    LinearSource(cr, 0, -34, 0, 0, {{0, Hex(0xFFE0F0)}, {1, Hex(0xE070A0)}});
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The leaf is painted last, to cover the point where the petals meet.
  Ellipse(cr, cx, cy + 20, 30, 5);
  SetRgb(cr, Hex(0x2A8A4A));
  cairo_fill(cr);
}

}  // namespace

// Sheet 0 holds medals, cups, the empty socket and the lotus; any other number gives the shields
// and story medallions. The random generator is not used, so the drawing here does not depend on
// its state.
void DrawTrophySheet(Canvas& c, Rng&, int sheet) {
  cairo_t* cr = c.cr;
  auto cell = [&](int col, int row, const std::function<void(double, double)>& paint) {
    // Cells are 128 units wide with a 1-unit gap before each, so column 2 starts at 259. The gap
    // separates neighbouring pictures.
    const double x = 1 + 129 * col, y = 1 + 129 * row;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, 128, 128);
    // The clip keeps glows and shadows out of the next cell. It must be undone by the restore
    // below, because cairo clips only shrink: a second cell would otherwise intersect with the
    // first and show nothing.
    cairo_clip(cr);
    Glow(cr, x + 64, y + 64, 62, Hex(0xFFE8A0), 0.25, CAIRO_OPERATOR_OVER);
    // The painters receive the cell's centre, not its corner, and so have 64 units of room in each
    // direction.
    paint(x + 64, y + 64);
    cairo_restore(cr);
  };
  if (sheet == 0) {
    cell(0, 0, [&](double x, double y) { Medal(cr, x, y, kBronze, Hex(0x2A6AC8), 1); });
    cell(1, 0, [&](double x, double y) { Medal(cr, x, y, kSilver, Hex(0x2A6AC8), 2); });
    cell(2, 0, [&](double x, double y) { Medal(cr, x, y, kGold, Hex(0x2A6AC8), 3); });
    // The row runs silver, gold, bronze, so the column does not follow the number of flames.
    cell(0, 1, [&](double x, double y) { Cup(cr, x, y + 4, kSilver, 2); });  // chain of 10
    cell(1, 1, [&](double x, double y) { Cup(cr, x, y + 4, kGold, 3); });    // chain of 20
    cell(2, 1, [&](double x, double y) { Cup(cr, x, y + 4, kBronze, 1); });  // chain of 5
    cell(0, 2, [&](double x, double y) { EmptySocket(cr, x, y); });
    // The cell at column 2, row 2 is left unpainted on both sheets.
    cell(1, 2, [&](double x, double y) { Lotus(cr, x, y); });
  } else {
    cell(0, 0, [&](double x, double y) { PuzzleShield(cr, x, y, kBronze, Hex(0x6A1A1A)); });
    cell(1, 0, [&](double x, double y) { PuzzleShield(cr, x, y, kSilver, Hex(0x1A3A6A)); });
    cell(2, 0, [&](double x, double y) { PuzzleShield(cr, x, y, kGold, Hex(0x1A5A2A)); });
    // story: the first lamp, the corridor's key, three rooms, six rooms, the hall of light
    cell(0, 1, [&](double x, double y) {
      // The inner function takes x and y by reference from the cell's painter. That is valid
      // because Medallion calls it before returning and does not store it.
      Medallion(cr, x, y, Hex(0x3A2A5A), [&] {
        Glow(cr, x, y - 4, 22, Hex(0xFFD070), 0.8, CAIRO_OPERATOR_OVER);
        Ellipse(cr, x, y - 2, 9, 13);
        SetRgb(cr, Hex(0xFFF0B0));
        cairo_fill(cr);
        cairo_rectangle(cr, x - 10, y + 12, 20, 6);
        SetRgb(cr, Hex(0xB08030));
        cairo_fill(cr);
      });
    });
    cell(1, 1, [&](double x, double y) {
      Medallion(cr, x, y, Hex(0x1A3A3A), [&] { DrawPiece(cr, Piece::Key, x, y, 0.7); });
    });
    cell(2, 1, [&](double x, double y) {
      Medallion(cr, x, y, Hex(0x2A1A3A), [&] {
        SmallGem(cr, x - 14, y + 6, 9, PieceColour(Piece::Orb));
        SmallGem(cr, x, y - 10, 9, PieceColour(Piece::Cube));
        SmallGem(cr, x + 14, y + 6, 9, PieceColour(Piece::Triangle));
      });
    });
    cell(0, 2, [&](double x, double y) {
      Medallion(cr, x, y, Hex(0x1A1A3A), [&] {
        const Piece k[6] = {Piece::Orb, Piece::Cube, Piece::Triangle, Piece::Diamond, Piece::Octa, Piece::Trapezoid};
        for (int i = 0; i < 6; ++i) {
          // Starts at the top and goes clockwise in steps of 60 degrees, so gem 0 is at (x, y -
          // 20) and gem 3 at (x, y + 20). With radius 7 the ring reaches 27 units from the centre,
          // inside the field's 36.
          double a = -kPi / 2 + i * kPi / 3;
          SmallGem(cr, x + 20 * std::cos(a), y + 20 * std::sin(a), 7, PieceColour(k[i]));
        }
      });
    });
    cell(1, 2, [&](double x, double y) {
      Medallion(cr, x, y, Hex(0xD8C890), [&] {
        Glow(cr, x, y, 34, {1, 1, 0.9}, 0.9, CAIRO_OPERATOR_OVER);
        Star(cr, x, y, 24, 6, 8, 0);
        SetRgb(cr, Hex(0xFFFFF0));
        cairo_fill(cr);
      });
    });
  }
}

}  // namespace art
