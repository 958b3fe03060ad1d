// fontgen: renders the game's four bitmap fonts with FreeType into BMFont text files and their
// PNG pages, for the packer.
//
//   fontgen --out DIR      writes DIR/Fonts/Brv_Font_Tny.fnt, Brv_Font.fnt, Brv_Font_Med.fnt,
//                          Brv_Font_Big.fnt and one page each (Brv_Font_0.png ...)
//
// Glyphs are white with alpha, so the engine's font colour tints them, over a soft dark halo
// that keeps them readable on pictures (black stays black under any tint). Each font covers
// ASCII, Latin-1 and the typographic quotes, dashes and a few signs of German and French text.
//
// Line metrics are chosen, not taken from the face: the game centres one line of text on a
// point by drawing it from half a line height above, so each font puts the middle of its
// letters (between x-height and cap height) at half its line height.
//
// The output is the same bytes on every run with the same FreeType and font files: no time
// stamps, a fixed packing order, fixed compression. golden.sha256 beside this file pins them
// (the engine's tests compare); after a change made on purpose, rewrite it with
//     fontgen --out /tmp/f && (cd /tmp/f && sha256sum Fonts/*) > tools/fontgen/golden.sha256
// A failure stops the tool with exit 1.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// [SECTION] The fonts

// Free faces packaged in Debian: EB Garamond (fonts-ebgaramond) for captions, titles and
// messages, DejaVu Serif (fonts-dejavu-core) where text must stay readable at small sizes.
// Debian's EB Garamond Bold stops at U+00BF, so the regular cut is drawn with a heavier stroke.
constexpr const char* kGaramond = "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf";
constexpr const char* kDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

struct FontSpec {
    const char* file;     // below Fonts/
    const char* face;     // the font file
    const char* package;  // the Debian package that ships it
    int em_px;            // FreeType pixel size
    int line_height;      // pixels from one line's top to the next
    float embolden;       // extra stroke width, in ems (0: the face as it is)
    float halo_radius;    // pixels
    float halo_opacity;   // 0..1
    float halo_dx, halo_dy;  // the halo's offset down and right: a hint of a drop shadow
};

const FontSpec kFonts[] = {
    {"Brv_Font_Tny", kDejaVuSerif, "fonts-dejavu-core", 13, 17, 0.0f, 1.2f, 0.55f, 0.4f, 0.6f},
    {"Brv_Font", kGaramond, "fonts-ebgaramond", 22, 28, 0.030f, 1.6f, 0.60f, 0.5f, 0.8f},
    {"Brv_Font_Med", kGaramond, "fonts-ebgaramond", 27, 34, 0.030f, 1.9f, 0.62f, 0.6f, 1.0f},
    {"Brv_Font_Big", kGaramond, "fonts-ebgaramond", 40, 48, 0.035f, 2.6f, 0.68f, 0.8f, 1.3f},
};

// The characters every font has: ASCII, Latin-1, and the signs that typeset German and French
// text needs beyond it.
std::vector<unsigned> CharacterSet() {
    std::vector<unsigned> cs;
    for (unsigned c = 0x20; c <= 0x7E; ++c) cs.push_back(c);
    for (unsigned c = 0xA0; c <= 0xFF; ++c) cs.push_back(c);
    const unsigned extra[] = {0x0152, 0x0153, 0x0178, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C,
                              0x201D, 0x201E, 0x2022, 0x2026, 0x2039, 0x203A, 0x20AC, 0x2122};
    cs.insert(cs.end(), std::begin(extra), std::end(extra));
    return cs;
}

// [SECTION] Glyphs

struct Glyph {
    unsigned cp = 0;
    int w = 0, h = 0;             // the cell in the page, halo included
    int xoffset = 0, yoffset = 0;  // from the pen and the line's top
    int xadvance = 0;
    int x = 0, y = 0;             // where the cell went in the page
    std::vector<uint8_t> rgba;     // w x h pixels
};

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// White coverage over a dark halo made from the coverage itself: every pixel's halo is the
// strongest coverage within the radius of it, fading over the last pixel, offset by (dx, dy).
std::vector<uint8_t> Composite(const std::vector<float>& cov, int w, int h, const FontSpec& s) {
    std::vector<uint8_t> out(size_t(w) * h * 4, 0);
    int reach = int(std::ceil(s.halo_radius + std::max(std::fabs(s.halo_dx), std::fabs(s.halo_dy)))) + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float halo = 0;
            for (int qy = std::max(0, y - reach); qy <= std::min(h - 1, y + reach); ++qy)
                for (int qx = std::max(0, x - reach); qx <= std::min(w - 1, x + reach); ++qx) {
                    float c = cov[size_t(qy) * w + qx];
                    if (c <= 0) continue;
                    float d = std::hypot(float(x) - (float(qx) + s.halo_dx), float(y) - (float(qy) + s.halo_dy));
                    halo = std::max(halo, c * Clamp01(s.halo_radius + 0.5f - d));
                }
            float g = cov[size_t(y) * w + x];
            float hb = halo * s.halo_opacity;
            float a = g + hb * (1 - g);
            uint8_t* p = &out[(size_t(y) * w + x) * 4];
            uint8_t white = a > 0 ? uint8_t(std::lround(255.0f * Clamp01(g / a))) : 0;
            p[0] = p[1] = p[2] = white;
            p[3] = uint8_t(std::lround(255.0f * Clamp01(a)));
        }
    return out;
}

