// The objective check: each objective won and lost, the arcade's next level and the puzzle
// chain's wrap after its last puzzle.
#include "game/objectives.h"

#include <functional>

#include "app/frame.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "level_fixture.h"
#include "ui/tutorial.h"

namespace {

using lt::LevelTest;

// Runs every objective through every case, with all state set anew before each check. Winning
// shows as SetFadeOut and losing as Defeat, and no case may set both.
TEST_F(LevelTest, EachObjectiveIsWonWithTimeLeftAndLostWhenATimedClockRunsOut) {
    const auto none = [] {};
    const struct {
        int objective;
        // Needed only where the condition is something to be reached. Where it is a count that
        // must fall to 0, or the argument of CheckObjectives, the loop supplies it.
        std::function<void()> meet;  // makes the objective's condition hold
    } kObjectives[] = {
        {objClearRocks, none},  // the counts are 0
        {objClearSeventh, none},
        {objClearCores, none},
        {objClearBoard, none},  // HaveWon below
        {objOpenAllLocks, none},
        {objMatchTarget, [] { MatchesMade = 20; }},
        {objCollectSeventh, [] { SeventhMatches = 20; }},
        {objClearBackground, [] { HaveClearedBck = true; }},
        {objSeventhToBottom, [] { SeventhAtBottom = true; }},
    };
    // The clock counts as run out at exactly 0 and not only below it. This decides the second
    // case, where a met objective still loses. Without a timed level the same 0 means nothing.
    const struct {
        const char* name;
        bool timed;
        float time;
        bool met;
        bool won, lost;
    } kCases[] = {
        {"met with time left", true, 3, true, true, false},
        {"met as the time runs out: the time-out wins", true, 0, true, false, true},
        {"not met, time out", true, -0.01f, false, false, true},
        {"not met, time left", true, 3, false, false, false},
        {"untimed, met", false, 0, true, true, false},
        {"untimed, not met, no time", false, 0, false, false, false},
    };
    for (const auto& o : kObjectives)
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::to_string(o.objective) + ": " + c.name);
            GM_Objective = o.objective;
            Timed = c.timed;
            RemainingTime = c.time;
            // Defeat and SetFadeOut stay set once they are reached, so they must be cleared here
            // or one case would decide the next.
            Defeat = SetFadeOut = false;
            CentralTxtAlpha = 0;
            TargetMatches = 20;
            MatchesMade = 0;
            SeventhMatches = 0;
            // All four counts change together, whichever objective is being tested; the check has
            // to look only at the one that belongs to its objective.
            AmountOfRocks = AmountOfSeventh = AmountOfCores = AmountOfLocks = c.met ? 0 : 1;
            HaveClearedBck = SeventhAtBottom = false;
            if (c.met) o.meet();
            CheckObjectives(c.met);
            EXPECT_EQ(SetFadeOut, c.won);
            EXPECT_EQ(Defeat, c.lost);
            if (c.lost) {
                EXPECT_STREQ(CentralTxt, "GameOver_Time");
                // The half-faded message stands for a later frame. A second check of the lost
                // level would push the value up again if it restarted the message.
                CentralTxtAlpha = 0.5f;
                CheckObjectives(c.met);
                EXPECT_EQ(CentralTxtAlpha, 0.5f) << "the message appears once per level";
            }
        }
}

TEST_F(LevelTest, LevelsWithoutAnEndIgnoreBoardAndClock) {
    // Besides the objective for none, two numbers stand for objectives without an end. An empty
    // board and a clock at 0 would decide other levels at once. The conversion to int gives the
    // list a single type.
    for (int objective : {int(objNone), 12, 40}) {
        SCOPED_TRACE(objective);
        GM_Objective = objective;
        Timed = true;
        RemainingTime = 0;
        CheckObjectives(true);
        EXPECT_FALSE(SetFadeOut);
        EXPECT_FALSE(Defeat);
    }
}

