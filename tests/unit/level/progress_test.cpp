// The level update frame by frame: swaps accepted and refused, cascades, the no-more-moves
// rule, the alarm, the freeze while a window is open and the trophy pop-up.
#include "game/progress.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/frame.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/input.h"
#include "game/setup.h"
#include "level_fixture.h"
#include "ui/decision.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

namespace {

using lt::Board;
using lt::LevelTest;

// Sound numbers as the fixture records them; 0 to 2 are the explosions.
constexpr int kAlarm = 4, kRefused = 3;

// Empty cells are left out, because their stored position has no meaning for the question whether
// pieces are still moving.
bool AllAtRest() {
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y)
            if (Elements[x][y].Element && !IsAtRest(x, y)) return false;
    return true;
}

// Counts the systems one manager has been asked to start since the recorded calls were last
// cleared.
int Spawns(const hgeParticleManager* manager) {
    return int(std::count_if(gt::calls.spawns.begin(), gt::calls.spawns.end(),
                             [manager](const gt::SpawnCall& c) { return c.manager == manager; }));
}

// [SECTION] Swaps

TEST_F(LevelTest, ASwapWithoutALineIsRefusedAndGlidesBack) {
    gt::SetBoard(Board(lt::kOneMove));
    const std::string before = gt::BoardPicture();
    Press(5, 5);
    ASSERT_TRUE(Selected);
    Press(6, 5);
    EXPECT_FALSE(Selected);
    EXPECT_TRUE(CheckIfValid);
    ASSERT_EQ(vMove.size(), 1u) << "a snapshot before the swap";
    // The codes change places at once, while the positions follow over several frames. This is why
    // a swap can be judged only after the pieces have arrived.
    EXPECT_EQ(Elements[5][5].PosX, SlotX(6)) << "each piece is first drawn where it was";

    int frames = 0;
    // The limit of 60 frames turns a swap that is never judged into a failed test instead of an
    // endless loop.
    while (CheckIfValid && frames < 60) {
        Frames(1);
        ++frames;
    }
    // 67 px at 520 px/s take 8 frames; the board must then stand still for a whole frame.
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(gt::calls.sounds, std::vector<int>{kRefused});
    EXPECT_TRUE(vMove.empty()) << "the refused swap's snapshot is dropped";
    EXPECT_EQ(gt::BoardPicture(), before) << "codes are back at once";
    EXPECT_EQ(Elements[5][5].PosX, SlotX(6)) << "... and the pieces glide home";
    // The way back is as long as the way there, 8 frames for one cell, so 10 are enough.
    Frames(10);
    EXPECT_TRUE(AllAtRest());
    EXPECT_EQ(MatchesMade, 0);
}

TEST_F(LevelTest, ASwapThatMakesALineScoresAndKeepsItsSnapshot) {
    gt::SetBoard(Board(lt::kOneMove));
    Press(2, 8);
    Press(3, 8);
    // The same 10 frames that the refused swap needs before it is judged.
    Frames(10);
    EXPECT_EQ(MatchesMade, 1);
    ASSERT_EQ(gt::calls.sounds.size(), 1u);
    EXPECT_GE(gt::calls.sounds[0], 0);
    EXPECT_LE(gt::calls.sounds[0], 2) << "one of the three explosions";
    EXPECT_EQ(vMove.size(), 1u) << "Undo can take the scored swap back";
    // The octa from (3, 8) has moved to (2, 8) and completes the cells 0 to 2. In the frame of the
    // match they are only marked; the burst and the clearing of the marks come one frame later.
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(Elements[x][8].MarkedForDestruction) << x;
    Frames(1);
    EXPECT_EQ(Spawns(P_Manager), 3) << "the three pieces burst in the next frame";
    for (int x = 0; x < 3; ++x) EXPECT_FALSE(Elements[x][8].MarkedForDestruction) << x;
}