bool RenderGlyphs(FT_Face face, const FontSpec& s, const std::vector<unsigned>& charset, int base,
                  std::vector<Glyph>& glyphs) {
    int pad = int(std::ceil(s.halo_radius + std::max(std::fabs(s.halo_dx), std::fabs(s.halo_dy)))) + 1;
    for (unsigned cp : charset) {
        FT_UInt index = FT_Get_Char_Index(face, cp);
        if (!index) {
            // The space characters may be missing from a face; every other one must be there.
            if (cp != 0xA0 && cp != 0xAD) {
                fprintf(stderr, "fontgen: %s has no glyph for U+%04X\n", s.face, cp);
                return false;
            }
            index = FT_Get_Char_Index(face, cp == 0xA0 ? 0x20 : 0x2D);
        }
        FT_Pos extra = 0;
        bool failed = FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0;
        if (!failed && s.embolden > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // The stroke grows by half the strength on each side; the advance makes room for it.
            extra = FT_Pos(std::lround(s.embolden * s.em_px * 64.0f));
            failed = FT_Outline_Embolden(&face->glyph->outline, extra) != 0;
        }
        if (failed || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT)) {
            fprintf(stderr, "fontgen: %s can't render U+%04X\n", s.face, cp);
            return false;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        Glyph g;
        g.cp = cp;
        g.xadvance = int(std::lround((slot->advance.x + extra) / 64.0));
        if (bm.width == 0 || bm.rows == 0) {  // a blank: no cell, only the advance
            glyphs.push_back(std::move(g));
            continue;
        }
        g.w = int(bm.width) + 2 * pad;
        g.h = int(bm.rows) + 2 * pad;
        g.xoffset = slot->bitmap_left - pad;
        g.yoffset = base - slot->bitmap_top - pad;
        std::vector<float> cov(size_t(g.w) * g.h, 0.0f);
        for (unsigned y = 0; y < bm.rows; ++y)
            for (unsigned x = 0; x < bm.width; ++x)
                cov[size_t(y + pad) * g.w + (x + pad)] = bm.buffer[y * bm.pitch + x] / 255.0f;
        g.rgba = Composite(cov, g.w, g.h, s);
        glyphs.push_back(std::move(g));
    }
    return true;
}

// [SECTION] Page

// Shelf packing, tallest first, into the smallest power-of-two page that holds everything,
// with a clear pixel between cells so that filtering never mixes neighbours.
bool Pack(std::vector<Glyph>& glyphs, int& page_w, int& page_h) {
    std::vector<Glyph*> order;
    for (Glyph& g : glyphs)
        if (g.w > 0) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) { return a->h > b->h; });
    for (int size = 128; size <= 4096; size *= 2) {
        for (int w : {size, size * 2}) {  // square first, then twice as wide
            int h = size;
            int x = 1, y = 1, shelf = 0;
            bool fits = true;
            for (Glyph* g : order) {
                if (x + g->w + 1 > w) {
                    x = 1;
                    y += shelf + 1;
                    shelf = 0;
                }
                if (x + g->w + 1 > w || y + g->h + 1 > h) {
                    fits = false;
                    break;
                }
                g->x = x;
                g->y = y;
                x += g->w + 1;
                shelf = std::max(shelf, g->h);
            }
            if (fits) {
                page_w = w;
                page_h = h;
                return true;
            }
        }
    }
    return false;
}

bool WritePng(const fs::path& path, const std::vector<uint8_t>& rgba, int w, int h) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, rgba.data() + size_t(y) * w * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return fclose(f) == 0;
}

// [SECTION] One font

