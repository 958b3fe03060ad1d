// The fonts fontgen makes: the bytes of its golden list, all four load, every character the
// game's texts may use has a glyph, and the layouts that draw them fit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "../engine/fixture.h"
#include "engine/hgefont.h"

namespace {

namespace fs = std::filesystem;

const char* kFonts[] = {"Brv_Font_Tny", "Brv_Font", "Brv_Font_Med", "Brv_Font_Big"};

struct FontGen : ::testing::Test {
    static fs::path out;  // made once for the whole suite
    fixture::Engine eng{64, 64};

    static void SetUpTestSuite() {
        out = fixture::TempDir("fontgen");
        std::string cmd = std::string(BRV_FONTGEN) + " --out " + out.string() + " > " + (out / "log.txt").string();
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    static void TearDownTestSuite() { fs::remove_all(out); }
    void SetUp() override { ASSERT_TRUE(eng.Start()); }
    static std::string Path(const char* font) { return (out / "Fonts" / (std::string(font) + ".fnt")).string(); }
    static std::string Read(const fs::path& p) {
        std::string s;
        platform::ReadFile(p.string(), s);
        return s;
    }
};
fs::path FontGen::out;

// The bytes are pinned by the list beside the tool; it changes only when the fonts are meant
// to change (regenerate it as fontgen's opening comment says).
TEST_F(FontGen, MakesTheBytesOfItsGoldenListWithProgressLines) {
    std::string sums = (out / "sums.txt").string();
    std::string cmd = "cd " + out.string() + " && sha256sum Fonts/* > " + sums;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(Read(sums), Read(fs::path(BRV_SOURCE_DIR) / "tools/fontgen/golden.sha256"))
        << "four fonts and a page each, as listed";
    EXPECT_NE(Read(out / "log.txt").find("[2/4] Fonts/Brv_Font.fnt"), std::string::npos) << Read(out / "log.txt");
}

TEST_F(FontGen, EveryFontLoadsAndHasEveryLatin1Character) {
    std::set<unsigned> want;
    for (unsigned c = 0x20; c <= 0x7E; ++c) want.insert(c);
    for (unsigned c = 0xA0; c <= 0xFF; ++c) want.insert(c);
    for (unsigned c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Au, 0x201Cu, 0x201Du, 0x201Eu, 0x2026u, 0x20ACu})
        want.insert(c);
    for (const char* name : kFonts) {
        hgeFont fnt(Path(name).c_str());
        EXPECT_TRUE(fnt.IsLoaded()) << name << "\n" << eng.Log();
        std::set<unsigned> have;
        std::istringstream in(Read(Path(name)));
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("char id=", 0) == 0) have.insert(unsigned(std::stoul(line.substr(8))));
        for (unsigned c : want) EXPECT_TRUE(have.count(c)) << name << " lacks U+" << std::hex << c;
        // A glyph of its own, not the stand-in for a missing one.
        EXPECT_NE(fnt.GetStringWidth("\xC3\x9F"), fnt.GetStringWidth("?")) << name << ": \xC3\x9F";
    }
}

TEST_F(FontGen, TheLayoutsFit) {
    hgeFont sm(Path("Brv_Font").c_str()), big(Path("Brv_Font_Big").c_str()), tny(Path("Brv_Font_Tny").c_str());
    // Captions are drawn from 14 pixels above a button's middle, the central message from 24
    // above the screen's: the lines are 28 and 48 high so the letters sit on those middles.
    EXPECT_EQ(sm.GetHeight(), 28);
    EXPECT_EQ(big.GetHeight(), 48);
    // Buttons are 200 wide; their frame takes about 10 pixels each side.
    for (const char* caption : {"Spiel fortsetzen", "Hauptmen\xC3\xBC", "Zur\xC3\xBC" "ck zum Men\xC3\xBC", "Neues Spiel"})
        EXPECT_LE(sm.GetStringWidth(caption), 180) << caption;
    // The central message crosses the board, 11 cells of 51 pixels on the smallest screen.
    for (const char* message : {"Die Zeit ist abgelaufen!", "Keine Z\xC3\xBCge mehr m\xC3\xB6glich!"})
        EXPECT_LE(big.GetStringWidth(message), 11 * 51 - 40) << message;
    // A subtitle box at 800 x 600 is 490 x 96: five lines of the tiny font at least.
    EXPECT_LE(tny.GetHeight() * 5, 96);
}

}  // namespace
