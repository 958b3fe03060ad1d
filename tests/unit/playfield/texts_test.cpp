// The play-field and tutorial texts the game ships, read from the game folder of the data build
// in both languages of its language list: every key the game asks for is there, and every text
// fits where it is shown, measured in the game's own fonts from its packs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/packs.h"
#include "engine/hgefont.h"
#include "engine/hgestrings.h"
#include "fixture.h"
#include "lang/language.h"
#include "platform/platform.h"
#include "texts_fixture.h"

namespace {

const char* const kPlayFieldKeys[] = {"To_Menu", "Reset", "Undo", "Level", "NextLvl", "NoMoreMoves",
                                      "GameOver_Time", "Quit_Question", "Defeat_Question", "D_Yes", "D_No"};

// Pages with a timed (a) and a relaxed (b) text.
const char* const kVariantPages[] = {"Tut_02", "Tut_03", "Tut_07", "Tut_08", "Tut_09", "Tut_10",
                                     "Tut_11", "Tut_12", "Tut_14", "Tut_17", "Tut_19", "Tut_20"};

// Every page the tutorial window can be opened with.
std::vector<std::string> TutorialPages() {
    std::vector<std::string> pages;
    for (int i = 0; i <= 21; ++i) pages.push_back((i < 10 ? "Tut_0" : "Tut_") + std::to_string(i));
    for (const char* page : kVariantPages) {
        pages.push_back(std::string(page) + "a");
        pages.push_back(std::string(page) + "b");
    }
    for (const char* page : {"M_Arcade", "M_Puzzle", "M_Puzzle_Win"}) pages.push_back(page);
    return pages;
}

struct Tables {
    std::string language;
    std::unique_ptr<hgeStringTable> playfield, tutorial;
};

// The two tables of language ID as the game finds them.
Tables Load(int ID) {
    LoadLanguage(ID);
    Tables t;
    t.language = CurrentLngName;
    t.playfield = std::make_unique<hgeStringTable>(LanguageTablePath("Lng_PlayField.lng").c_str());
    t.tutorial = std::make_unique<hgeStringTable>(LanguageTablePath("Lng_Tutorial.lng").c_str());
    return t;
}

int LineCount(const std::string& text) {
    int n = 1;
    for (char c : text) n += c == '\n';
    return n;
}

using ShippedTexts = GameFolderTest;

TEST_F(ShippedTexts, EveryKeyIsThereInBothLanguages) {
    const char* const expected[] = {"English", "Deutsch"};
    for (int id = 0; id < 2; ++id) {
        Tables t = Load(id);
        EXPECT_EQ(t.language, expected[id]);
        ASSERT_GT(t.playfield->Size(), 0u) << t.language;
        ASSERT_GT(t.tutorial->Size(), 0u) << t.language;
        for (const char* key : kPlayFieldKeys) {
            EXPECT_TRUE(t.playfield->Has(key)) << t.language << " Lng_PlayField.lng lacks " << key;
            EXPECT_STRNE(t.playfield->GetString(key), "") << t.language << " " << key;
        }
        std::vector<std::string> keys = TutorialPages();
        keys.push_back("Close");
        for (const std::string& key : keys) {
            EXPECT_TRUE(t.tutorial->Has(key.c_str())) << t.language << " Lng_Tutorial.lng lacks " << key;
            EXPECT_STRNE(t.tutorial->GetString(key.c_str()), "") << t.language << " " << key;
        }
        // A timed page that says the same as its relaxed one is a copy left unchanged.
        for (const char* page : kVariantPages) {
            const std::string a = t.tutorial->GetString((std::string(page) + "a").c_str());
            const std::string b = t.tutorial->GetString((std::string(page) + "b").c_str());
            EXPECT_NE(a, b) << t.language << " " << page;
        }
    }
}

TEST_F(ShippedTexts, TutorialPagesFitAboveTheirPicture) {
    hgeFont small("Fonts\\Brv_Font.fnt");  // fnt_Sm, the tutorial window's font
    ASSERT_TRUE(small.IsLoaded());
    // The text box starts 48 below the window's top and is 416 wide; the picture area begins
    // 223 below the top, so a page has 175 pixels of height.
    const float kBoxWidth = 416, kBoxHeight = 223 - 48;
    for (int id = 0; id < 2; ++id) {
        Tables t = Load(id);
        for (const std::string& page : TutorialPages()) {
            std::vector<std::string> lines = small.WrapLines(t.tutorial->GetString(page.c_str()), kBoxWidth);
            std::string shown;
            for (const std::string& l : lines) shown += "  | " + l + "\n";
            EXPECT_LE(float(lines.size()) * small.GetHeight() * small.GetSpacing(), kBoxHeight)
                << t.language << " " << page << " takes " << lines.size() << " lines:\n" << shown;
            for (const std::string& l : lines)
                EXPECT_LE(small.GetStringWidth(l.c_str()), kBoxWidth) << t.language << " " << page << ": " << l;
        }
    }
}

TEST_F(ShippedTexts, PlayFieldTextsFitWhereTheyAreShown) {
    hgeFont small("Fonts\\Brv_Font.fnt"), medium("Fonts\\Brv_Font_Med.fnt"), big("Fonts\\Brv_Font_Big.fnt");
    ASSERT_TRUE(small.IsLoaded() && medium.IsLoaded() && big.IsLoaded());
    struct Place {
        const char* key;
        hgeFont* font;
        float width;  // widest line allowed
        int lines;
    };
    const Place places[] = {
        {"To_Menu", &small, 180, 1},  // buttons 200 wide
        {"Reset", &small, 180, 1},
        {"Undo", &small, 180, 1},
        {"D_Yes", &small, 180, 1},
        {"D_No", &small, 180, 1},
        {"NextLvl", &big, 600, 1},  // over the board, the narrow one 616 wide
        {"NoMoreMoves", &big, 600, 1},
        {"GameOver_Time", &big, 600, 1},
        {"Quit_Question", &small, 460, 2},  // the decision window: 512 wide, 82 above its buttons
        {"Defeat_Question", &small, 460, 2},
    };
    for (int id = 0; id < 2; ++id) {
        Tables t = Load(id);
        for (const Place& p : places) {
            const char* text = t.playfield->GetString(p.key);
            EXPECT_LE(p.font->GetStringWidth(text), p.width) << t.language << " " << p.key << ": " << text;
            EXPECT_LE(LineCount(text), p.lines) << t.language << " " << p.key;
        }
        // The level's number is centred 10 pixels short of the label's width right of the
        // label's centre: the label must be wide enough for "50" to clear it, in both fonts.
        const char* label = t.playfield->GetString("Level");
        for (hgeFont* font : {&small, &medium}) {
            const float w = font->GetStringWidth(label), number = font->GetStringWidth("50");
            EXPECT_GE(w / 2 - 10 - number / 2, 4) << t.language << " Level: " << label;
            EXPECT_EQ(LineCount(label), 1);
        }
    }
}

}  // namespace
