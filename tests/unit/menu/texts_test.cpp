// The menu, credits and player-window texts the game ships, in both languages of its list: every key the game
// asks for is there, and every text fits where it is shown, measured in the game's own fonts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/hgefont.h"
#include "engine/hgestrings.h"
#include "lang/language.h"
#include "texts_fixture.h"

namespace {

// Every caption a menu button can show.
const char* const kButtonKeys[] = {"New_Game",  "Options",      "Trophies",    "Credits",     "Exit_Game",
                                   "Mode_Main", "Mode_Relaxed", "Mode_Arcade", "Mode_Puzzle", "Back",
                                   "To_Full",   "To_Windowed",  "MusicON",     "MusicOFF",    "SoundON",
                                   "SoundOFF",  "Lang"};
const char* const kCreditKeys[] = {"GFX", "VA", "Story_Code_Mus"};

struct Tables {
    std::string language;
    std::unique_ptr<hgeStringTable> menu, credits;
};

Tables Load(int ID) {
    LoadLanguage(ID);
    Tables t;
    t.language = CurrentLngName;
    t.menu = std::make_unique<hgeStringTable>(LanguageTablePath("Lng_Menu.lng").c_str());
    t.credits = std::make_unique<hgeStringTable>(LanguageTablePath("Lng_Credits.lng").c_str());
    return t;
}

using MenuTexts = GameFolderTest;

TEST_F(MenuTexts, EveryKeyIsThereInBothLanguagesAndTheyDiffer) {
    const char* const expected[] = {"English", "Deutsch"};
    Tables tables[2] = {Load(0), Load(1)};
    for (int id = 0; id < 2; ++id) {
        const Tables& t = tables[id];
        EXPECT_EQ(t.language, expected[id]);
        std::vector<const char*> keys(std::begin(kButtonKeys), std::end(kButtonKeys));
        keys.push_back("Welcome");
        keys.push_back("Change_Player");
        for (const char* key : keys) {
            EXPECT_TRUE(t.menu->Has(key)) << t.language << " Lng_Menu.lng lacks " << key;
            EXPECT_STRNE(t.menu->GetString(key), "") << t.language << " " << key;
            EXPECT_STRNE(t.menu->GetString(key), " ") << t.language << " " << key << ": the blank marks a hidden button";
        }
        for (const char* key : kCreditKeys) EXPECT_TRUE(t.credits->Has(key)) << t.language << " Lng_Credits.lng lacks " << key;
    }
    // A German caption left in English is a line not translated.
    for (const char* key : {"New_Game", "Options", "Back", "Mode_Relaxed", "Lang", "Change_Player"})
        EXPECT_STRNE(tables[0].menu->GetString(key), tables[1].menu->GetString(key)) << key;
    for (const char* key : kCreditKeys) EXPECT_STRNE(tables[0].credits->GetString(key), tables[1].credits->GetString(key));
}

TEST_F(MenuTexts, CaptionsFitTheirButtonsAndTheBannerClearsTheColumnAt800) {
    hgeFont small("Fonts\\Brv_Font.fnt"), medium("Fonts\\Brv_Font_Med.fnt");
    ASSERT_TRUE(small.IsLoaded() && medium.IsLoaded());
    // Buttons are 200 wide; the frame of the button picture takes about ten pixels each side.
    const float kCaptionWidth = 180;
    // At 800 x 600 the button column begins at x 580 and the banner is centred on x 400, level
    // with the bottom buttons; the plate spans the "Change_Player" width W minus 64 either side.
    const float kHalfClear = 580 - 400;
    // The widest name the profile window lets a player type, in the medium font.
    const float kLongestName = 200;
    for (int id = 0; id < 2; ++id) {
        Tables t = Load(id);
        for (const char* key : kButtonKeys) {
            const char* text = t.menu->GetString(key);
            EXPECT_LE(small.GetStringWidth(text), kCaptionWidth) << t.language << " " << key << ": " << text;
            EXPECT_EQ(std::string(text).find('\n'), std::string::npos) << t.language << " " << key;
        }
        const float change = small.GetStringWidth(t.menu->GetString("Change_Player"));
        const float plate_half = change - 64;
        EXPECT_LE(plate_half, kHalfClear) << t.language << ": the plate reaches under the buttons";
        EXPECT_GE(plate_half * 2, change + 32) << t.language << ": the plate is narrower than its own line";
        const std::string greeting = std::string(t.menu->GetString("Welcome")) + ", !";
        const float greeting_w = medium.GetStringWidth(greeting.c_str()) + kLongestName;
        EXPECT_LE(greeting_w / 2, kHalfClear) << t.language << ": a long name's greeting runs under the buttons";
    }
}

TEST_F(MenuTexts, CreditsFitTheirWindow) {
    hgeFont medium("Fonts\\Brv_Font_Med.fnt");
    ASSERT_TRUE(medium.IsLoaded());
    const float kInside = 416;  // the 512-pixel window less its frame
    for (int id = 0; id < 2; ++id) {
        Tables t = Load(id);
        for (const char* key : kCreditKeys)
            EXPECT_LE(medium.GetStringWidth(t.credits->GetString(key)), kInside) << t.language << " " << key;
    }
}

TEST_F(MenuTexts, PlayerWindowTitlesAndButtonsFit) {
    hgeFont small("Fonts\\Brv_Font.fnt"), medium("Fonts\\Brv_Font_Med.fnt");
    ASSERT_TRUE(small.IsLoaded());
    ASSERT_TRUE(medium.IsLoaded());
    const float kTitle = 440;   // the title line, inside the flourishes of the 512-pixel frame
    const float kButton = 168;  // a 200-pixel button less its end studs
    for (int id = 0; id < 2; ++id) {
        LoadLanguage(id);
        hgeStringTable t(LanguageTablePath("Lng_Profile.lng").c_str());
        EXPECT_LE(medium.GetStringWidth(t.GetString("Players")), kTitle) << CurrentLngName;
        for (const char* key : {"Type_Instruct", "Name_Taken"})
            EXPECT_LE(small.GetStringWidth(t.GetString(key)), kTitle) << CurrentLngName << " " << key;
        for (const char* key : {"New", "Delete", "Select", "Cancel"})
            EXPECT_LE(small.GetStringWidth(t.GetString(key)), kButton) << CurrentLngName << " " << key;
    }
}

}  // namespace