TEST_F(LevelTest, TheArcadeMovesFromLevel3To4WithReplacedTimeAndAHigherTarget) {
    GM_Objective = objArcade;
    GM_RemainingTime = 60;
    GM_TimeMultiplier = 10;
    GM_TargetAmount = 20;
    GM_TargetAmountMultiplier = 5;
    gt::SetBoard(lt::Board(lt::kOneMove));
    // The next values are worked out with the number of the level just finished, 3, and not with
    // the new one. The target of 30 met here follows the same rule for level 3: 2 x 5 + 20.
    MultiLevelMap_CurrentLevel = 3;
    TargetMatches = 30;
    MatchesMade = 31;
    RemainingTime = 4.5f;
    CheckObjectives(false);
    EXPECT_EQ(MultiLevelMap_CurrentLevel, 4);
    EXPECT_EQ(RemainingTime, 90) << "3 x 10 + 60, whatever was left";
    EXPECT_EQ(TargetMatches, 35) << "3 x 5 + 20";
    EXPECT_EQ(MatchesMade, 0);
    EXPECT_STREQ(CentralTxt, "NextLvl");
    EXPECT_EQ(gt::BoardPicture().find_first_not_of(".\n"), std::string::npos) << "a fresh board drops in";
    EXPECT_FALSE(SetFadeOut) << "the arcade never ends by winning";

    // Its clock ends it even when the level is not marked timed; the target met too late counts nothing.
    Timed = false;
    RemainingTime = 0;
    // 40 matches are enough for the target of 35, so the level would go up if the clock were not
    // looked at first.
    MatchesMade = 40;
    CheckObjectives(false);
    EXPECT_TRUE(Defeat);
    EXPECT_EQ(MultiLevelMap_CurrentLevel, 4);
}

TEST_F(LevelTest, SolvingPuzzle49ShowsTheWinPageAndTheChainGoesOnWithPuzzle0) {
    GM_Objective = objPuzzle;
    // The nine numbers fill column 0 from the top: three octas, five empty cells and a bomb in row
    // 8.
    gt::WriteFile(game_ / "Data" / "Puzzles" / "0.brv", "4 4 4 0 0 0 0 0 8\n");
    PuzzleCurrentLvl = 49;
    Timed = true;
    RemainingTime = -5;  // no time limit in the chain
    CheckObjectives(false);
    EXPECT_EQ(PuzzleCurrentLvl, 49) << "only an empty board moves the chain on";

    CheckObjectives(true);
    EXPECT_TRUE(IsTutorialActive);
    EXPECT_EQ(TutTxt, "M_Puzzle_Win");
    EXPECT_EQ(TutPicID, "M_Puzzle_Win");
    // -1 makes the ordinary step to the next puzzle, the number plus one, arrive at puzzle 0. The
    // puzzle itself is loaded only when the chain moves on again.
    EXPECT_EQ(PuzzleCurrentLvl, -1);
    EXPECT_FALSE(Defeat);

    HideTutWnd();
    // The board is made fully visible and the undo stack is filled, so that the reset of both by
    // the new puzzle can be seen.
    ElementAlphas = 1;
    vMove.push_back(States{});
    CheckObjectives(true);
    EXPECT_EQ(PuzzleCurrentLvl, 0);
    EXPECT_EQ(Elements[0][0].Element, 4);
    EXPECT_EQ(Elements[0][8].Element, elBomb);
    EXPECT_EQ(ElementAlphas, 0) << "the new board fades in";
    EXPECT_TRUE(vMove.empty());
    EXPECT_STREQ(CentralTxt, "NextLvl");
}

// The test provides no map for the puzzle after 6. The chain then gives up the level instead of
// going on with an old or an empty board.
TEST_F(LevelTest, AMissingPuzzleMapEndsTheChainInTheMenu) {
    GM_Objective = objPuzzle;
    PuzzleCurrentLvl = 6;
    CheckObjectives(true);
    EXPECT_EQ(currentState, gsMenu);
    EXPECT_NE(NewLog().find("The puzzle map \"\\Data\\Puzzles\\7.brv\" is missing"), std::string::npos) << NewLog();
}

}  // namespace
