// The language list: the language in use follows the number, both names are refreshed on
// every call, and a missing or broken list or a missing folder falls back to a language that
// exists. And the reload of every table on a change: new texts, while the old stay readable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/startup.h"
#include "fixture.h"
#include "game/setup.h"
#include "lang/language.h"
#include "platform/platform.h"
#include "players/profiles.h"
#include "players/trophies.h"
#include "story/scenery.h"
#include "ui/credits.h"
#include "ui/lngwnd.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a temporary folder named after the process, so test programs running side by
// side do not disturb each other. The old working folder is read as the object is built, before
// SetUp changes it.
struct LanguageTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("brv-lang-" + std::to_string(getpid()));
    std::string cwd = platform::GetWorkingFolder();
    void SetUp() override {
        fs::create_directories(dir / "Lng");
        platform::SetWorkingFolder(dir.string());
        // The language in use is a global that outlives a test. Clearing it puts each test in the
        // state of a program start, where no language has been chosen yet.
        CurrentLngName.clear();
    }
    void TearDown() override {
        // The working folder is moved back before the temporary one is deleted, so the process is
        // never left in a folder that is gone.
        platform::SetWorkingFolder(cwd);
        fs::remove_all(dir);
    }
    // Replaces the whole list. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before the next LoadLanguage.
    void List(const std::string& text) { std::ofstream(dir / "Lng" / "Languages.ini") << text; }
    void Folder(const std::string& name) { fs::create_directories(dir / "Lng" / name); }
    void Table(const std::string& language, const std::string& file, const std::string& text) {
        Folder(language);
        std::ofstream(dir / "Lng" / language / file) << text;
    }
};

// No language has a folder here, and the names from the list are still accepted. A missing folder
// matters only if another language has one.
TEST_F(LanguageTest, TheNumberChoosesTheFolderAndOtherNumbersKeepIt) {
    List("[LANGUAGES]\nLng_Default=English\nLng_1=Deutsch\n");
    LoadLanguage(1);
    EXPECT_EQ(CurrentLngName, "Deutsch");
    EXPECT_EQ(LanguageTablePath("Lng_Menu.lng"), "Lng\\Deutsch\\Lng_Menu.lng");
    // The list changes between two calls. Number 2 refreshes both names but leaves "Deutsch" in
    // use, although the list no longer contains that name.
    List("[LANGUAGES]\nLng_Default=Englisch\nLng_1=Deutsch (neu)\n");
    LoadLanguage(2);
    EXPECT_EQ(CurrentLngName, "Deutsch") << "an unknown number keeps the language in use";
    EXPECT_EQ(Lng1, "Englisch") << "but both names are read anew";
    EXPECT_EQ(Lng2, "Deutsch (neu)");
    LoadLanguage(0);
    EXPECT_EQ(CurrentLngName, "Englisch");
    LoadLanguage(-1);
    EXPECT_EQ(CurrentLngName, "Englisch");
}

// The first call finds no list at all, the second one a list without Lng_Default. Each absent name
// is replaced on its own, so "Français" stays beside the replacement "English".
TEST_F(LanguageTest, AMissingListOrKeyFallsBackToTheShippedLanguages) {
    LoadLanguage(1);
    EXPECT_EQ(CurrentLngName, "Deutsch");
    EXPECT_EQ(Lng1, "English");
    List("[LANGUAGES]\nLng_1=Français\n");
    LoadLanguage(0);
    EXPECT_EQ(CurrentLngName, "English");
    EXPECT_EQ(Lng2, "Français");
}

TEST_F(LanguageTest, NamesThatAreNoFolderNameFallBackToTheShippedOnes) {
    List("[LANGUAGES]\nLng_Default=../../etc\nLng_1=\n");
    LoadLanguage(1);
    EXPECT_EQ(Lng1, "English");
    EXPECT_EQ(Lng2, "Deutsch") << "an empty name";
    EXPECT_EQ(CurrentLngName, "Deutsch");
}

