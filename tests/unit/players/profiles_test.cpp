// The profile store: the list and the progress files, first start, missing and broken files,
// deletion in every position, and names that must never leave the save folder.
#include <algorithm>
#include <set>

#include "game/board.h"
#include "players/profilefiles.h"
#include "players/profiles.h"
#include "players/trophies.h"
#include "players_fixture.h"
#include "story/scenery.h"
#include "ui/mainmenu.h"

namespace players_test {
namespace {

using Store = PlayersTest;

// Compared byte for byte, so key order, spacing and line ends all count: first the current slot,
// then the five names, then the five flags.
const char* const kNewList =
    "[BRIMVELDER PROFILES]\r\nCurrentPr = 0\r\nPr_0 = none\r\nPr_1 = none\r\nPr_2 = none\r\n"
    "Pr_3 = none\r\nPr_4 = none\r\nHasPr_0 = 0\r\nHasPr_1 = 0\r\nHasPr_2 = 0\r\nHasPr_3 = 0\r\nHasPr_4 = 0\r\n";

// The 24 keys of a complete progress file, in the order a new one is written. A key added to the
// store belongs here too, at the same place.
const std::vector<std::string> kProgressKeys = {
    "PCL", "TP", "T_R", "T_A0", "T_A1", "T_A2", "T_P0", "T_P1", "T_P2", "T_C0", "T_C1", "T_C2", "T_S0",
    "T_S1", "T_S2", "T_S3", "T_S4", "T_S5", "SH_0", "SH_1", "SH_2", "SH_3", "SH_4", "SH_5"};

std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    for (auto& [k, v] : IniPairs(text)) keys.push_back(k);
    return keys;
}

TEST_F(Store, FirstStartCreatesTheEmptyListAndNoPlayerIsCurrent) {
    LoadProfileList();
    EXPECT_EQ(ReadSave("ProfileList.ini"), kNewList);
    // With nobody current the name is a single blank, not an empty string.
    EXPECT_EQ(CurrentUserName, " ");
    EXPECT_TRUE(NoProfileAtAll);
    for (const Profile& p : Profiles) {
        EXPECT_EQ(p.ProfileName, "none");
        EXPECT_FALSE(p.HasProfile);
    }
    EXPECT_EQ(SaveFiles(), std::vector<std::string>{"ProfileList.ini"}) << "no temporary file stays";
    // Only the list may exist afterwards: a save without a player must not create a file under the
    // blank name or under "none".
    SaveToProfile();  // no player: nothing is stored
    EXPECT_EQ(SaveFiles().size(), 1u);
}

// Bert is current and has no file, while Anna before him has one. Loading has to create the
// missing files and still end with Bert's progress in memory.
TEST_F(Store, ListedPlayersWithoutFilesGetDefaultFilesAndTheCurrentOnesProgressStays) {
    WriteList({"Anna", "Bert", "Cleo"}, 1);
    WriteProgress("Anna.ini", 7, "\\Data\\GameModes\\Room_2.bgm", {"T_C0", "SH_2"});
    // Bert and Cleo have no file.
    PuzzleCurrentLvl = 33;
    LoadProfileList();
    EXPECT_FALSE(NoProfileAtAll);
    EXPECT_EQ(CurrentUserName, "Bert");
    ASSERT_TRUE(SaveExists("Bert.ini"));
    ASSERT_TRUE(SaveExists("Cleo.ini"));
    EXPECT_EQ(Keys(ReadSave("Bert.ini")), kProgressKeys) << "a new file holds every key in order";
    EXPECT_EQ(IniMap(ReadSave("Cleo.ini"))["TP"], "none");
    // Two wrong values are possible here: 33, if the defaults were not applied over what memory
    // held, and 7, if Anna's progress stayed.
    EXPECT_EQ(PuzzleCurrentLvl, 0) << "Bert's default progress, though Anna and Cleo loaded before";
    EXPECT_EQ(StoryCurrentPuzzlePath, "none");
    EXPECT_FALSE(UnlockedCombo[0]);
    EXPECT_EQ(ReadSave("Anna.ini").find("PCL = 7") != std::string::npos, true) << "Anna's file untouched";
}

// The current player sits in slot 0 on purpose. Loading the files simply in slot order would end
// with Cleo's level 3 instead of Anna's 12.
TEST_F(Store, TheCurrentPlayersProgressIsLoadedLast) {
    WriteList({"Anna", "Bert", "Cleo"}, 0);
    WriteProgress("Anna.ini", 12, "\\Data\\GameModes\\Puzzle2.bgm", {"T_A1", "T_S5", "SH_0", "SH_5"});
    WriteProgress("Bert.ini", 40, "\\Data\\GameModes\\Final_13.bgm", {"T_R", "T_C2"});
    WriteProgress("Cleo.ini", 3, "none", {"T_P0"});
    LoadProfileList();
    EXPECT_EQ(PuzzleCurrentLvl, 12);
    EXPECT_EQ(StoryCurrentPuzzlePath, "\\Data\\GameModes\\Puzzle2.bgm");
    EXPECT_TRUE(UnlockedArcade[1]);
    EXPECT_TRUE(UnlockedStory[5]) << "the sixth story flag is kept";
    EXPECT_TRUE(HotSpotProgress[0] && HotSpotProgress[5] && !HotSpotProgress[1]);
    // These three flags are set only in the files of Bert and Cleo, so a true one means that
    // progress leaked from one player to another.
    EXPECT_FALSE(UnlockedRelaxed || UnlockedCombo[2] || UnlockedPuzzle[0]);
}

// The file starts with four keys: PCL, TP, T_C1 and SH_3. Saving has to add the twenty others and
// overwrite the old T_C1 = 1 with 0, since leaving out a cleared flag would keep the trophy won.
TEST_F(Store, SaveToProfileWritesEveryKeyAndAClearedFlagAsZero) {
    WriteList({"Anna"}, 0);
    WriteProgress("Anna.ini", 5, "none", {"T_C1", "SH_3"});
    LoadProfileList();
    ASSERT_TRUE(UnlockedCombo[1]);
    UnlockedCombo[1] = false;
    UnlockedPuzzle[2] = true;
    HotSpotProgress[4] = true;
    PuzzleCurrentLvl = 9;
    StoryCurrentPuzzlePath = "\\Data\\GameModes\\Room_4.bgm";
    SaveToProfile();
    const std::string text = ReadSave("Anna.ini");
    auto m = IniMap(text);
    EXPECT_EQ(m.size(), kProgressKeys.size());
    EXPECT_EQ(m["PCL"], "9");
    EXPECT_EQ(m["TP"], "\\Data\\GameModes\\Room_4.bgm");
    EXPECT_EQ(m["T_C1"], "0");
    EXPECT_EQ(m["T_P2"], "1");
    EXPECT_EQ(m["SH_3"], "1");
    EXPECT_EQ(m["SH_4"], "1");
    // The first line feed has to sit directly behind the first carriage return.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "lines end with CR LF";
    EXPECT_EQ(Keys(text).front(), "PCL") << "keys keep the order they had in the file";
    // Back in: the same progress.
    PuzzleCurrentLvl = 0;
    UnlockedPuzzle[2] = false;
    // Memory is spoilt first, so the values checked below can only have come from the file.
    ApplyProfileSettings(0);
    EXPECT_EQ(PuzzleCurrentLvl, 9);
    EXPECT_TRUE(UnlockedPuzzle[2]);
}

TEST_F(Store, SaveToProfileNeverMakesAFileThatWentMissing) {
    WriteList({"Anna"}, 0);
    LoadProfileList();
    // Loading has just created the default file, so it must be removed by hand to reach the case
    // of a file lost during play.
    std::filesystem::remove(saves / "Anna.ini");
    PuzzleCurrentLvl = 4;
    SaveToProfile();
    EXPECT_FALSE(SaveExists("Anna.ini"));
}

// Two ways of being unreadable are covered: bytes that are no INI text at all, found while
// loading, and proper INI text without the [PROFILE] section, found while saving. In both the old
// content moves aside before a new file is written.
TEST_F(Store, ABrokenProgressFileIsKeptAsideAndThePlayerStartsAfresh) {
    WriteList({"Anna"}, 0);
    const std::string garbage = "\x01\x02 this is not an ini file \xff\xfe";
    WriteSave("Anna.ini", garbage);
    LoadProfileList();
    EXPECT_EQ(ReadSave("Anna.ini.bad"), garbage) << "the broken file is kept, byte for byte";
    EXPECT_EQ(Keys(ReadSave("Anna.ini")), kProgressKeys) << "and a new one started";
    EXPECT_NE(Log().find("Anna.ini cannot be read; kept as"), std::string::npos);
    // Broken again: the first copy stays, the second goes beside it.
    WriteSave("Anna.ini", "[SOMETHING ELSE]\r\nPCL = 3\r\n");
    PuzzleCurrentLvl = 11;
    SaveToProfile();
    // A second copy must not replace the first, so the next one takes the ending .bad.2.
    EXPECT_EQ(ReadSave("Anna.ini.bad"), garbage);
    EXPECT_EQ(ReadSave("Anna.ini.bad.2"), "[SOMETHING ELSE]\r\nPCL = 3\r\n");
    // The new file gets level 11 from memory, not the default 0 and not the 3 of the broken file.
    EXPECT_EQ(IniMap(ReadSave("Anna.ini"))["PCL"], "11") << "the progress in memory is saved";
}

TEST_F(Store, ABrokenListIsKeptAsideAndANewOneStarted) {
    // The keys are well formed, but without the section line the list counts as broken and Anna is
    // not taken from it.
    WriteSave("ProfileList.ini", "Pr_0 = Anna\r\nHasPr_0 = 1\r\n");  // no section
    LoadProfileList();
    EXPECT_EQ(ReadSave("ProfileList.ini.bad"), "Pr_0 = Anna\r\nHasPr_0 = 1\r\n");
    EXPECT_EQ(ReadSave("ProfileList.ini"), kNewList);
    EXPECT_TRUE(NoProfileAtAll);
}

// Slot 9 lies outside slots 0 to 4 and falls back to 0. Level 4000 lies beyond the puzzle chain
// and becomes 0 rather than the last puzzle.
TEST_F(Store, OddValuesInTheFilesStayWithinTheSlotsAndThePuzzleChain) {
    WriteSave("ProfileList.ini",
              "[BRIMVELDER PROFILES]\r\nCurrentPr = 9\r\nPr_0 = Anna\r\nHasPr_0 = 2\r\nPr_1 = Bert\r\nHasPr_1 = yes\r\n");
    WriteSave("Anna.ini", "[PROFILE]\r\nPCL = 4000\r\nT_C0 = 7\r\nT_C1 = x\r\n");
    LoadProfileList();
    EXPECT_EQ(CurrentProfileID, 0);
    EXPECT_TRUE(Profiles[0].HasProfile) << "any number but 0 is true";
    EXPECT_FALSE(Profiles[1].HasProfile) << "text that is no number is false";
    EXPECT_EQ(Profiles[2].ProfileName, "none");
    EXPECT_EQ(PuzzleCurrentLvl, 0);
    EXPECT_TRUE(UnlockedCombo[0]);
    EXPECT_FALSE(UnlockedCombo[1]);
    EXPECT_EQ(StoryCurrentPuzzlePath, "none") << "a missing key reads as its default";
}

// "none" is also the filler for an empty slot, so only HasPr may decide whether a slot is taken.
// The second load proves that the saved list keeps the difference.
TEST_F(Store, APlayerNamedNoneIsAPlayer) {
    WriteList({"none", "Bert"}, 0);
    WriteProgress("none.ini", 21, "none", {"T_R"});
    LoadProfileList();
    EXPECT_FALSE(NoProfileAtAll);
    EXPECT_EQ(CurrentUserName, "none");
    EXPECT_EQ(PuzzleCurrentLvl, 21);
    SaveINI();
    for (Profile& p : Profiles) p = Profile{};
    LoadProfileList();
    EXPECT_TRUE(Profiles[0].HasProfile);
    EXPECT_EQ(Profiles[0].ProfileName, "none");
}

// Deleting in each position of four players A B C D, with each current player.
struct DeleteCase {
    // Slot numbers before the deletion, both from 0 to 3.
    int current, deleted;
    std::vector<std::string> left;  // the names left, in slot order
    std::string now_current;        // the current player afterwards
};

class Deleting : public PlayersTest, public ::testing::WithParamInterface<DeleteCase> {};

// Each player gets a level of their own, 10 for A up to 13 for D, so the level in memory tells
// whose progress it is. In the first case C is current and A goes: B, C and D move up, C is now in
// slot 1, and the level must be 12.
TEST_P(Deleting, ClosesTheGapAndKeepsTheProgressInMemoryTheCurrentPlayers) {
    const DeleteCase& c = GetParam();
    const std::vector<std::string> names = {"A", "B", "C", "D"};
    WriteList(names, c.current);
    for (int i = 0; i < 4; ++i) WriteProgress(names[i] + ".ini", 10 + i, "none");
    LoadProfileList();
    SelectedAProfile = c.deleted;
    DeleteProfile();

    EXPECT_FALSE(SaveExists(names[c.deleted] + ".ini"));
    std::vector<std::string> left;
    for (const Profile& p : Profiles)
        if (p.HasProfile) left.push_back(p.ProfileName);
    EXPECT_EQ(left, c.left);
    // Four players less one always leave slot 3 empty, whichever was deleted; a stale name there
    // would mean that the gap was closed without clearing the end.
    EXPECT_FALSE(Profiles[3].HasProfile);
    EXPECT_EQ(Profiles[3].ProfileName, "none");
    EXPECT_EQ(Profiles[CurrentProfileID].ProfileName, c.now_current);
    EXPECT_EQ(CurrentUserName, c.now_current);
    // The level goes by the player's place in the original list, not by the new slot: for D it is
    // 10 + 3 = 13.
    const int expected_pcl = 10 + int(std::find(names.begin(), names.end(), c.now_current) - names.begin());
    EXPECT_EQ(PuzzleCurrentLvl, expected_pcl) << "the progress in memory is the current player's";
    auto list = IniMap(ReadSave("ProfileList.ini"));
    // The list on disk has to follow the shift as well, or the next start would pick the wrong
    // player.
    EXPECT_EQ(list["CurrentPr"], std::to_string(CurrentProfileID));
    EXPECT_EQ(list["HasPr_3"], "0");
    EXPECT_FALSE(NoProfileAtAll);
}

INSTANTIATE_TEST_SUITE_P(
    EachPosition, Deleting,
    ::testing::Values(
        // a player before the current one: the current stays, one slot lower
        DeleteCase{2, 0, {"B", "C", "D"}, "C"}, DeleteCase{3, 1, {"A", "C", "D"}, "D"},
        // the current player: the one moving into the slot becomes current
        DeleteCase{1, 1, {"A", "C", "D"}, "C"}, DeleteCase{0, 0, {"B", "C", "D"}, "B"},
        // a player after the current one
        DeleteCase{0, 2, {"A", "B", "D"}, "A"},
        // the last of the list: the last remaining player of slots 0 to 3 becomes current
        DeleteCase{3, 3, {"A", "B", "C"}, "C"}, DeleteCase{0, 3, {"A", "B", "C"}, "C"}));

// The last slot has no successor to move up, so the deletion must neither read past the five slots
// nor disturb slot 3.
TEST_F(Store, DeletingSlotFourEmptiesItOnly) {
    WriteList({"A", "B", "C", "D", "E"}, 1);
    LoadProfileList();
    SelectedAProfile = 4;
    DeleteProfile();
    EXPECT_FALSE(Profiles[4].HasProfile);
    EXPECT_EQ(Profiles[3].ProfileName, "D");
    EXPECT_FALSE(SaveExists("E.ini"));
}

TEST_F(Store, DeletingTheOnlyPlayerLeavesNoPlayerAndNoneOfItsProgress) {
    WriteList({"Anna"}, 0);
    WriteProgress("Anna.ini", 30, "\\Data\\GameModes\\Room_1.bgm", {"T_C0", "T_A2"});
    LoadProfileList();
    ASSERT_TRUE(UnlockedArcade[2]);
    SelectedAProfile = 0;
    DeleteProfile();
    EXPECT_TRUE(NoProfileAtAll);
    EXPECT_EQ(IniMap(ReadSave("ProfileList.ini"))["HasPr_0"], "0");
    // The player's file has to go, and clearing the progress in memory must not write it again.
    EXPECT_EQ(SaveFiles(), std::vector<std::string>{"ProfileList.ini"});
    EXPECT_FALSE(UnlockedArcade[2]) << "the trophy window shows nobody's trophies";
    EXPECT_EQ(PuzzleCurrentLvl, 0);
    // Any other text will do here; the window tests pin down the greeting itself.
    EXPECT_NE(CurrentUserName, "Anna");
}

// A list edited by hand can name a player twice, and both slots then lead to one file. Deletion
// has to look for another slot using the file before removing it.
TEST_F(Store, TwoListedPlayersSharingAFileKeepItWhenOneIsDeleted) {
    WriteList({"Anna", "Anna"}, 0);
    WriteProgress("Anna.ini", 8, "none");
    LoadProfileList();
    SelectedAProfile = 1;
    DeleteProfile();
    EXPECT_TRUE(SaveExists("Anna.ini"));
    EXPECT_EQ(IniMap(ReadSave("Anna.ini"))["PCL"], "8");
}

// Names that must not move, hide or share a progress file.
TEST_F(Store, EveryNameGetsAFileOfItsOwnInsideTheSaveFolder) {
    // Many names are chosen to collide once unfit characters are dropped or escaped: "a/b" with
    // "ab" and "a%2Fb", or "Anna" with "anna". The explicit length 8 keeps the zero byte inside
    // its string, and "\x7f" is split from "del" because the letters d and e would be read as
    // further hex digits.
    const std::vector<std::string> names = {
        "../x", "a/b", "ab", "a\\b", ".hidden", "..", ".", "none", std::string(63, 'W'), "tab\there",
        "line\nbreak", std::string("nul\0byte", 8), "\x7f" "del", "anna", "Anna", "ANNA", "a%2Fb", "a%b",
        "ProfileList", "profilelist", "Config", "Brv.log", "Ärger", "ärger", "Straße", "José", "%",
        "", std::string(240, 'x'), std::string(240, 'x') + "y", "C:*?\"<>|"};
    std::set<std::string> files;
    for (const std::string& n : names) {
        const std::string f = ProgressFileName(n);
        SCOPED_TRACE("name: " + n + " file: " + f);
        // The insertion reports false when the set already holds the file name, which means that
        // two players would overwrite each other.
        EXPECT_TRUE(files.insert(f).second) << "another name has the same file";
        EXPECT_EQ(f.find('/'), std::string::npos);
        // This matters for the empty name too, which with the ending alone would be the hidden
        // file ".ini".
        EXPECT_NE(f[0], '.');
        // Common file systems allow 255 bytes for a name, and the two names of 240 and 241 letters
        // come close to that.
        EXPECT_LT(f.size(), 255u);
        EXPECT_EQ(f.substr(f.size() - 4), ".ini");
        // A player called ProfileList or Config must not overwrite the file of that name.
        EXPECT_NE(f, "ProfileList.ini");
        EXPECT_NE(f, "Config.ini");
        for (unsigned char c : f) EXPECT_GE(c, 0x20) << "no control characters";
    }
    EXPECT_EQ(ProgressFileName("Anna"), "Anna.ini") << "ordinary names keep their file";
    EXPECT_EQ(ProgressFileName("Ärger"), "Ärger.ini");

    // Through the store: each player's file is made inside the save folder, nowhere else.
    for (size_t i = 0; i < names.size(); ++i) {
        for (Profile& p : Profiles) p = Profile{"none", false, false};
        // The slot is filled directly, because the window would drop or refuse many of these names
        // when typed.
        Profiles[0] = Profile{names[i], true, false};
        CurrentProfileID = 0;
        // This call has to create the file: SaveToProfile writes only to a file that exists.
        ApplyProfileSettings(0);
        PuzzleCurrentLvl = int(i);
        SaveToProfile();
        ASSERT_TRUE(SaveExists(ProgressFileName(names[i]))) << names[i];
    }
    // The count also rules out leftover temporary files and copies set aside as broken.
    EXPECT_EQ(SaveFiles().size(), names.size()) << "one file per name, no more";
    // The whole home folder is searched, because a name such as "../x" taken literally would land
    // one level above the save folder. The engine's log lies outside it by design and is skipped.
    for (const auto& e : std::filesystem::recursive_directory_iterator(home)) {
        if (!e.is_regular_file() || e.path().filename() == "test.log") continue;
        EXPECT_EQ(e.path().parent_path(), saves) << e.path();
    }
}

// The key is for comparing names, not for storing them: "Anna" and "anna" have different files but
// count as the same name. Ľ and Š test letters beyond Latin-1, where the capital has an odd code
// in one pair and an even code in the other.
TEST_F(Store, NamesEqualApartFromCaseShareAKey) {
    EXPECT_EQ(NameKey("Anna"), NameKey("aNNA"));
    EXPECT_EQ(NameKey("ÄRGER"), NameKey("ärger"));
    EXPECT_EQ(NameKey("ĽUBOŠ"), NameKey("ľuboš"));
    EXPECT_NE(NameKey("Anna"), NameKey("Anne"));
    EXPECT_NE(NameKey("a/b"), NameKey("ab"));
}

}  // namespace
}  // namespace players_test