bool MakeFont(FT_Library lib, const FontSpec& s, const fs::path& folder) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, s.face, 0, &face)) {
        fprintf(stderr, "fontgen: can't open %s (install the Debian package %s)\n", s.face, s.package);
        return false;
    }
    bool ok = false;
    do {
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(s.em_px))) break;
        // The middle of the letters, halfway between x-height and cap height above the
        // baseline, lands at half the line height.
        auto height_of = [&](unsigned cp) {
            if (FT_Load_Char(face, cp, FT_LOAD_TARGET_LIGHT)) return 0.0;
            return double(face->glyph->metrics.horiBearingY) / 64.0;
        };
        double cap = height_of('H'), xh = height_of('x');
        int base = int(std::lround(s.line_height / 2.0 + (cap + xh) / 4.0));

        std::vector<unsigned> charset = CharacterSet();
        std::vector<Glyph> glyphs;
        if (!RenderGlyphs(face, s, charset, base, glyphs)) break;
        int pw = 0, ph = 0;
        if (!Pack(glyphs, pw, ph)) {
            fprintf(stderr, "fontgen: %s does not fit a page\n", s.file);
            break;
        }
        std::vector<uint8_t> page(size_t(pw) * ph * 4, 0);
        for (const Glyph& g : glyphs)
            for (int y = 0; y < g.h; ++y)
                memcpy(&page[(size_t(g.y + y) * pw + g.x) * 4], &g.rgba[size_t(y) * g.w * 4], size_t(g.w) * 4);

        std::string page_name = std::string(s.file) + "_0.png";
        if (!WritePng(folder / page_name, page, pw, ph)) {
            fprintf(stderr, "fontgen: can't write %s\n", (folder / page_name).c_str());
            break;
        }

        // Kerning from the face's kerning table, for the pairs of the character set.
        std::vector<std::pair<std::pair<unsigned, unsigned>, int>> kerns;
        if (FT_HAS_KERNING(face)) {
            std::vector<FT_UInt> idx;
            for (unsigned cp : charset) idx.push_back(FT_Get_Char_Index(face, cp));
            for (size_t a = 0; a < charset.size(); ++a)
                for (size_t b = 0; b < charset.size(); ++b) {
                    FT_Vector k;
                    if (!idx[a] || !idx[b] || FT_Get_Kerning(face, idx[a], idx[b], FT_KERNING_DEFAULT, &k)) continue;
                    int amount = int(std::lround(k.x / 64.0));
                    if (amount) kerns.push_back({{charset[a], charset[b]}, amount});
                }
        }

        std::string fnt;
        char line[256];
        int pad = int(std::ceil(s.halo_radius + std::max(std::fabs(s.halo_dx), std::fabs(s.halo_dy)))) + 1;
        snprintf(line, sizeof line,
                 "info face=\"%s %s\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                 "padding=%d,%d,%d,%d spacing=1,1 outline=0\n",
                 face->family_name, face->style_name, s.em_px, pad, pad, pad, pad);
        fnt += line;
        snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                 s.line_height, base, pw, ph);
        fnt += line;
        snprintf(line, sizeof line, "page id=0 file=\"%s\"\n", page_name.c_str());
        fnt += line;
        snprintf(line, sizeof line, "chars count=%zu\n", glyphs.size());
        fnt += line;
        for (const Glyph& g : glyphs) {
            snprintf(line, sizeof line,
                     "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                     g.cp, g.w ? g.x : 0, g.w ? g.y : 0, g.w, g.h, g.xoffset, g.yoffset, g.xadvance);
            fnt += line;
        }
        if (!kerns.empty()) {
            snprintf(line, sizeof line, "kernings count=%zu\n", kerns.size());
            fnt += line;
            for (auto& [pair, amount] : kerns) {
                snprintf(line, sizeof line, "kerning first=%u second=%u amount=%d\n", pair.first, pair.second, amount);
                fnt += line;
            }
        }
        fs::path fnt_path = folder / (std::string(s.file) + ".fnt");
        FILE* f = fopen(fnt_path.c_str(), "wb");
        if (!f || fwrite(fnt.data(), 1, fnt.size(), f) != fnt.size()) {
            fprintf(stderr, "fontgen: can't write %s\n", fnt_path.c_str());
            if (f) fclose(f);
            break;
        }
        ok = fclose(f) == 0;
    } while (false);
    FT_Done_Face(face);
    return ok;
}

}  // namespace

// [SECTION] Harness

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else {
            fprintf(stderr, "usage: fontgen --out DIR\n");
            return 2;
        }
    }
    if (out.empty()) {
        fprintf(stderr, "usage: fontgen --out DIR\n");
        return 2;
    }
    fs::path folder = fs::path(out) / "Fonts";
    std::error_code ec;
    fs::remove_all(folder, ec);  // nothing stale from an older run stays behind
    fs::create_directories(folder, ec);
    if (ec) {
        fprintf(stderr, "fontgen: can't create %s\n", folder.c_str());
        return 1;
    }
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) {
        fprintf(stderr, "fontgen: FreeType can't start\n");
        return 1;
    }
    int n = int(std::size(kFonts)), i = 0;
    for (const FontSpec& s : kFonts) {
        printf("[%d/%d] Fonts/%s.fnt\n", ++i, n, s.file);
        fflush(stdout);
        if (!MakeFont(lib, s, folder)) {
            FT_Done_FreeType(lib);
            return 1;
        }
    }
    FT_Done_FreeType(lib);
    return 0;
}