TEST_F(LevelTest, ACascadeIsCountedOneSettledBoardAfterTheOther) {
    GM_Objective = objClearBoard;  // nothing drops in: the cascade is the board's own
    GM_HasPredefined = true;       // and the piece left over stays
    gt::SetBoard(gt::Picture({"...........", "...........", "...........", "...........", "...........", "...........",
                              "...........", "533........", "1131......."}));
    Press(2, 8);
    Press(3, 8);  // row 8 becomes 1 1 1 3; the 5 3 3 above fall onto the 3
    // Notes the frames in which the count changed. Two lines found in the same frame would leave
    // only one entry, so two entries prove that they were counted one after the other.
    std::vector<int> counted_at;
    float last = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        Frames(1);
        if (MatchesMade != last) counted_at.push_back(frame);
        last = MatchesMade;
    }
    // This must stop the test if it fails, as both entries are read below.
    ASSERT_EQ(counted_at.size(), 2u) << "one line, then the next";
    EXPECT_EQ(MatchesMade, 2);
    // Both lines belong to the one swap, so the counter for the player's last action runs on
    // through the cascade.
    EXPECT_EQ(MatchesMadeSinceUserInteraction, 2);
    EXPECT_GE(counted_at[1] - counted_at[0], 10) << "the second line waits for the fall of one cell and a still frame";
    EXPECT_EQ(gt::calls.sounds.size(), 2u);
    // After the ones have burst, row 7 falls and row 8 reads 5 3 3 3. The threes burst too, and
    // the five is left alone in its corner.
    EXPECT_EQ(gt::BoardPicture(),
              gt::Picture({"...........", "...........", "...........", "...........", "...........", "...........",
                           "...........", "...........", "5.........."}));
}

// The two sparks circle the selected piece and nothing else: they stop when the selection ends
// by a swap or by a press beside the board, though SelX and SelY keep the last cell.
TEST_F(LevelTest, TheSelectionSparkleCirclesOnlyWhileAPieceIsSelected) {
    auto sparkles = [] {
        return int(std::count_if(gt::calls.fires.begin(), gt::calls.fires.end(), [](const gt::FireCall& c) {
            return c.system == SelParticles || c.system == Sel2Particles;
        }));
    };
    // The recorded calls are cleared after the press, so the sparkles counted come from the 30
    // frames with a piece selected. The selection is still in place on return, and the caller ends
    // it in its own way.
    auto selectFor = [&](int x, int y) {
        Press(x, y);
        EXPECT_TRUE(Selected);
        gt::calls.Clear();
        Frames(30);
        EXPECT_GT(sparkles(), 0) << "a selected piece sparkles";
    };
    gt::SetBoard(Board(lt::kOneMove));

    selectFor(5, 5);
    engine_->Input_SetMousePos(-100, -100);  // a press beside the board drops the selection
    UpdateBoardHover();
    Game_HandleMouseClickEvents();
    ASSERT_FALSE(Selected);
    // The cell number is still there without a selection, so the sparkles have to depend on
    // Selected and not on SelX.
    ASSERT_EQ(SelX, 5);
    gt::calls.Clear();
    Seconds(6);  // long enough for the hint to come
    EXPECT_EQ(sparkles(), 0) << "after a deselection";

    selectFor(2, 8);
    Press(3, 8);  // the swap that makes a line
    ASSERT_FALSE(Selected);
    gt::calls.Clear();
    Seconds(3);
    // At least one and not exactly one, because the pieces that drop in can form further lines
    // within the 3 seconds.
    EXPECT_GE(MatchesMade, 1);
    EXPECT_EQ(sparkles(), 0) << "after a swap";
}

// The sparks of a bomb and of an explosive fly from the same point of the piece's picture on
// the wide board (drawn at 64 pixels around its position) and on the narrow one (drawn at 51
// pixels from 20 pixels up and left of it): (-3, -27) and (-32, 24) from the picture's middle.
TEST_F(LevelTest, FuseSparksFlyFromTheSamePointOfThePictureOnBothBoards) {
    struct Case {
        int w, h;
        float left, top, scale;  // where the picture's top-left corner lies from the position, its size / 64
    };
    for (const Case& c : {Case{1024, 768, -32, -32, 1}, Case{800, 600, -20, -20, 51.0f / 64}}) {
        SCOPED_TRACE(c.w);
        SetScreen(c.w, c.h);
        std::string board = Board(lt::kNoMoves);
        // Each row of the picture has 12 characters, so the bomb is put at 4 * 12 + 2 = 50 and the
        // explosive at 4 * 12 + 6 = 54.
        board[size_t(4 * (kBoardColumns + 1) + 2)] = 'B';
        board[size_t(4 * (kBoardColumns + 1) + 6)] = 'y';
        gt::SetBoard(board);
        gt::calls.Clear();
        Frames(1);
        const std::pair<int, std::pair<float, float>> want[] = {{2, {-3, -27}}, {6, {-32, 24}}};
        for (const auto& [x, point] : want) {
            const E_Tile& cell = Elements[x][4];
            // 40 pixels are enough to take in every expected spark, the farthest being 32 pixels
            // away on an axis, and too few to reach the other piece, which is four columns away,
            // at least 216 pixels.
            const auto spark = std::find_if(gt::calls.spawns.begin(), gt::calls.spawns.end(), [&](const gt::SpawnCall& s) {
                return s.manager == BombSparks && std::abs(s.x - cell.PosX) < 40 && std::abs(s.y - cell.PosY) < 40;
            });
            ASSERT_NE(spark, gt::calls.spawns.end()) << x;
            // Turns the spark's place back into a point of the 64-pixel picture, counted from its
            // middle. On the narrow board a bomb's spark lies about 3.11 pixels right of the
            // position: (3.11 + 20) / (51 / 64) = 29, and 29 - 32 = -3, the same as on the wide
            // one.
            EXPECT_NEAR((spark->x - cell.PosX - c.left) / c.scale - 32, point.first, 0.01f) << x;
            EXPECT_NEAR((spark->y - cell.PosY - c.top) / c.scale - 32, point.second, 0.01f) << x;
        }
    }
}

