// The story's texts fit where the scenery screen shows them, measured in the game's own fonts:
// every subtitle in its box beside the portrait at 800 x 600, 1024 x 768 and 1280 x 720, every
// hint line in the hint box at the top, and "Next" on its button.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/hgefont.h"
#include "engine/hgestrings.h"
#include "lang/language.h"
#include "story_data.h"
#include "texts_fixture.h"

namespace {

using StoryTexts = GameFolderTest;

TEST_F(StoryTexts, EveryLineFitsItsBox) {
    hgeFont small("Fonts\\Brv_Font.fnt"), tiny("Fonts\\Brv_Font_Tny.fnt");
    ASSERT_TRUE(small.IsLoaded() && tiny.IsLoaded());
    std::set<std::string> subtitles, hints;
    for (const story::Scenery& s : story::Sceneries()) {
        if (s.Get("Subtitle") != "none") subtitles.insert(s.Get("Subtitle"));
        for (const char* k : {"HintTxt_Line0", "HintTxt_Line1"})
            if (s.Get(k) != "none") hints.insert(s.Get(k));
    }
    ASSERT_GE(subtitles.size(), 40u);
    // The subtitle box starts at x 288 and ends 22 pixels short of the screen's edge; it is 96
    // high. The narrow screen writes in the tiny font.
    struct Screen {
        int width;
        hgeFont* font;
    };
    const Screen screens[] = {{800, &tiny}, {1024, &small}, {1280, &small}};
    for (int id = 0; id < 2; ++id) {
        LoadLanguage(id);
        hgeStringTable table(LanguageTablePath("Lng_Story.lng").c_str());
        for (const std::string& key : subtitles) {
            const char* text = table.GetString(key.c_str());
            for (const Screen& sc : screens) {
                const float width = float(sc.width - 310), height = 96;
                const std::vector<std::string> lines = sc.font->WrapLines(text, width);
                std::string shown;
                for (const std::string& l : lines) shown += "  | " + l + "\n";
                EXPECT_LE(float(lines.size()) * sc.font->GetHeight() * sc.font->GetSpacing(), height)
                    << CurrentLngName << " " << key << " at " << sc.width << " takes " << lines.size() << " lines:\n"
                    << shown;
                for (const std::string& l : lines)
                    EXPECT_LE(sc.font->GetStringWidth(l.c_str()), width) << CurrentLngName << " " << key << ": " << l;
            }
        }
        // The hint box is 512 wide; its lines are single lines of the small font.
        for (const std::string& key : hints) {
            const char* text = table.GetString(key.c_str());
            EXPECT_LE(small.GetStringWidth(text), 480) << CurrentLngName << " " << key << ": " << text;
            EXPECT_EQ(std::string(text).find('\n'), std::string::npos) << CurrentLngName << " " << key;
        }
        // The Next button: 150 wide on the narrow screen.
        EXPECT_LE(small.GetStringWidth(table.GetString("Next")), 130) << CurrentLngName;
    }
    LoadLanguage(0);
}

}  // namespace
