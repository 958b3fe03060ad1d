// The language list: the language in use follows the number, both names are refreshed on
// every call, and a missing list falls back to the languages we ship.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "lang/language.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

struct LanguageTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("brv-lang-" + std::to_string(getpid()));
    std::string cwd = platform::GetWorkingFolder();
    void SetUp() override {
        fs::create_directories(dir / "Lng");
        platform::SetWorkingFolder(dir.string());
        CurrentLngName.clear();
    }
    void TearDown() override {
        platform::SetWorkingFolder(cwd);
        fs::remove_all(dir);
    }
    void List(const std::string& text) { std::ofstream(dir / "Lng" / "Languages.ini") << text; }
};

TEST_F(LanguageTest, TheNumberChoosesTheFolderAndOtherNumbersKeepIt) {
    List("[LANGUAGES]\nLng_Default=English\nLng_1=Deutsch\n");
    LoadLanguage(1);
    EXPECT_EQ(CurrentLngName, "Deutsch");
    EXPECT_EQ(LanguageTablePath("Lng_Menu.lng"), "Lng\\Deutsch\\Lng_Menu.lng");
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

TEST_F(LanguageTest, AMissingListOrKeyFallsBackToTheShippedLanguages) {
    LoadLanguage(1);
    EXPECT_EQ(CurrentLngName, "Deutsch");
    EXPECT_EQ(Lng1, "English");
    List("[LANGUAGES]\nLng_1=Français\n");
    LoadLanguage(0);
    EXPECT_EQ(CurrentLngName, "English");
    EXPECT_EQ(Lng2, "Français");
}

}  // namespace