TEST_F(LevelTest, UndoWhileTheSwapStillGlidesLeavesNothingToJudge) {
    gt::SetBoard(Board(lt::kOneMove));
    const std::string before = gt::BoardPicture();
    Press(5, 5);
    Press(6, 5);  // would be refused once the pieces arrive
    // Three of the 8 frames the glide takes, so the swap has not been judged when it is undone.
    // Undo must also withdraw the pending judgement, or the restored board would be taken for a
    // refused swap.
    Frames(3);
    ASSERT_TRUE(UndoLastSwap());
    Frames(20);
    EXPECT_EQ(gt::BoardPicture(), before) << "the swap undone stays undone";
    EXPECT_TRUE(AllAtRest());
    EXPECT_TRUE(gt::calls.sounds.empty()) << "no refused move";
    EXPECT_FALSE(UndoLastSwap()) << "the stack is empty";
}

TEST_F(LevelTest, ResetCopiesTheLevelsOwnMapBackOrGivesAFreshRandomBoard) {
    SetLevelMap(Board(lt::kNoMoves));  // the map of the level played before
    GM_RemainingTime = 60;
    // The board in play differs from the stored map, so a copied, an emptied and an untouched
    // board can be told apart. A puzzle uses the stored map even though it is not marked as having
    // one. Where Reset does not act, the clock must stay at 5 as well.
    const struct {
        int objective;
        bool map;
        bool acts;
        std::string board;  // afterwards; empty: emptied to drop in again
    } kCases[] = {
        {objClearRocks, true, true, Board(lt::kNoMoves)},
        {objPuzzle, false, true, Board(lt::kNoMoves)},  // the puzzle's map
        {objClearRocks, false, true, ""},
        {objClearBoard, false, false, Board(lt::kOneMove)},  // emptying would win it
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.objective) + (c.map ? " with a map" : " without"));
        GM_Objective = c.objective;
        GM_HasPredefined = c.map;
        gt::SetBoard(Board(lt::kOneMove));
        RemainingTime = 5;
        // Stands for a swap still under way as Reset is pressed.
        CheckIfValid = true;
        EXPECT_EQ(ResetLevelBoard(), c.acts);
        if (c.board.empty()) {
            EXPECT_EQ(gt::BoardPicture().find_first_not_of(".\n"), std::string::npos);
        } else {
            EXPECT_EQ(gt::BoardPicture(), c.board);
        }
        EXPECT_EQ(RemainingTime, c.acts ? 60 : 5);
        if (c.acts) {
            EXPECT_FALSE(CheckIfValid) << "no swap is judged on the new board";
        }
    }
}

// [SECTION] No more moves

