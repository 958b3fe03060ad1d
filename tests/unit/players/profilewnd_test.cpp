// The profile window: opening by itself, typing a name, the buttons, the rows and the delete
// question.
#include "engine/control.h"
#include "engine/hge.h"
#include "game/board.h"
#include "players/profiles.h"
#include "players/trophies.h"
#include "players_fixture.h"
#include "story/scenery.h"
#include "ui/decision.h"
#include "ui/mainmenu.h"

namespace players_test {
namespace {

using Window = PlayersTest;
// The numbers are those ClickButton takes: New and Delete in the upper row, Select and Cancel
// below.
enum { New = 0, Delete = 1, Select = 2, Cancel = 3 };

// Without a player there is nobody to select, delete or go back to, so the other three buttons
// have to stay dead until a name is entered.
TEST_F(Window, OnTheFirstStartItOpensByItselfAndOnlyNewReacts) {
    InitProfiles();
    EXPECT_EQ(MState, msProfile);
    EXPECT_TRUE(IsProfileActive);
    // The slide covers 768 - 128 = 640 pixels at 13.5 a frame, about 48 frames. ClickButton aims
    // at the resting place, so clicking earlier would miss.
    Frames(100);  // slid in
    ClickButton(Select);
    ClickButton(Cancel);
    ClickButton(Delete);
    EXPECT_TRUE(IsProfileActive);
    EXPECT_FALSE(AskedDeletion);
    EXPECT_FALSE(Typing);
    ClickButton(New);
    ASSERT_TRUE(Typing);
    // TypeID is the slot the typed name will go into.
    EXPECT_EQ(TypeID, 0);
    Type("Anna");
    Key(HGEK_ENTER);
    EXPECT_FALSE(Typing);
    EXPECT_TRUE(Profiles[0].HasProfile);
    EXPECT_EQ(Profiles[0].ProfileName, "Anna");
    EXPECT_EQ(CurrentUserName, "Anna");
    EXPECT_FALSE(NoProfileAtAll);
    EXPECT_TRUE(IsProfileActive) << "the window stays open";
    EXPECT_TRUE(SaveExists("Anna.ini"));
    EXPECT_EQ(IniMap(ReadSave("ProfileList.ini"))["Pr_0"], "Anna");
    ClickButton(Cancel);
    EXPECT_FALSE(IsProfileActive) << "with a player, Cancel reacts";
}

TEST_F(Window, TheCaretMovesAndEditsByWholeCharacters) {
    InitProfiles();
    Frames(100);
    ClickButton(New);
    Type("Ann");
    Key(HGEK_LEFT);
    Key(HGEK_LEFT);
    Type("x");
    // After "Ann" the caret is at 3 and two steps left bring it to 1, so x goes in behind the A
    // and the caret ends at 2.
    EXPECT_EQ(m_Text, "Axnn");
    EXPECT_EQ(m_Pos, 2);
    // More steps than there are characters: the caret has to stop at 0, and below at 4, instead of
    // running past the text.
    for (int i = 0; i < 5; ++i) Key(HGEK_LEFT);
    Key(HGEK_BACKSPACE);
    EXPECT_EQ(m_Text, "Axnn") << "Backspace at the start does nothing";
    for (int i = 0; i < 6; ++i) Key(HGEK_RIGHT);
    EXPECT_EQ(m_Pos, 4);
    Key(HGEK_DELETE);
    EXPECT_EQ(m_Text, "Axnn") << "Delete at the end does nothing";
    Key(HGEK_ESCAPE);
    EXPECT_FALSE(Typing);
    ClickButton(New);
    EXPECT_EQ(m_Text, "Axnn") << "Escape keeps the text and the caret";
    EXPECT_EQ(m_Pos, 4);

    // Letters beyond ASCII are whole characters to the caret, Backspace and Delete.
    Type("Äßé");
    EXPECT_EQ(m_Text, "AxnnÄßé");
    // The caret counts characters: seven here, although the text is ten bytes long.
    EXPECT_EQ(m_Pos, 7);
    Key(HGEK_LEFT);
    // The caret stands at 6, between ß and é. Backspace takes the ß and moves it to 5, then Delete
    // takes the é behind it. Removing single bytes would leave broken UTF-8.
    Key(HGEK_BACKSPACE);
    EXPECT_EQ(m_Text, "AxnnÄé");
    Key(HGEK_DELETE);
    EXPECT_EQ(m_Text, "AxnnÄ");
    EXPECT_EQ(m_Pos, 5);
    Key(HGEK_ENTER);
    EXPECT_EQ(Profiles[0].ProfileName, "AxnnÄ");
    EXPECT_TRUE(SaveExists("AxnnÄ.ini"));
    EXPECT_EQ(m_Text, "") << "the next New starts with an empty line";
}

TEST_F(Window, CharactersAFileNameCannotHoldAndTheSixtyFourthAreDropped) {
    InitProfiles();
    Frames(100);
    ClickButton(New);
    Type("a/b\\c:d*e?f\"g<h>i|j");
    EXPECT_EQ(m_Text, "abcdefghij");
    // These are control characters; the last two bytes are one character, U+0085, so a test of
    // single bytes for values below 0x20 would let it through.
    Type("\t\x7f\xc2\x85");  // tab, DEL, a C1 control
    EXPECT_EQ(m_Text, "abcdefghij");
    Key(HGEK_BACKSPACE);
    Type(std::string(80, 'w'));
    // Backspace left nine letters, so 54 of the 80 w's fit and the other 26 are dropped.
    EXPECT_EQ(m_Text, "abcdefghi" + std::string(54, 'w')) << "63 characters at most";
    EXPECT_EQ(m_Pos, 63);
}

TEST_F(Window, EnterOnAnEmptyOrBlankNameKeepsTyping) {
    InitProfiles();
    Frames(100);
    ClickButton(New);
    Key(HGEK_ENTER);
    EXPECT_TRUE(Typing);
    Type("   ");
    Key(HGEK_ENTER);
    EXPECT_TRUE(Typing);
    EXPECT_FALSE(Profiles[0].HasProfile);
    EXPECT_NE(Log().find("The new username does not contain string information."), std::string::npos);
    // The blanks around the name are cut off on Enter, along with any still on the line from
    // before; those between words are not tested here.
    Type(" Bo ");
    Key(HGEK_ENTER);
    EXPECT_EQ(Profiles[0].ProfileName, "Bo") << "blanks at either end would not survive the list";
}

TEST_F(Window, ANameAlreadyTakenIsRefusedAndKeptForEditing) {
    WriteList({"Anna", "Bert"}, 0);
    WriteProgress("Anna.ini", 17, "none", {"T_C0"});
    InitProfiles();
    // Anna is current, so InitProfiles leaves the window closed and it has to be opened by hand.
    DisplayProfiles();
    Frames(100);
    ClickButton(New);
    // Slots 0 and 1 are taken, so the first free one is 2.
    EXPECT_EQ(TypeID, 2);
    // Only the case differs from "Anna". Accepting the name would put two players into the list
    // whose names count as equal.
    Type("aNNA");
    Key(HGEK_ENTER);
    EXPECT_TRUE(Typing);
    EXPECT_TRUE(NameTaken);
    EXPECT_EQ(m_Text, "aNNA");
    EXPECT_FALSE(Profiles[2].HasProfile);
    EXPECT_EQ(IniMap(ReadSave("Anna.ini"))["PCL"], "17") << "Anna's progress is untouched";
    Type("2");
    EXPECT_FALSE(NameTaken) << "editing clears the message";
    Key(HGEK_ENTER);
    EXPECT_EQ(Profiles[2].ProfileName, "aNNA2");
    EXPECT_EQ(CurrentProfileID, 2);
    // Anna's level 17 was in memory until now and must not pass to the new player.
    EXPECT_EQ(PuzzleCurrentLvl, 0) << "a new player starts from the beginning";
}

// With nobody current, CurrentUserName holds a translated greeting instead of a player's name, so
// a change of language has to fetch it again.
TEST_F(Window, WithoutACurrentPlayerTheGuestIsGreetedInTheLanguageInUse) {
    WriteList({}, 0);
    InitProfiles();
    EXPECT_EQ(CurrentUserName, "stranger") << "no table in this test: the key shows";
    CurrentUserName = "Stranger";  // the English text
    UpdateCachedProfileTexts();    // after a language change
    EXPECT_EQ(CurrentUserName, "stranger");
}

TEST_F(Window, WithFiveSlotsTakenNewDoesNothing) {
    WriteList({"A", "B", "C", "D", "E"}, 0);
    InitProfiles();
    DisplayProfiles();
    Frames(100);
    ClickButton(New);
    EXPECT_FALSE(Typing);
}

TEST_F(Window, RowsSelectOnThePressAndSelectSwitchesThePlayer) {
    WriteList({"Anna", "Bert"}, 0);
    WriteProgress("Anna.ini", 5, "\\Data\\GameModes\\Room_0.bgm", {"T_C0", "SH_0"});
    WriteProgress("Bert.ini", 25, "\\Data\\GameModes\\Final_13.bgm", {"T_P1", "SH_1", "SH_2"});
    InitProfiles();
    EXPECT_EQ(MState, msMain) << "a current player: the window stays closed";
    // Select closes the window and returns to PrevState, so a state other than the main menu is
    // set to tell the two apart.
    PrevState = msOptions;
    MState = msProfile;
    DisplayProfiles();
    Frames(100);
    PressRow(3);  // an empty row selects nothing
    EXPECT_EQ(SelectedAProfile, 0);
    // Held over a row: selected at once, before any release.
    Point(512, 128 + 110 + 40 + 18);
    engine::InjectMouseButton(HGEK_LBUTTON, true);
    Frames(1);
    EXPECT_EQ(SelectedAProfile, 1);
    engine::InjectMouseButton(HGEK_LBUTTON, false);
    Frames(1);
    // The flag is set in memory only. The switch has to save Anna first and load Bert afterwards;
    // the other way round the trophy would be lost or end up with Bert.
    UnlockedRelaxed = true;  // won by Anna since her last save
    ClickButton(Select);
    EXPECT_EQ(CurrentProfileID, 1);
    EXPECT_EQ(CurrentUserName, "Bert");
    EXPECT_EQ(MState, msOptions);
    EXPECT_FALSE(IsProfileActive);
    EXPECT_EQ(PuzzleCurrentLvl, 25);
    EXPECT_EQ(StoryCurrentPuzzlePath, "\\Data\\GameModes\\Final_13.bgm");
    EXPECT_TRUE(UnlockedPuzzle[1] && HotSpotProgress[2]);
    EXPECT_FALSE(UnlockedCombo[0] || HotSpotProgress[0] || UnlockedRelaxed);
    EXPECT_EQ(IniMap(ReadSave("Anna.ini"))["T_R"], "1") << "Anna's trophy was saved before the switch";
    EXPECT_EQ(IniMap(ReadSave("ProfileList.ini"))["CurrentPr"], "1");
}

TEST_F(Window, DeleteAsksFirstAndTheWindowWaitsForTheAnswer) {
    WriteList({"Anna", "Bert"}, 1);
    InitProfiles();
    DisplayProfiles();
    Frames(100);
    // The selected row and the current player differ on purpose: the question is about Anna while
    // Bert plays.
    PressRow(0);
    ClickButton(Delete);
    ASSERT_TRUE(AskedDeletion);
    EXPECT_TRUE(IsActive) << "the decision window asks";
    Frames(100);
    ClickButton(Select);  // behind the question
    EXPECT_TRUE(IsProfileActive);
    EXPECT_EQ(CurrentProfileID, 1);
    ClickButton(New);
    EXPECT_FALSE(Typing);
    Click(402 + 220, 437);  // No
    // The profile window runs before the decision window within a frame, so it picks up the answer
    // one frame after the click.
    Frames(1);
    EXPECT_FALSE(AskedDeletion);
    EXPECT_TRUE(Profiles[0].HasProfile);
    // The question has to slide away completely before it is asked a second time.
    Frames(100);

    ClickButton(Delete);
    Frames(100);
    Click(402, 437);  // Yes
    Frames(1);
    EXPECT_FALSE(AskedDeletion);
    EXPECT_EQ(Profiles[0].ProfileName, "Bert");
    EXPECT_FALSE(Profiles[1].HasProfile);
    // Bert moved up from slot 1, and the current slot has to follow him.
    EXPECT_EQ(CurrentProfileID, 0);
    EXPECT_FALSE(SaveExists("Anna.ini"));
}

TEST_F(Window, DeletingTheLastPlayerLeavesOnlyNewAsOnTheFirstStart) {
    WriteList({"Anna"}, 0);
    InitProfiles();
    DisplayProfiles();
    Frames(100);
    // Anna's slot 0 is already the selected one, so no row is pressed first.
    ClickButton(Delete);
    Frames(100);
    Click(402, 437);
    Frames(100);
    EXPECT_TRUE(NoProfileAtAll);
    EXPECT_TRUE(IsProfileActive);
    ClickButton(Cancel);
    EXPECT_TRUE(IsProfileActive) << "Cancel no longer reacts";
    ClickButton(New);
    EXPECT_TRUE(Typing);
}

// Only the place of the release counts. The press happens at the screen's corner, outside the
// window, and the pointer gets a frame over Cancel before the button goes up.
TEST_F(Window, AClickStartedOutsideAButtonCountsWhenReleasedOverIt) {
    WriteList({"Anna"}, 0);
    InitProfiles();
    MState = msProfile;
    DisplayProfiles();
    Frames(100);
    Point(10, 10);
    engine::InjectMouseButton(HGEK_LBUTTON, true);
    Frames(1);
    Point(620, 565);  // Cancel
    Frames(1);
    engine::InjectMouseButton(HGEK_LBUTTON, false);
    Frames(1);
    EXPECT_FALSE(IsProfileActive);
}

TEST_F(Window, ItSlidesAtTheWindowsSpeedAndParksBelowTheScreen) {
    WriteList({"Anna"}, 0);
    InitProfiles();
    EXPECT_EQ(WndPY, 768);
    EXPECT_EQ(WndPX, 256);
    EXPECT_FALSE(WasPrActive);
    DisplayProfiles();
    Frames(2);
    // Two frames of 0.01 s at 1350 pixels per second make 27 pixels.
    EXPECT_FLOAT_EQ(WndPY, 768 - 27) << "1350 pixels per second";
    Frames(100);
    // 640 is no multiple of the 13.5 pixels moved in a frame, so the exact value shows that the
    // window stops at its target instead of overshooting.
    EXPECT_EQ(WndPY, 128);
    HideProfiles();
    Frames(100);
    EXPECT_EQ(WndPY, 768);
    EXPECT_FALSE(WasPrActive);
}

}  // namespace
}  // namespace players_test