// An unknown number normally keeps the language in use. Here there is none to keep, so the first
// one is taken.
TEST_F(LanguageTest, ANumberOutOfRangeAtStartTakesTheFirstLanguage) {
    List("[LANGUAGES]\nLng_Default=English\nLng_1=Deutsch\n");
    LoadLanguage(7);
    EXPECT_EQ(CurrentLngName, "English") << "never no language at all";
}

// The folders are looked up at each call: once the German folder exists, the same number leads to
// German without a new list.
TEST_F(LanguageTest, ALanguageWithoutItsFolderGivesWayToOneWithIt) {
    List("[LANGUAGES]\nLng_Default=English\nLng_1=Deutsch\n");
    Folder("English");
    LoadLanguage(1);
    EXPECT_EQ(CurrentLngName, "English");
    Folder("Deutsch");
    LoadLanguage(1);
    EXPECT_EQ(CurrentLngName, "Deutsch");
}

// ApplyLanguageSettings with a headless engine reading the folder of the test.
TEST_F(LanguageTest, AChangeReloadsEveryTableAndKeepsTheOldTextsReadable) {
    fixture::Engine engine(1024, 768);
    ASSERT_TRUE(engine.Start());
    hge = engine.hge;
    List("[LANGUAGES]\nLng_Default=English\nLng_1=Deutsch\n");
    // The table keeps the address of each global pointer and not the pointer itself, because a
    // reload puts a new object behind it. Each text contains its file name, so a table loaded from
    // the wrong file is noticed.
    const struct {
        const char* file;
        const char* key;
        hgeStringTable** table;
    } kTables[] = {
        {"Lng_Menu.lng", "Lang", &Strings},          {"Lng_PlayField.lng", "D_Yes", &GameStrings},
        {"Lng_Trophies.lng", "T_Arcade", &TrophiesStrings}, {"Lng_Tutorial.lng", "Close", &TutorialStrings},
        {"Lng_Credits.lng", "GFX", &CreditsStrings}, {"Lng_Profile.lng", "Players", &ProfileStrings},
        {"Lng_Story.lng", "Next", &StoryStrings},
    };
    for (const auto& t : kTables) {
        Table("English", t.file, std::string(t.key) + " = \"en " + t.file + "\"\n");
        Table("Deutsch", t.file, std::string(t.key) + " = \"de " + t.file + "\"\n");
    }
    LoadLanguage(0);
    ApplyLanguageSettings();
    // Plain pointers into the first set of tables, held across the reload. They stay valid only if
    // the reload does not destroy the old texts.
    std::vector<const char*> before;
    for (const auto& t : kTables) {
        ASSERT_NE(*t.table, nullptr) << t.file;
        before.push_back((*t.table)->GetString(t.key));  // as a window holds its question
        EXPECT_EQ(std::string(before.back()), std::string("en ") + t.file);
    }
    EXPECT_EQ(WndLngTitle, "en Lng_Menu.lng");
    EXPECT_STREQ(Btns[1].BtnTxt, "en Lng_Menu.lng") << "the menu's Lang caption";

    LoadLanguage(1);
    // LoadLanguage just settles the language's name. The tables, the window title and the menu
    // captions change with this call.
    ApplyLanguageSettings();
    for (size_t i = 0; i < std::size(kTables); ++i) {
        const auto& t = kTables[i];
        EXPECT_EQ(std::string((*t.table)->GetString(t.key)), std::string("de ") + t.file);
        EXPECT_EQ(std::string(before[i]), std::string("en ") + t.file) << "an old text is still readable";
    }
    EXPECT_EQ(WndLngTitle, "de Lng_Menu.lng");
    EXPECT_STREQ(Btns[1].BtnTxt, "de Lng_Menu.lng");

    // Everything is released while the engine still exists; it goes at the end of the test. The
    // global pointer to it is cleared last so that no later test meets a dead engine.
    FreeMainMenu();
    FreeGame();
    delete TutorialStrings;
    TutorialStrings = nullptr;
    hge = nullptr;
}

}  // namespace