TEST_F(LevelTest, ABoardWithoutMovesIsEmptiedRecopiedOrLeftByItsKindOfLevel) {
    const std::string empty_row = "...........";
    {
        SCOPED_TRACE("a random board empties and refills");
        GM_HasPredefined = false;
        GM_Objective = objMatchTarget;
        TargetMatches = 20;
        gt::SetBoard(Board(lt::kNoMoves));
        Frames(1);
        // The top row alone is looked at, and it must be empty for one frame before new pieces
        // enter there.
        EXPECT_EQ(gt::BoardPicture().substr(0, 11), empty_row);
        EXPECT_STREQ(CentralTxt, "NoMoreMoves");
        EXPECT_GT(CentralTxtAlpha, 0.99f);
        Frames(1);
        for (int x = 0; x < kBoardColumns; ++x) EXPECT_NE(Elements[x][0].Element, 0) << "drops in at " << x;
    }
    {
        SCOPED_TRACE("a map is copied back with full time");
        CentralTxtAlpha = 0;
        // The refill of the part before has left the board in motion. A board is judged only after
        // a frame without movement, so this lets the very next frame find that no move is left.
        MovedLastFrame = false;
        GM_HasPredefined = true;
        GM_Objective = objMatchTarget;
        TargetMatches = 20;
        GM_RemainingTime = 60;
        RemainingTime = 5;
        ElementAlphas = 1;
        // This map offers a move, so copying it ends the matter. A map without one is the subject
        // of the next test.
        SetLevelMap(Board(lt::kOneMove));
        gt::SetBoard(Board(lt::kNoMoves));
        vMove.push_back(States{});
        Frames(1);
        EXPECT_EQ(gt::BoardPicture(), Board(lt::kOneMove));
        EXPECT_EQ(RemainingTime, 60);
        EXPECT_EQ(ElementAlphas, 0) << "the board fades in again";
        EXPECT_TRUE(vMove.empty());
        EXPECT_STREQ(CentralTxt, "NoMoreMoves");
    }
    {
        SCOPED_TRACE("a board that is to be emptied stays for Reset and Undo");
        CentralTxtAlpha = 0;
        MovedLastFrame = false;
        GM_Objective = objClearBoard;
        gt::SetBoard(Board(lt::kNoMoves));
        Frames(5);
        EXPECT_EQ(gt::BoardPicture(), Board(lt::kNoMoves));
        EXPECT_EQ(CentralTxtAlpha, 0);
    }
    EXPECT_EQ(currentState, gsInGame);
}

TEST_F(LevelTest, AMapWithoutMovesReturnsToTheMenuInsteadOfLoopingForEver) {
    GM_HasPredefined = true;
    GM_Objective = objMatchTarget;
    TargetMatches = 20;
    SetLevelMap(Board(lt::kNoMoves));
    gt::SetBoard(Board(lt::kNoMoves));
    Frames(1);
    EXPECT_EQ(currentState, gsInGame) << "copied back once";
    EXPECT_STREQ(CentralTxt, "NoMoreMoves");
    // The first frame copied the map; this one finds the copy without moves too. Copying it again
    // could not change that, so the level is left.
    Frames(1);
    EXPECT_EQ(currentState, gsMenu);
    EXPECT_NE(NewLog().find("leaves the board without moves; back to the main menu"), std::string::npos) << NewLog();
    ASSERT_FALSE(gt::calls.music.empty());
    EXPECT_EQ(gt::calls.music.back().path, "\\Audio\\MainMenu.ogg");
    EXPECT_TRUE(gt::calls.music.back().reset_volume);
}

// [SECTION] Alarm

