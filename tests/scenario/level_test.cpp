// A level in play under brv-replay: swaps by mouse, the buttons and their questions, the defeat
// and its question, the tutorial's freeze, the puzzle chain, what follows a won level, and
// levels whose data is missing or broken.
#include <gtest/gtest.h>

#include "level_data.h"
#include "replay_harness.h"

namespace fs = std::filesystem;
using harness::Json;
using levels::Mode;

namespace {

// Plays scripted levels in the real game loop and checks the state it dumps. A test writes its
// level files through levels::Game, builds a script from Call and the mouse positions, and hands
// both to Play, which runs the replay and returns its dumps and log. Dumps come back in script
// order, so an index into them stands for a moment in the script, and their number is checked
// before they are read. In currentState, 1 is the menu, 2 a level and 3 a scenery.
bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// Puts the loading wait before the script, so the callers' times count from a finished load.
// EXPECT is used because gtest's ASSERT macros need a function that returns void; after a failed
// run the callers still get the result, and their own check of the dump count stops them.
harness::Run Play(const fs::path& game, const std::string& script) {
    harness::Options o;
    o.data = game;
    harness::Run run = harness::Replay(std::string(levels::kLoaded) + script, o);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
}

std::string Call(const std::string& mode) { return "call StartGameMode \\Data\\GameModes\\" + mode + ".bgm\n"; }

// An endless untimed level with a random board, for the input.
const std::map<std::string, std::string> kFree = {{"Data/GameModes/Free.bgm", Mode{}.Text()}};

// The level starts with a board of its own, so the known one is set two frames after the start,
// and two more frames pass before any input. No line stands on the new board, so nothing matches
// until a swap is made.
std::string SetOneMoveBoard() {
    return "frames 2\nset Elements " + levels::ElementsJson(levels::Picture(levels::kOneMove)) + "\nframes 2\n";
}

// [SECTION] Swaps by mouse

TEST(LevelInput, ASwapByDraggingByTwoPressesOrByOnePressInTheOverlapStrip) {
    const fs::path game = levels::Game("swaps", kFree);
    // Three ways to make the same swap of (2, 8) and (3, 8), so one set of expectations serves
    // them all. The second of the two presses uses the right mouse button, which has to count like
    // the left.
    const struct {
        const char* how;
        std::string input;
    } kCases[] = {
        {"drag", "drag " + levels::CellMouse(2, 8) + " " + levels::CellMouse(3, 8) + "\n"},
        {"two presses", "click " + levels::CellMouse(2, 8) + "\nclick " + levels::CellMouse(3, 8) + " right\n"},
        // pointer x 338.5 lies in both (2, 8)'s box (269..340) and (3, 8)'s (336..407)
        {"the strip", "click 348.5 644\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.how);
        // The dump before the input shows that no match had been made yet, so the one counted
        // afterwards comes from the swap.
        auto run = Play(game, Call("Free") + SetOneMoveBoard() + "dump\n" + c.input + "frames 12\ndump\n");
        ASSERT_EQ(run.dumps.size(), 2u);
        EXPECT_EQ(run.dumps[0]["MatchesMade"].n, 0);
        const Json& d = run.dumps[1];
        EXPECT_EQ(d["MatchesMade"].n, 1);
        EXPECT_EQ(d["vMoveSize"].n, 1) << "one snapshot";
        // SelX still holds the column of the first piece after the swap has cleared Selected. In
        // the strip, where a single press covers both cells, it shows that the left one was taken
        // first.
        EXPECT_EQ(d["SelX"].n, 2) << "the left piece was selected first";
        EXPECT_FALSE(d["Selected"].b);
    }
}

TEST(LevelInput, ADiagonalPressMovesTheSelectionAndPressesWhilePiecesMoveDoNothing) {
    const fs::path game = levels::Game("select", kFree);
    // (5, 5) and (6, 6) differ in both x and y, so the second press can't swap and selects (6, 6)
    // instead. The later pair, (5, 5) and (5, 6), are true neighbours and would swap on a resting
    // board, which makes the unchanged move count meaningful.
    auto run = Play(game, Call("Free") + SetOneMoveBoard() + "click " + levels::CellMouse(5, 5) + "\nclick " +
                              levels::CellMouse(6, 6) + "\ndump\n" +
                              // a press away from the selection moves it, the drag swaps
                              "drag " + levels::CellMouse(2, 8) + " " + levels::CellMouse(3, 8) + "\n" +
                              // the two pieces are still gliding
                              "click " + levels::CellMouse(5, 5) + "\nclick " + levels::CellMouse(5, 6) +
                              "\ndump\nframes 60\ndump\n");
    ASSERT_EQ(run.dumps.size(), 3u);
    const Json& selected = run.dumps[0];
    EXPECT_TRUE(selected["Selected"].b);
    EXPECT_EQ(selected["SelX"].n, 6);
    EXPECT_EQ(selected["SelY"].n, 6);
    EXPECT_EQ(selected["vMoveSize"].n, 0) << "diagonal neighbours do not swap";

    const Json& moving = run.dumps[1];
    EXPECT_EQ(moving["vMoveSize"].n, 1) << "only the drag swapped";
    EXPECT_FALSE(moving["Selected"].b) << "the presses on a moving board selected nothing";
    EXPECT_EQ(moving["SelX"].n, 2);
    EXPECT_EQ(moving["SelY"].n, 8);
    // A lower bound, since further lines may form by themselves during the 60 frames.
    EXPECT_GE(run.dumps[2]["MatchesMade"].n, 1);
}

// [SECTION] Buttons and questions

TEST(LevelInput, TheMenuButtonAsksFirstNoResumesYesReturnsToTheMenu) {
    Mode m;
    m.objective = 7;
    m.target = 500;
    m.time = 60;
    const fs::path game = levels::Game("quit", {{"Data/GameModes/Q.bgm", m.Text()}});
    const std::string menu = "click " + levels::GameButtonMouse(0) + "\n";
    // Timed mode is set before the level starts. The five dumps are taken when the question opens,
    // a second later, just after no, a second after that, and after the question was opened again
    // and answered with yes.
    auto run = Play(game, "set IsTimedMode true\n" + Call("Q") + "wait 1\n" + menu + "dump\nwait 1\ndump\n" + "click " +
                              levels::AnswerMouse(1) + "\nframes 2\ndump\nwait 1\ndump\n" + menu + "wait 0.6\nclick " +
                              levels::AnswerMouse(0) + "\nframes 2\ndump\n");
    ASSERT_EQ(run.dumps.size(), 5u);
    const Json& asked = run.dumps[0];
    EXPECT_TRUE(asked["DecisionActive"].b);
    EXPECT_TRUE(asked["IsActive"].b);
    EXPECT_EQ(asked["DecisionTxt"].s, "Quit_Question");
    // Compared exactly: a single frame of running clock would make the two differ.
    EXPECT_EQ(run.dumps[1]["RemainingTime"].n, asked["RemainingTime"].n)
        << "the clock stands while the question is open";
    EXPECT_FALSE(run.dumps[2]["DecisionActive"].b);
    EXPECT_FALSE(run.dumps[2]["IsActive"].b);
    EXPECT_EQ(run.dumps[2]["currentState"].n, 2) << "no: play goes on";
    // One second of play has to take more than 0.9 s off the clock; the remaining tenth is slack.
    EXPECT_LT(run.dumps[3]["RemainingTime"].n, run.dumps[2]["RemainingTime"].n - 0.9);
    EXPECT_EQ(run.dumps[4]["currentState"].n, 1) << "yes: the menu";
    EXPECT_EQ(run.dumps[4]["Mus"].s, "\\Audio\\MainMenu.ogg");
    EXPECT_FALSE(run.dumps[4]["DecisionActive"].b);
}

TEST(LevelInput, ResetAndUndoActOnReleaseAndOnlyWhereTheLevelHasThem) {
    // A rock to clear, so the level does not end at once, and moves beside the one swapped.
    const std::string map = levels::Picture(levels::kRockAndMoves);
    const std::string undo = levels::GameButtonMouse(2), reset = levels::GameButtonMouse(1);
    // Objectives 2 and 5 show Undo and Reset, 7 and 11 don't. The same clicks are sent in each
    // case, so where the buttons are absent the clicks must change nothing.
    const struct {
        int objective;
        bool has_buttons;
    } kCases[] = {{2, true}, {5, true}, {7, false}, {11, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.objective);
        Mode m;
        m.objective = c.objective;
        m.target = 500;
        m.time = 60;
        // Written as the game names it, with backslashes and no extension; it stands for the file
        // Data/Maps/Rock.brv below.
        m.map = "\\Data\\Maps\\Rock";
        const fs::path game = levels::Game(
            "buttons", {{"Data/GameModes/M.bgm", m.Text()}, {"Data/Maps/Rock.brv", levels::ElementMap(map)}});
        // One run goes through the swap, a press on Undo that is released elsewhere, a press
        // elsewhere that is released on Undo, and a click on Reset. The clock is set to 5 just
        // before that last click, so a reading near 60 can only come from a restart and one near 5
        // means the click did nothing.
        auto run = Play(
            game, "set IsTimedMode true\n" + Call("M") + "frames 2\n" + "drag " + levels::CellMouse(2, 8) + " " +
                      levels::CellMouse(3, 8) + "\nwait 1.5\ndump\n" +
                      // pressed on Undo, released elsewhere: nothing
                      "move " + undo + "\npress left\nframes 1\nmove 20 20\nframes 1\nrelease left\nframes 2\ndump\n" +
                      // pressed elsewhere, released on Undo: a click
                      "move 20 20\npress left\nframes 1\nmove " + undo + "\nframes 1\nrelease left\nframes 2\ndump\n" +
                      "set RemainingTime 5\nclick " + reset + "\nframes 2\ndump\n");
        ASSERT_EQ(run.dumps.size(), 4u);
        const Json& played = run.dumps[0];
        // The rest of the case depends on a swap that counted and left one snapshot, so the test
        // stops here without them.
        ASSERT_GE(played["MatchesMade"].n, 1);
        ASSERT_EQ(played["vMoveSize"].n, 1);
        // The board has to differ from the map now, or finding the map again after Undo would
        // prove nothing.
        EXPECT_NE(levels::PictureOf(played["Elements"]), map);
        EXPECT_EQ(run.dumps[1]["vMoveSize"].n, 1) << "a release elsewhere is no click";

        const Json& undone = run.dumps[2];
        // Undo uses up the snapshot of the swap, taking the count from 1 to 0.
        EXPECT_EQ(undone["vMoveSize"].n, c.has_buttons ? 0 : 1);
        EXPECT_EQ(undone["MatchesMade"].n, played["MatchesMade"].n) << "the points stay";
        if (c.has_buttons) {
            EXPECT_EQ(levels::PictureOf(undone["Elements"]), map) << "the board before the swap";
        }

        const Json& after_reset = run.dumps[3];
        if (c.has_buttons) {
            // The tolerance covers the few frames that the clock runs between the restart and the
            // dump.
            EXPECT_NEAR(after_reset["RemainingTime"].n, 60, 0.1) << "full time again";
            // Undo has already brought this board back, so here it must simply still be the map;
            // the clock above is what tells a restart.
            EXPECT_EQ(levels::PictureOf(after_reset["Elements"]), map);
        } else {
            EXPECT_NEAR(after_reset["RemainingTime"].n, 5, 0.1) << "the clock ran on";
        }
    }
}

// [SECTION] Defeat

TEST(LevelDefeat, TheQuestionOpensOnceTheMessageHasFadedYesRestartsNoReturns) {
    Mode m;
    m.objective = 7;
    m.target = 500;
    m.time = 2;
    const fs::path game = levels::Game("defeat", {{"Data/GameModes/T.bgm", m.Text()}});
    // Each answer gets a run of its own, since either one ends the defeat.
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer ? "no" : "yes");
        // The clock of 2 s has run out by the first dump at 2.1 s. The next dumps come at 5.1 s,
        // with the message still visible, and at 5.6 s, with the question open, so the question
        // has to appear between about 3.1 and 3.6 s after the loss. A change to the fade time
        // moves these waits.
        auto run = Play(game, "set IsTimedMode true\n" + Call("T") +
                                  "wait 2.1\ndump\nwait 3\ndump\nwait 0.5\ndump\nwait 0.5\n"
                                  "click " +
                                  levels::AnswerMouse(answer) + "\nframes 2\ndump\n");
        ASSERT_EQ(run.dumps.size(), 4u);
        const Json& lost = run.dumps[0];
        EXPECT_TRUE(lost["Defeat"].b);
        EXPECT_EQ(lost["CentralTxt"].s, "GameOver_Time");
        // Finding no character other than a dot or a newline means that all 99 cells are empty; a
        // code without a glyph would show as '?' and fail here.
        EXPECT_EQ(levels::PictureOf(lost["Elements"]).find_first_not_of(".\n"), std::string::npos)
            << "every piece burst";
        EXPECT_FALSE(run.dumps[1]["DecisionActive"].b) << "the message is still fading";
        EXPECT_GT(run.dumps[1]["CentralTxtAlpha"].n, 0);
        const Json& asked = run.dumps[2];
        EXPECT_TRUE(asked["DecisionActive"].b);
        EXPECT_EQ(asked["DecisionTxt"].s, "Defeat_Question");

        const Json& after = run.dumps[3];
        EXPECT_FALSE(after["DecisionActive"].b);
        if (answer == 0) {
            EXPECT_EQ(after["currentState"].n, 2);
            EXPECT_FALSE(after["Defeat"].b) << "the same level again";
            EXPECT_EQ(after["CurrentMode"].s, "\\Data\\GameModes\\T.bgm");
            // Near the full 2 s of the level again, less the few frames played since the click.
            EXPECT_NEAR(after["RemainingTime"].n, 2, 0.05);
        } else {
            EXPECT_EQ(after["currentState"].n, 1);
            EXPECT_EQ(after["Mus"].s, "\\Audio\\MainMenu.ogg");
            EXPECT_EQ(after["Backdrop_Type"].n, 1);
        }
    }
}

