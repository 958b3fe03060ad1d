// String tables: escapes, comments, malformed lines, a missing key and a missing file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/hgestrings.h"
#include "fixture.h"

namespace {

// Each line of the file written here tries one rule of the format, and the checks then show which
// lines became entries and with what text. The engine is there for its log, where the lookup of an
// absent key must leave its trace.
TEST(StringTable, ReadsTheFormatWithEscapesAndComments) {
    fixture::Engine eng;
    auto dir = fixture::TempDir("lng");
    auto file = dir / "Lng_Test.lng";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the table reads it. The byte order mark stands ahead of the comment's semicolon.
    std::ofstream(file) << "\xEF\xBB\xBF; a comment\n"
                           "Plain = \"Hello\"\n"
                           "  Spaced   =   \"with spaces\"  \n"
                           "Escapes = \"line\\nbreak \\\"quoted\\\" back\\\\slash\"\n"
                           "Umlaut = \"Schließen und zurück\"\r\n"
                           "Empty = \"\"\n"
                           "NoQuotes = bare words\n"
                           "Unclosed = \"never ends\n"
                           "= \"no key\"\n"
                           "Plain2 = \"a ; not a comment\"\n";
    hgeStringTable t(file.c_str());
    EXPECT_STREQ(t.GetString("Plain"), "Hello");
    EXPECT_STREQ(t.GetString("Spaced"), "with spaces");
    EXPECT_STREQ(t.GetString("Escapes"), "line\nbreak \"quoted\" back\\slash");
    EXPECT_STREQ(t.GetString("Umlaut"), "Schließen und zurück");
    EXPECT_STREQ(t.GetString("Empty"), "");
    EXPECT_STREQ(t.GetString("Plain2"), "a ; not a comment");
    // Has is asked here because GetString answers with the key itself when there is no entry.
    EXPECT_FALSE(t.Has("NoQuotes"));
    EXPECT_FALSE(t.Has("Unclosed"));
    // Plain, Spaced, Escapes, Umlaut, Empty and Plain2 count; an empty value is still an entry.
    EXPECT_EQ(t.Size(), 6u);

    // A key the table lacks reads as the key itself, with one log line however often it is asked.
    EXPECT_STREQ(t.GetString("plain"), "plain") << "keys are exact";
    EXPECT_STREQ(t.GetString("plain"), "plain");
    std::string log = eng.Log();
    size_t first = log.find("'plain'");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("'plain'", first + 1), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}

TEST(StringTable, AMissingFileGivesAnEmptyTable) {
    fixture::Engine eng;
    hgeStringTable t("Lng\\Nowhere\\Lng_Menu.lng");
    EXPECT_EQ(t.Size(), 0u);
    EXPECT_STREQ(t.GetString("New_Game"), "New_Game");
    EXPECT_NE(eng.Log().find("can't be read"), std::string::npos);
}

}  // namespace