TEST_F(LevelTest, TheAlarmSoundsEvery125SecondsInTheLast12WhileTheClockRuns) {
    // The first alarm comes when less than 12 s are left: from 12.51 s that takes 0.51 s, or 30.6
    // frames, hence frame 31; from 11.9 s it is due in frame 1. With 75 or 76 frames between
    // alarms, 300 frames hold four of them in both cases.
    const struct {
        const char* name;
        bool clock_runs;
        bool question_open;
        float start;
        size_t sounds;  // within 300 frames
        int first;      // the frame of the first
    } kCases[] = {
        {"12.51 s left", true, false, 12.51f, 4, 31},
        {"11.9 s left", true, false, 11.9f, 4, 1},
        {"the relaxed story's clock stands", false, false, 11.0f, 0, 0},
        {"a question is open", true, true, 11.0f, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        gt::SetBoard(Board(lt::kOneMove));
        gt::calls.Clear();
        GM_RemainingTime = 60;
        Timed = true;
        // Timed stays true in all cases, so in the third one only this flag keeps the clock and
        // the alarm still.
        IsTimedMode = c.clock_runs;
        DecisionActive = c.question_open;
        RemainingTime = c.start;
        AlarmDelay = AlarmColoring = 0;
        std::vector<int> sounded;
        for (int frame = 1; frame <= 300; ++frame) {
            Frames(1);
            // The recorded sounds are cleared after each alarm, so the comparison also proves that
            // it sounded just once in its frame.
            if (!gt::calls.sounds.empty()) {
                EXPECT_EQ(gt::calls.sounds, std::vector<int>{kAlarm});
                EXPECT_GT(AlarmColoring, 0.98f) << "the time bar flushes red";
                sounded.push_back(frame);
                gt::calls.Clear();
            }
        }
        ASSERT_EQ(sounded.size(), c.sounds);
        if (sounded.empty()) continue;
        EXPECT_EQ(sounded[0], c.first);
        // 1.25 s are 75 frames; the sum of the frame times reaches it in the 75th or 76th
        for (size_t i = 1; i < sounded.size(); ++i) EXPECT_NEAR(sounded[i] - sounded[i - 1], 75.5, 0.5) << i;
    }
}

// [SECTION] Windows over the level

TEST_F(LevelTest, TheTutorialPageFreezesTheBoardButNotThePopUpOrTheParticles) {
    gt::SetBoard(Board(lt::kOneMove));
    // Without the freeze these 30 pixels would be covered in 4 frames at 520 pixels a second, so
    // an unchanged place after 60 frames shows that the board stands.
    Elements[4][0].PosY -= 30;  // a piece still gliding
    Timed = IsTimedMode = true;
    RemainingTime = 30;
    ElementAlphas = 0.2f;
    IsTutorialActive = true;
    DisplayingTrophy = true;
    const float glide_y = Elements[4][0].PosY;
    Frames(60);
    EXPECT_EQ(RemainingTime, 30) << "the clock stands";
    EXPECT_EQ(Elements[4][0].PosY, glide_y) << "nothing falls";
    EXPECT_EQ(ElementAlphas, 0.2f);
    EXPECT_LT(TrophyPosX, 1024) << "the pop-up slides in";

    // Closing the page is enough to set everything going again: one frame later the clock, the
    // fall and the fade have all moved on.
    HideTutWnd();
    Frames(1);
    EXPECT_LT(RemainingTime, 30);
    EXPECT_GT(Elements[4][0].PosY, glide_y);
    EXPECT_GT(ElementAlphas, 0.2f);
}

TEST_F(LevelTest, AWonLevelFadesOutUnderAnOpenQuestionAndClosesItWhenItHandsOver) {
    gt::SetBoard(Board(lt::kOneMove));
    ActivateDecision("Quit_Question", "D_Yes", "D_No");
    DecisionActive = true;
    SetFadeOut = true;
    ElementAlphas = 1;
    // Half a second at 1.5 per second takes 0.75 from the full 1.
    Frames(30);
    EXPECT_NEAR(ElementAlphas, 0.25f, 0.01f) << "1.5 per second";
    EXPECT_EQ(currentState, gsInGame);
    // The fade would reach 0 after 40 frames. The 41st goes past it, so rounding in the sum of the
    // steps cannot keep the level alive.
    Frames(11);
    EXPECT_EQ(currentState, gsMenu) << "nothing follows this level";
    EXPECT_FALSE(SetFadeOut);
    EXPECT_FALSE(DecisionActive) << "no question is left open behind the level";
    EXPECT_FALSE(IsActive);
    EXPECT_NE(NewLog().find("names nothing to follow it"), std::string::npos) << NewLog();
}

TEST_F(LevelTest, ATrophySlidesInStaysEightSecondsAndSlidesOutAlsoUnderAQuestion) {
    for (bool question : {false, true}) {
        SCOPED_TRACE(question ? "under the quit question" : "in play");
        gt::SetBoard(Board(lt::kOneMove));
        DecisionActive = question;
        DisplayingTrophy = true;
        DisplayOver = false;
        TrophyPosX = 1024;
        // Frame numbers of arriving, leaving and being gone; 0 means not seen yet, which works
        // because frames count from 1. The limit of 700 leaves room beyond the roughly 558 frames
        // of the whole visit.
        int in = 0, out = 0, gone = 0;
        for (int frame = 1; frame <= 700 && !gone; ++frame) {
            Frames(1);
            if (!in && DisplayOver) in = frame;
            // 1024 - 128 = 896 is the resting place. The frame noted here has already made the
            // first step outwards, so about 38 of the 39 steps remain.
            if (in && !out && TrophyPosX > 1024 - 128) out = frame;
            if (!DisplayingTrophy) gone = frame;
        }
        EXPECT_EQ(in, 39) << "128 px at 200 px/s: 0.64 s";
        EXPECT_NEAR(out - in, 480, 1) << "8 seconds in view";
        EXPECT_NEAR(gone - out, 38, 1);
        EXPECT_EQ(TrophyPosX, 1024);
        EXPECT_FALSE(DisplayOver);
    }
}

}  // namespace