// [SECTION] Tutorial

TEST(LevelWindows, TheLevelWaitsWhileItsTutorialPageIsOpen) {
    Mode m;
    m.objective = 7;
    m.target = 500;
    m.time = 30;
    m.tutorial = "Tut_05";
    const fs::path game = levels::Game("tutorial", {{"Data/GameModes/P.bgm", m.Text()}});
    auto run = Play(game, "set IsTimedMode true\n" + Call("P") + "wait 2\ndump\nclick " + levels::CloseMouse() +
                              "\nwait 1\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    const Json& open = run.dumps[0];
    EXPECT_TRUE(open["IsTutorialActive"].b);
    // Exactly the starting value after 2 s of waiting, so not one frame was taken off.
    EXPECT_EQ(open["RemainingTime"].n, 30) << "the clock stands";
    EXPECT_EQ(open["ElementAlphas"].n, 0) << "the board has not even faded in";
    const Json& closed = run.dumps[1];
    EXPECT_FALSE(closed["IsTutorialActive"].b);
    // The second after the click would bring the clock to about 29; the bound leaves half a second
    // for the page to close.
    EXPECT_LT(closed["RemainingTime"].n, 29.5);
    EXPECT_EQ(closed["ElementAlphas"].n, 1);
}

// [SECTION] Puzzles and what follows a won level

TEST(LevelChain, Puzzle49ShowsTheWinPageThenTheChainStartsAgainAtPuzzle0) {
    Mode m;
    m.objective = 9;
    // The mode file names no map: the board comes from Data/Puzzles, picked by PuzzleCurrentLvl.
    // Puzzle 49 is an empty board and so is solved as soon as it loads, while puzzle 0 has a move
    // but no finished line and stays as written until it is dumped.
    const fs::path game = levels::Game(
        "puzzles",
        {{"Data/GameModes/Puzzle.bgm", m.Text()},
         {"Data/Puzzles/49.brv", levels::ElementMap(levels::Picture(std::vector<std::string>(9, "...........")))},
         {"Data/Puzzles/0.brv", levels::ElementMap(levels::Picture(levels::kOneMove))}});
    auto run = Play(game, "set PuzzleCurrentLvl 49\n" + Call("Puzzle") + "frames 5\ndump\nwait 0.5\nclick " +
                              levels::CloseMouse() + "\nframes 3\ndump\n");
    ASSERT_EQ(run.dumps.size(), 2u);
    const Json& won = run.dumps[0];
    EXPECT_TRUE(won["IsTutorialActive"].b);
    EXPECT_EQ(won["TutTxt"].s, "M_Puzzle_Win");
    // The counter reads -1 while the win page is open and 0 once the page is closed and the next
    // puzzle has loaded.
    EXPECT_EQ(won["PuzzleCurrentLvl"].n, -1);
    const Json& next = run.dumps[1];
    EXPECT_EQ(next["PuzzleCurrentLvl"].n, 0);
    EXPECT_EQ(levels::PictureOf(next["Elements"]), levels::Picture(levels::kOneMove));
    EXPECT_EQ(next["CentralTxt"].s, "NextLvl");
    EXPECT_EQ(next["currentState"].n, 2);
}

// A scenery on the menu's backdrop whose one hot spot names a level after the scenery's own name.
std::string SceneryLeadingTo(const std::string& name) {
    std::string t = "[SCENERY]\nBackground = 1\nHotSpot_W = 100\nHotSpot_H = 100\nBckFeatures = 0\n";
    // All six hot spots get a position, but only number 0 gets a level below.
    for (int n = 0; n < 6; ++n) t += "HotSpot_" + std::to_string(n) + "_X = 0\nHotSpot_" + std::to_string(n) + "_Y = 0\n";
    return t + "HotSpot_0_Lvl = \\Data\\GameModes\\" + name + ".bgm\n";
}

TEST(LevelChain, AWonLevelIsFollowedByItsSceneryOrNextLevelOrTheMenu) {
    // Won at once: an empty board that is to be emptied.
    const std::string empty_map = levels::ElementMap(levels::Picture(std::vector<std::string>(9, "...........")));
    // With 500 points to reach, level B isn't won during the wait, so the chain stops there and
    // the dump shows B.
    Mode next;
    next.objective = 7;
    next.target = 500;
    // CurrentMode changes only when another level starts; on the way to a scenery or the menu it
    // still names A. An empty rooms_done leaves HotSpotProgress unset, and every text in log has
    // to turn up in the run's log, so an empty list checks nothing.
    const struct {
        const char* name;
        std::string scenery, level;
        std::string rooms_done;
        int state;
        std::string mode;  // CurrentMode afterwards
        std::vector<std::string> log;
    } kCases[] = {
        {"the next level", "none", "\\Data\\GameModes\\B.bgm", "", 2, "\\Data\\GameModes\\B.bgm", {}},
        {"a scenery, the next level not consulted",
         "\\Data\\Scenery\\01.scn",
         "\\Data\\GameModes\\B.bgm",
         "",
         3,
         "\\Data\\GameModes\\A.bgm",
         {}},
        {"the corridor after three rooms",
         "CorridorReturn",
         "none",
         "[true,true,true,false,false,false]",
         3,
         "\\Data\\GameModes\\A.bgm",
         {}},
        {"the corridor with no room done",
         "CorridorReturn",
         "none",
         "",
         1,
         "\\Data\\GameModes\\A.bgm",
         {"no room done", "names nothing to follow it"}},
        {"a next level that is missing",
         "none",
         "\\Data\\GameModes\\Gone.bgm",
         "",
         1,
         "\\Data\\GameModes\\A.bgm",
         {"The next level \"\\Data\\GameModes\\Gone.bgm\" is missing"}},
        {"nothing", "none", "none", "", 1, "\\Data\\GameModes\\A.bgm", {"names nothing to follow it"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Mode a;
        a.objective = 5;
        a.map = "\\Data\\Maps\\Empty";
        a.next_scenery = c.scenery;
        a.next_level = c.level;
        // The same files are written for every case and only the links in A differ. Gone.bgm is
        // left out, which is what makes it the missing level.
        const fs::path game = levels::Game("chain", {{"Data/GameModes/A.bgm", a.Text()},
                                                     {"Data/GameModes/B.bgm", next.Text()},
                                                     {"Data/Maps/Empty.brv", empty_map},
                                                     {"Data/Scenery/01.scn", SceneryLeadingTo("01")},
                                                     {"Data/Scenery/Return_2_0.scn", SceneryLeadingTo("Return_2_0")}});
        // Set before the level starts, because A is won at once and the corridor is chosen from
        // this progress right after.
        const std::string rooms = c.rooms_done.empty() ? "" : "set HotSpotProgress " + c.rooms_done + "\n";
        auto run = Play(game, rooms + Call("A") + "wait 1\ndump\n");
        ASSERT_EQ(run.dumps.size(), 1u);
        EXPECT_EQ(run.dumps[0]["currentState"].n, c.state);
        EXPECT_EQ(run.dumps[0]["CurrentMode"].s, c.mode);
        EXPECT_FALSE(run.dumps[0]["SetFadeOut"].b);
        if (c.state == 3) {
            // CorridorReturn is no path: with the first three rooms done it leads to
            // Return_2_0.scn. Each scenery links to a level of its own name, so the link tells
            // which one was loaded.
            const std::string shown = c.scenery == "CorridorReturn" ? "Return_2_0" : "01";
            EXPECT_EQ(run.dumps[0]["HotSpots"][0]["LinkedLevel"].s, "\\Data\\GameModes\\" + shown + ".bgm")
                << "the scenery loaded";
        }
        for (const std::string& line : c.log) EXPECT_TRUE(Has(run.log, line)) << line << "\n" << run.log;
    }
}

// [SECTION] Broken data

TEST(LevelData, LevelsWithMissingOrBrokenDataGoOnOrReturnToTheMenu) {
    Mode missing_map;
    missing_map.objective = 7;
    missing_map.target = 500;
    missing_map.map = "\\Data\\Maps\\Nope";
    // Copies the objective and target, so the levels differ only in the data that is missing or
    // broken.
    Mode stuck_map = missing_map;
    stuck_map.map = "\\Data\\Maps\\Stuck";
    Mode missing_files = missing_map;
    missing_files.map = "none";
    missing_files.music = "\\Audio\\Nope.ogg";
    missing_files.tutorial = "Tut_99";
    const fs::path game =
        levels::Game("broken", {{"Data/GameModes/NoMap.bgm", missing_map.Text()},
                                {"Data/GameModes/Stuck.bgm", stuck_map.Text()},
                                {"Data/GameModes/NoFiles.bgm", missing_files.Text()},
                                {"Data/Maps/Stuck.brv", levels::ElementMap(levels::Picture(levels::kNoMoves))}});
    // The stuck map is a complete board on which no swap makes a line, and it is the one case that
    // ends in the menu; the others go on as playable levels. An empty log text means that no
    // message is looked for.
    const struct {
        const char* name;
        std::string script;
        int state;
        std::string log;
    } kCases[] = {
        {"a missing map: the board drops in", Call("NoMap") + "wait 3\n", 2, ""},
        {"a map without moves", Call("Stuck") + "wait 1\n", 1, "leaves the board without moves; back to the main menu"},
        {"missing music and tutorial text", Call("NoFiles") + "frames 2\ndump\ncall HideTutWnd\nwait 2\n", 2, ""},
        {"a missing game-mode file", Call("Nope") + "wait 2\n", 2, "Cannot read the game mode"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto run = Play(game, c.script + "dump\n");
        ASSERT_FALSE(run.dumps.empty());
        // The dump added after the script is the last one, whether or not the script made one
        // itself.
        const Json& d = run.dumps.back();
        EXPECT_EQ(d["currentState"].n, c.state);
        if (!c.log.empty()) {
            EXPECT_TRUE(Has(run.log, c.log)) << run.log;
        }
        if (c.state == 2) {
            // Holds for the absent map and the absent mode file too: a board without a gap must be
            // there although no file supplied it.
            EXPECT_EQ(levels::PictureOf(d["Elements"]).find('.'), std::string::npos) << "a full board in play";
            EXPECT_EQ(d["ElementAlphas"].n, 1);
        }
        // Only the case with the missing tutorial text dumps twice; its first dump is taken while
        // the page is open, before HideTutWnd closes it and lets the level run.
        if (run.dumps.size() == 2) {
            EXPECT_TRUE(run.dumps[0]["IsTutorialActive"].b);
            EXPECT_EQ(run.dumps[0]["TutTxt"].s, "Tut_99") << "a text the table lacks shows its key";
        }
    }
}

}  // namespace
