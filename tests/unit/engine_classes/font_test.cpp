// Bitmap fonts: widths with kerning, scale and tracking, UTF-8 decoding, word wrapping,
// where Render and printfb put the glyphs, and fonts whose files or pages are missing.
#include <fstream>

#include "canvas.h"
#include "engine/hgefont.h"
#include "pack_writer.h"

namespace {

// Glyphs are solid blocks cut from a white page: A 10 wide, B 12, ü 9, ? 7 (all 12 high,
// 2 below the top of the line), a space advancing 5; A followed by B is kerned by -2.
const char* kFnt =
    "info face=\"Test\" size=16 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=16 base=13 scaleW=64 scaleH=64 pages=1 packed=0\r\n"
    "page id=0 file=\"Test_0.png\"\r\n"
    "chars count=5\n"
    "char id=65  x=0  y=0 width=10 height=12 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=66  x=10 y=0 width=12 height=12 xoffset=0 yoffset=2 xadvance=12 page=0 chnl=15\n"
    "char id=32  x=0  y=0 width=0  height=0  xoffset=0 yoffset=0 xadvance=5  page=0 chnl=15\n"
    "char id=252 x=22 y=0 width=9  height=12 xoffset=0 yoffset=2 xadvance=9  page=0 chnl=15\n"
    "char id=63  x=31 y=0 width=7  height=12 xoffset=0 yoffset=2 xadvance=7  page=0 chnl=15\n"
    "char id=67  x=0  y=0 width=4  height=4  xoffset=0 yoffset=0 xadvance=4  page=3 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

struct Font : Canvas {
    std::filesystem::path dir;
    void SetUp() override {
        Canvas::SetUp();
        dir = fixture::TempDir("fnt");
        std::ofstream(dir / "Test_0.png", std::ios::binary) << fixture::Png(64, 64, 0xFFFFFFFF);
        Write("Test.fnt", kFnt);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    // The lit columns and rows of the drawing: first and last.
    void Bounds(int* x0, int* y0, int* x1, int* y1) const {
        *x0 = *y0 = kSize;
        *x1 = *y1 = -1;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (Lit(x, y)) {
                    *x0 = std::min(*x0, x);
                    *y0 = std::min(*y0, y);
                    *x1 = std::max(*x1, x);
                    *y1 = std::max(*y1, y);
                }
    }
};

TEST_F(Font, WidthsFollowAdvancesKerningAndUtf8) {
    hgeFont fnt(Path("Test.fnt").c_str());
    ASSERT_TRUE(fnt.IsLoaded());
    EXPECT_FLOAT_EQ(fnt.GetHeight(), 16);
    const struct {
        const char* text;
        float width;
    } cases[] = {
        {"", 0},
        {"A", 10},
        {"AB", 20},                  // kerned
        {"A B", 27},                 // no kerning across the space
        {"BA", 22},
        {"\xC3\xBC", 9},             // ü in UTF-8
        {"A\xC3\xBC", 19},
        {"\xFC", 9},                 // ü as a Latin-1 byte
        {"\xC2\xA0", 5},             // a no-break space the font lacks draws as a space
        {"x", 7},                    // a missing glyph draws as '?'
        {"\xF0\x9F\x98\x80", 7},     // one code point outside the font, one '?'
        {"\xC3(", 14},               // a broken sequence: two characters, both missing
        {"\xC0\xBC", 14},            // an overlong form is not a character
        {"AB\nAAA", 30},             // the widest line
    };
    for (auto& c : cases) EXPECT_FLOAT_EQ(fnt.GetStringWidth(c.text), c.width) << '"' << c.text << '"';
    EXPECT_FLOAT_EQ(fnt.GetStringWidth("AB\nAAA", false), 20) << "the first line only";

    fnt.SetScale(2);
    EXPECT_FLOAT_EQ(fnt.GetStringWidth("AB"), 40);
    EXPECT_FLOAT_EQ(fnt.GetHeight(), 32);
    fnt.SetScale(1);
    fnt.SetTracking(3);
    EXPECT_FLOAT_EQ(fnt.GetStringWidth("AAA"), 36) << "tracking between glyphs, not after the last";
}

TEST_F(Font, WrapsAtBlanksAndCutsWordsWiderThanTheBox) {
    hgeFont fnt(Path("Test.fnt").c_str());
    using Lines = std::vector<std::string>;
    const struct {
        const char* text;
        float width;
        Lines lines;
    } cases[] = {
        {"A B A", 27, {"A B", "A"}},
        {"A B A", 100, {"A B A"}},
        {"A  B", 32, {"A  B"}},             // blanks inside a line stay
        {"AB   AB", 20, {"AB", "AB"}},      // blanks where it breaks go
        {"  A B  ", 100, {"A B"}},          // and so do those at either end
        {"AAAAA", 25, {"AA", "AA", "A"}},   // a word wider than the box is cut
        {"B AAAA", 25, {"B", "AA", "AA"}},
        {"A\n\nB", 100, {"A", "", "B"}},    // line breaks always break
        {"A", 3, {"A"}},                    // at least one character a line
        {"", 10, {""}},
        {"A B", 0, {"A B"}},                // no box: no wrapping
        {"\xC3\xBC\xC3\xBC\xC3\xBC", 20, {"\xC3\xBC\xC3\xBC", "\xC3\xBC"}},  // cut between characters
    };
    for (auto& c : cases) EXPECT_EQ(fnt.WrapLines(c.text, c.width), c.lines) << '"' << c.text << "\" in " << c.width;
    for (auto& c : cases) {
        if (c.width <= 0 || c.width < 10) continue;  // no box, or narrower than any glyph
        for (const std::string& l : fnt.WrapLines(c.text, c.width)) {
            EXPECT_LE(fnt.GetStringWidth(l.c_str()), c.width) << l;
        }
    }
}

TEST_F(Font, RendersAtTheAlignedPlaceInItsColour) {
    hgeFont fnt(Path("Test.fnt").c_str());
    const struct {
        const char* what;
        float x, y;
        int align;
        const char* text;
        int x0, y0, x1, y1;
    } cases[] = {
        {"centred", 32, 10, HGETEXT_CENTER, "A", 27, 12, 36, 23},
        {"centred, odd width snaps to a pixel", 32.4f, 10, HGETEXT_CENTER, "\xC3\xBC", 28, 12, 36, 23},
        {"right", 40, 10, HGETEXT_RIGHT, "A", 30, 12, 39, 23},
        {"left", 3, 10, HGETEXT_LEFT, "AB", 3, 12, 22, 23},
        {"two lines", 3, 10, HGETEXT_LEFT, "A\nB", 3, 12, 14, 39},
        {"each line aligned", 40, 0, HGETEXT_RIGHT, "B\nA", 28, 2, 39, 29},
    };
    for (auto& c : cases) {
        Draw([&] { fnt.Render(c.x, c.y, c.align, c.text); });
        int x0, y0, x1, y1;
        Bounds(&x0, &y0, &x1, &y1);
        EXPECT_EQ(x0, c.x0) << c.what;
        EXPECT_EQ(y0, c.y0) << c.what;
        EXPECT_EQ(x1, c.x1) << c.what;
        EXPECT_EQ(y1, c.y1) << c.what;
    }
    Draw([&] { fnt.Render(3, 10, HGETEXT_LEFT, "A\nB"); });
    EXPECT_FALSE(Lit(13, 20)) << "the second line starts under the first";

    fnt.SetColor(0xFF00FF00);
    EXPECT_EQ(fnt.GetColor(), 0xFF00FF00u);
    Draw([&] { fnt.printf(32, 10, HGETEXT_CENTER, "%c", 'A'); });
    EXPECT_EQ(At(32, 15) & 0x00FFFFFF, 0x0000FF00u) << "SetColor tints the white glyphs";

    // A box of 64 x 64: one line of 16 in its middle, centred across it.
    Draw([&] { fnt.printfb(0, 0, 64, 64, HGETEXT_CENTER | HGETEXT_MIDDLE, "%s", "A"); });
    int x0, y0, x1, y1;
    Bounds(&x0, &y0, &x1, &y1);
    EXPECT_EQ(x0, 27);
    EXPECT_EQ(y0, 26);
    // Bottom-right, wrapped into two lines.
    Draw([&] { fnt.printfb(0, 0, 40, 60, HGETEXT_RIGHT | HGETEXT_BOTTOM, "%s %s", "AB", "AB"); });
    Bounds(&x0, &y0, &x1, &y1);
    EXPECT_EQ(x0, 20);
    EXPECT_EQ(x1, 39);
    EXPECT_EQ(y0, 60 - 32 + 2);
    EXPECT_EQ(y1, 60 - 2 - 1);
}

TEST_F(Font, PagesComeFromTheFontsFolderInAPack) {
    std::string pack = Path("Fonts.pak"), error;
    ASSERT_TRUE(packer::WritePack(pack, "secret",
                                  {{"Fonts/Pk.fnt", "", kFnt}, {"Fonts/Test_0.png", Path("Test_0.png"), ""}}, error))
        << error;
    ASSERT_TRUE(hge->Resource_AttachPack(pack.c_str(), "secret"));
    hgeFont fnt("Fonts\\Pk.fnt");  // the game's way of naming it
    EXPECT_TRUE(fnt.IsLoaded()) << eng.Log();
    EXPECT_FLOAT_EQ(fnt.GetStringWidth("AB"), 20);
    hge->Resource_RemoveAllPacks();
}

TEST_F(Font, AMissingFileOrPageGivesAFontThatDrawsNothing) {
    std::string text = kFnt;
    text.replace(text.find("Test_0.png"), 10, "Gone_0.png");
    const struct {
        const char* what;
        std::string path;
        const char* logged;
    } cases[] = {
        {"missing page", Write("NoPage.fnt", text), "Gone_0.png"},
        {"missing file", Path("Nothing.fnt"), "Nothing.fnt"},
        {"not a font", Write("Junk.fnt", "hello\nchar id=65\n"), "Junk.fnt"},
    };
    for (auto& c : cases) {
        std::string log_before = eng.Log();
        size_t lines_before = size_t(std::count(log_before.begin(), log_before.end(), '\n'));
        hgeFont fnt(c.path.c_str());
        EXPECT_FALSE(fnt.IsLoaded()) << c.what;
        EXPECT_EQ(fnt.GetStringWidth("AB"), 0) << c.what;
        EXPECT_TRUE(fnt.WrapLines("A B", 5).size() == 1) << c.what;
        Draw([&] {
            fnt.Render(32, 10, HGETEXT_CENTER, "AB");
            fnt.printfb(0, 0, 64, 64, HGETEXT_LEFT, "%s", "A B");
        });
        EXPECT_EQ(LitCount(), 0) << c.what;
        std::string log = eng.Log();
        EXPECT_EQ(size_t(std::count(log.begin(), log.end(), '\n')), lines_before + 1) << c.what << ": one log line";
        EXPECT_NE(log.find(c.logged, log_before.size()), std::string::npos) << c.what << "\n" << log;
    }
}

}  // namespace
