// Play-field start-up for the three screen sizes, its release, level set-up from random fills,
// maps and puzzles, and the statistics of the random pieces under a fixed seed.
#include "game/setup.h"

#include <functional>
#include <map>

#include "app/frame.h"
#include "assets/catalogue.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game_fixture.h"
#include "lang/language.h"
#include "platform/platform.h"
#include "story/scenery.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

namespace {

using gt::PlayFieldTest;

// [SECTION] Start-up and exit

TEST_F(PlayFieldTest, InitLaysOutTheBoardAndTheButtonsForEachScreen) {
    // In each row the three buttons stand 205 pixels apart (696, 491, 286), so 200-pixel buttons
    // leave gaps of 5. The lifted rows end exactly on the lower edge: 665 + 55 = 720 and 545 + 55
    // = 600. The first one has room left, as 693 + 55 = 748 of 768. All positions are whole
    // numbers, so the exact comparison of floats below holds.
    const struct {
        int w, h, spacing, size, speed, origin_x, origin_y;
        float menu_x, reset_x, undo_x, buttons_y;
    } kScreens[] = {
        {1024, 768, 67, 64, 520, 128, 55, 696, 491, 286, 693},
        // Below a 720- or 600-pixel board the row would reach 4 pixels past the bottom edge:
        // it is lifted to end on it.
        {1280, 720, 67, 64, 520, 256, 31, 824, 619, 414, 665},
        {800, 600, 54, 51, 460, 82, 35, 510, 305, 100, 545},
    };
    for (const auto& s : kScreens) {
        SCOPED_TRACE(s.w);
        SetScreen(s.w, s.h);
        EXPECT_EQ(TileSpacing, s.spacing);
        EXPECT_EQ(TileSize, s.size);
        EXPECT_EQ(FallingSpeed, s.speed);
        EXPECT_EQ(OriginX, s.origin_x);
        EXPECT_EQ(OriginY, s.origin_y);
        const float xs[3] = {s.menu_x, s.reset_x, s.undo_x};
        const char* captions[3] = {"To_Menu", "Reset", "Undo"};  // no table here: the keys show
        // The index ties three lists together: the buttons, xs and captions all run menu, reset,
        // undo. Changing the order of one of them means changing the others.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(GameBtns[i].x, xs[i]) << i;
            EXPECT_EQ(GameBtns[i].y, s.buttons_y) << i;
            EXPECT_EQ(GameBtns[i].Width, 200) << i;
            EXPECT_EQ(GameBtns[i].Height, 55) << i;
            ASSERT_TRUE(GameBtns[i].BtnTxt) << i;
            EXPECT_STREQ(GameBtns[i].BtnTxt, captions[i]);
        }
    }
}

// Core.psi is missing: its two systems take the defaults, and the log says so once, as each
// preset is read once however many systems share it.
TEST_F(PlayFieldTest, InitMakesEachParticleSystemFromItsPresetAndSprite) {
    // Each preset gets an emission of its own, so a system built from the wrong file shows up by
    // its number. The files must be written before SetScreen starts the play field, which is when
    // they are read.
    const std::pair<const char*, int> kPresets[] = {
        {"Sel_Particle", 11}, {"Explo", 12}, {"Bomb_Spark", 13}, {"FuseHorzXPlode", 15}, {"FuseVertXPlode", 16}};
    for (auto [name, emission] : kPresets)
        gt::WriteFile(game_ / "Particles" / (std::string(name) + ".psi"), "emission = " + std::to_string(emission) + "\n");
    std::filesystem::remove(game_ / "Particles" / "Core.psi");
    // The default is taken from a freshly initialised info instead of being written out as a
    // number, so the test keeps up with a change of the default.
    const int kDefault = hgeParticleSystemInfo().nEmission;
    // The sprites live on the stack while global pointers lead to them. They therefore have to
    // outlast every particle system that keeps such a pointer, and the globals must be cleared
    // before the test returns.
    hgeSprite hint(0, 0, 0, 1, 1), sel(hint), sel2(hint), explo(hint), spark(hint), core(hint), fuse(hint);
    P_Hint = &hint, P_Sel = &sel, P_Sel2 = &sel2, P_Explo = &explo, P_Spark = &spark, P_Core = &core, P_Fuse = &fuse;
    // The log already holds the lines written while the fixture came up. Only what is logged after
    // this length belongs to the start under test.
    const size_t logged_before = NewLog().size();
    SetScreen(1024, 768);

    // The expected pairing of system, preset and sprite. Two selection systems, the hint and the
    // steady core share emission 11 from Sel_Particle, but the steady core draws with the core
    // sprite. The plain core and the plain fuse both expect the default, because both depend on
    // the removed Core.psi.
    const struct {
        hgeParticleSystem* system;
        int emission;
        hgeSprite* sprite;
    } kSystems[] = {{HintParticles, 11, &hint},       {SelParticles, 11, &sel},           {Sel2Particles, 11, &sel2},
                    {XPloParticles, 12, &explo},      {SparkParticles, 13, &spark},       {CoreParticles, kDefault, &core},
                    {CoreSteadyParticles, 11, &core}, {FuseParticles, kDefault, &fuse},   {FuseHorzXPloParticles, 15, &fuse},
                    {FuseVertXPloParticles, 16, &fuse}};
    for (const auto& s : kSystems) {
        ASSERT_TRUE(s.system);
        EXPECT_EQ(s.system->info.nEmission, s.emission);
        EXPECT_EQ(s.system->info.sprite, s.sprite);
    }
    const std::string log = NewLog().substr(logged_before);
    const std::string missing = "Particle preset 'Particles\\Core.psi' can't be read";
    const size_t first = log.find(missing);
    EXPECT_NE(first, std::string::npos) << log;
    // The second search begins one character after the first hit, so it finds only a repeated
    // message. If there was no hit at all, npos + 1 wraps round to 0, the search fails again, and
    // just the expectation above reports the error.
    EXPECT_EQ(log.find(missing, first + 1), std::string::npos) << log;
    for (hgeParticleManager* m : {P_Manager, BombSparks, CoreManager, FuseManager}) EXPECT_TRUE(m);
    // Release comes before the pointers are cleared: the systems still refer to the local sprites
    // until FreeGame has deleted them.
    FreeGame();
    P_Hint = P_Sel = P_Sel2 = P_Explo = P_Spark = P_Core = P_Fuse = nullptr;
}

TEST_F(PlayFieldTest, FreeReleasesEverythingAndIsHarmlessWhenNothingIsLeft) {
    // The manager is given a running system first, so that the release is tried on a manager in
    // use and not only on an empty one.
    P_Manager->SpawnPS(&XPloParticles->info, 10, 10);  // a live system in a manager
    vMove.resize(3);
    FreeGame();
    for (hgeParticleSystem* s : {HintParticles, SelParticles, Sel2Particles, XPloParticles, SparkParticles, CoreParticles,
                                 CoreSteadyParticles, FuseParticles, FuseHorzXPloParticles, FuseVertXPloParticles})
        EXPECT_FALSE(s);
    for (hgeParticleManager* m : {P_Manager, BombSparks, CoreManager, FuseManager}) EXPECT_FALSE(m);
    EXPECT_FALSE(GameStrings);
    EXPECT_TRUE(vMove.empty());
    FreeGame();  // as at exit after an engine that never started
}

// The buttons hold cached caption pointers, so a new table shows only after
// UpdateInGameCachedTexts has run. The table has to be in GameStrings by then. GameStrings owns it
// from here on, and FreeGame deletes it with the rest.
TEST_F(PlayFieldTest, CaptionsFollowTheStringTable) {
    gt::WriteFile(game_ / "Strings.lng", "To_Menu = \"Menu\"\nReset = \"Again\"\nUndo = \"Back\"\n");
    delete GameStrings;
    GameStrings = new hgeStringTable((game_ / "Strings.lng").c_str());
    UpdateInGameCachedTexts();
    EXPECT_STREQ(GameBtns[kBtnMenu].BtnTxt, "Menu");
    EXPECT_STREQ(GameBtns[kBtnReset].BtnTxt, "Again");
    EXPECT_STREQ(GameBtns[kBtnUndo].BtnTxt, "Back");
}

// [SECTION] Levels

class LevelTest : public PlayFieldTest {
protected:
    // A game-mode file below the working folder; extra lines follow the plain defaults.
    void WriteMode(const char* file, const std::string& extra) {
        // Writes a complete mode file: each known key is set to 0 unless extra sets it. The search
        // includes the equals sign, because one key can be the beginning of another. With extra
        // "GM_TargetAmount=20", the default for GM_TargetAmount is left out, while
        // GM_TargetAmountMultiplier=0 is still written.
        std::string text = "[BRIMVELDER GAME MODE]\n";
        for (const char* key : {"GM_HasBomb", "GM_HasRock", "GM_FallInRock", "GM_HasSeventh", "GM_HasKeysAndLock",
                                "GM_HasStopWatch", "GM_HasFuse", "GM_HasColorTNT", "GM_HasHint", "GM_HasPredefined",
                                "GM_HasBck", "GM_RemainingTime", "GM_TimeMultiplier", "GM_TargetAmount",
                                "GM_TargetAmountMultiplier", "GM_Backdrop", "GM_Objective", "SetHotSpot"})
            if (extra.find(std::string(key) + "=") == std::string::npos) text += std::string(key) + "=0\n";
        text += "GM_Music=\\Audio\\Level.ogg\n" + extra;
        gt::WriteFile(game_ / "Data" / "GameModes" / file, text);
    }
    // Level variables as a level in play leaves them.
    void Dirty() {
        // Every value here differs from the one a new level should show, so a variable that
        // StartGameMode forgets to reset is caught. A test that checks a further variable after
        // the start should spoil it here too.
        CheckIfValid = Selected = Defeat = HasSelected = DisplayOver = DisplayingTrophy = true;
        igs = igs_FiveSecDelay = 3;
        MatchesMade = 12;
        SeventhMatches = 4;
        AlarmColoring = AlarmDelay = CentralTxtAlpha = 0.5f;
        ElementAlphas = 1;
        RemainingTime = 17;
        MultiLevelMap_CurrentLevel = 5;
        TrophyPosX = 0;
        vMove.resize(2);
        currentState = gsMenu;
        Elements[3][3].MarkedForDestruction = true;
    }
};

// Starts a level over the spoiled state and checks each variable in turn. The mode file sets no
// special pieces and no map, so the board can hold only the six plain codes.
TEST_F(LevelTest, ARandomLevelStartsWithAFreshBoardAndFreshCounters) {
    WriteMode("Plain.bgm", "GM_TargetAmount=20\n");
    Dirty();
    StartGameMode("\\Data\\GameModes\\Plain.bgm");
    EXPECT_EQ(currentState, gsInGame);
    EXPECT_EQ(ElementAlphas, 0);
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            const E_Tile& c = Elements[x][y];
            EXPECT_TRUE(c.Element >= 1 && c.Element <= 6) << x << "," << y << ": " << c.Element;
            // The pieces must lie in their slots at once. A new level does not let them fall in,
            // unlike a board that is emptied during play.
            EXPECT_EQ(c.PosX, SlotX(x));
            EXPECT_EQ(c.PosY, SlotY(y));
            EXPECT_FALSE(c.MarkedForDestruction);
        }
    EXPECT_FALSE(CheckIfValid || Selected || Defeat || HasSelected || DisplayOver || DisplayingTrophy);
    EXPECT_EQ(igs, 0);
    EXPECT_EQ(igs_FiveSecDelay, 0);
    EXPECT_EQ(MatchesMade, 0);
    EXPECT_EQ(SeventhMatches, 0);
    // One sum checks three values: each was set to 0.5, so a single one left over would already
    // make it 0.5.
    EXPECT_EQ(AlarmColoring + AlarmDelay + CentralTxtAlpha, 0);
    EXPECT_FALSE(Timed);
    EXPECT_EQ(RemainingTime, 17) << "an untimed level keeps the clock as it was";
    EXPECT_FALSE(MultiLevelMap);
    EXPECT_EQ(MultiLevelMap_CurrentLevel, 1);
    EXPECT_EQ(TargetMatches, 20);
    EXPECT_EQ(TrophyPosX, 1024) << "the trophy pop-up waits off the right edge";
    EXPECT_TRUE(vMove.empty()) << "Undo does nothing until the first accepted swap";
    EXPECT_FALSE(IsTutorialActive);
}

// A time other than 0 is what makes the level timed; the test above has 0 and expects Timed to be
// false. 45.5 has an exact float value, so it can be compared without a tolerance.
TEST_F(LevelTest, ATimedLevelGetsItsTimeFractionsIncluded) {
    WriteMode("Timed.bgm", "GM_RemainingTime=45.5\n");
    StartGameMode("\\Data\\GameModes\\Timed.bgm");
    EXPECT_TRUE(Timed);
    EXPECT_EQ(RemainingTime, 45.5f);
}

// Rewinds the generator after the start and draws the same pieces again, column by column. This
// works only if the start takes no random number before the fill and if the mode's settings are
// still in force for the second round. A fill by rows would put the second piece at (1, 0) instead
// of (0, 1), and the comparison would fail.
TEST_F(LevelTest, TheRandomFillDrawsColumnByColumn) {
    WriteMode("All.bgm",
              "GM_HasRock=1\nGM_HasSeventh=1\nGM_HasKeysAndLock=1\nGM_HasStopWatch=1\nGM_HasFuse=1\nGM_HasColorTNT=1\n");
    engine_->Random_Seed(99);
    StartGameMode("\\Data\\GameModes\\All.bgm");
    engine_->Random_Seed(99);
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) ASSERT_EQ(Elements[x][y].Element, RandomFillElement()) << x << "," << y;
}

// The path must be copied and not just pointed to. It must also survive being handed back to
// StartGameMode as its own argument, where source and destination are the same text.
TEST_F(LevelTest, TheLevelPathIsKeptForARestart) {
    WriteMode("Again.bgm", "GM_Objective=2\n");
    char path[] = "\\Data\\GameModes\\Again.bgm";
    StartGameMode(path);
    path[1] = 'X';  // the caller's text may change or go
    EXPECT_STREQ(CurrentMode, "\\Data\\GameModes\\Again.bgm");
    // The objective is wiped so that its return to the file's value 2 proves that the file was
    // really read again.
    GM_Objective = objNone;
    StartGameMode(CurrentMode);  // the defeat question's restart
    EXPECT_STREQ(CurrentMode, "\\Data\\GameModes\\Again.bgm");
    EXPECT_EQ(GM_Objective, objClearRocks);
}

// The path is noted for the story only while IsStory is set. The first start, outside the story,
// has to leave it empty.
TEST_F(LevelTest, TheStoryRemembersItsLevel) {
    WriteMode("Story.bgm", "");
    StartGameMode("\\Data\\GameModes\\Story.bgm");
    EXPECT_EQ(StoryCurrentPuzzlePath, "");
    IsStory = true;
    StartGameMode("\\Data\\GameModes\\Story.bgm");
    EXPECT_EQ(StoryCurrentPuzzlePath, "\\Data\\GameModes\\Story.bgm");
}

// All four managers get the same kind of system at the same place, so a different count afterwards
// can only come from how the start treats each manager. Two are emptied at once, and the other two
// keep their one living system.
TEST_F(LevelTest, ExplosionsAndSparksStopWhileCoreAndFuseSparklesRunOut) {
    WriteMode("Plain.bgm", "");
    for (hgeParticleManager* m : {P_Manager, BombSparks, CoreManager, FuseManager}) m->SpawnPS(&XPloParticles->info, 0, 0);
    StartGameMode("\\Data\\GameModes\\Plain.bgm");
    EXPECT_EQ(P_Manager->GetSystemsAlive(), 0);
    EXPECT_EQ(BombSparks->GetSystemsAlive(), 0);
    EXPECT_EQ(CoreManager->GetSystemsAlive(), 1);
    EXPECT_EQ(FuseManager->GetSystemsAlive(), 1);
}

// The map's name is given without its ending, while the file on disk carries .brv. Its six numbers
// go down column 0, so the last one, 4, lands in row 5.
TEST_F(LevelTest, AMapLevelStartsFromItsMapInPlace) {
    gt::WriteFile(game_ / "Data/Maps/Start.brv", "10 1 2 14 9 4");
    WriteMode("Map.bgm", "GM_HasPredefined=1\nGM_MapName=\\Data\\Maps\\Start\nGM_Objective=11\n");
    // The file holds fewer numbers than the board has cells. The cells after its end keep what
    // Level held before, which is why (5, 0), entry 5 * 9 + 0 = 45, is expected to be a triangle.
    for (int& v : Level) v = elTriangle;
    Dirty();
    StartGameMode("\\Data\\GameModes\\Map.bgm");
    EXPECT_EQ(Elements[0][0].Element, elRock);
    EXPECT_EQ(Elements[0][1].Element, elOrb);
    EXPECT_EQ(Elements[0][5].Element, elOcta);
    EXPECT_EQ(Elements[5][0].Element, elTriangle) << "the map's value replaces the seventh of objective 11";
    EXPECT_EQ(Elements[3][3].PosX, SlotX(3));
    EXPECT_FALSE(Elements[3][3].MarkedForDestruction);
    EXPECT_TRUE(vMove.empty());
}

// Column 5 is the middle one of the 11 columns, 0 to 10. Without a map, the seventh replaces
// whatever the random fill put in its top cell.
TEST_F(LevelTest, ObjectiveElevenPutsASeventhAtTheTopOfTheMiddleColumn) {
    WriteMode("Bottom.bgm", "GM_Objective=11\n");
    StartGameMode("\\Data\\GameModes\\Bottom.bgm");
    EXPECT_EQ(Elements[5][0].Element, elSeventh);
}

TEST_F(LevelTest, APuzzleLevelTakesThePuzzleOfItsNumberAndTheFirstOneShowsThePage) {
    gt::WriteFile(game_ / "Data/Puzzles/0.brv", "3 3 3");
    gt::WriteFile(game_ / "Data/Puzzles/3.brv", "5 5 5");
    WriteMode("Puzzle.bgm", "GM_Objective=9\n");
    // Puzzle 3 goes first, because it must show no page. After puzzle 0 the page would still be
    // open and the check for a closed one would mean nothing.
    PuzzleCurrentLvl = 3;
    StartGameMode("\\Data\\GameModes\\Puzzle.bgm");
    EXPECT_EQ(Elements[0][0].Element, elTriangle);
    EXPECT_EQ(Elements[0][2].Element, elTriangle);
    EXPECT_FALSE(IsTutorialActive);

    PuzzleCurrentLvl = 0;
    StartGameMode("\\Data\\GameModes\\Puzzle.bgm");
    EXPECT_EQ(Elements[0][0].Element, elDiamond);
    EXPECT_TRUE(IsTutorialActive);
    EXPECT_EQ(TutTxt, "M_Puzzle");
    EXPECT_EQ(TutPicID, "M_Puzzle");
}

TEST_F(LevelTest, TheArcadeShowsItsPageAndIsAMultiLevelMap) {
    WriteMode("Arcade.bgm", "GM_Objective=1\nGM_RemainingTime=60\n");
    StartGameMode("\\Data\\GameModes\\Arcade.bgm");
    EXPECT_TRUE(IsTutorialActive);
    EXPECT_EQ(TutTxt, "M_Arcade");
    EXPECT_EQ(TutPicID, "M_Arcade");
    EXPECT_TRUE(MultiLevelMap);
    EXPECT_EQ(RemainingTime, 60);
}

// Neither a missing file nor a refused path may leave the player without a level: the start falls
// back to a plain random board without an objective and writes the reason to the log.
TEST_F(LevelTest, AMissingGameModeStillStartsAPlainLevel) {
    Dirty();
    StartGameMode("\\Data\\GameModes\\Missing.bgm");
    EXPECT_EQ(currentState, gsInGame);
    EXPECT_EQ(GM_Objective, objNone);
    EXPECT_TRUE(Elements[4][4].Element >= 1 && Elements[4][4].Element <= 6);
    EXPECT_NE(NewLog().find("Missing.bgm"), std::string::npos);

    // The path climbs out of the working folder with "..", so it is turned down as a path, with a
    // message of its own, and not merely reported as missing.
    StartGameMode("\\..\\Elsewhere.bgm");
    EXPECT_EQ(currentState, gsInGame);
    EXPECT_NE(NewLog().find("Refused the path \"\\..\\Elsewhere.bgm\""), std::string::npos);
}

TEST_F(PlayFieldTest, TheMapIsCopiedInPlaceAndTheBoardClearedWithoutMoving) {
    // Level is stored column by column with 9 cells each. Cell (2, 2) is therefore entry 2 * 9 + 2
    // = 20 and gets 20 % 6 + 1 = 3, which differs from the bomb placed there next.
    for (int k = 0; k < kBoardCells; ++k) Level[k] = k % 6 + 1;
    Elements[2][2] = {1, 2, elBomb, true, true, 0.5f};
    vMove.resize(4);
    AssignMapFromPredefined();
    EXPECT_EQ(Elements[2][2].Element, Level[2 * 9 + 2]);
    EXPECT_EQ(Elements[2][2].PosX, SlotX(2));
    EXPECT_EQ(Elements[2][2].PosY, SlotY(2));
    EXPECT_FALSE(Elements[2][2].MarkedForDestruction);
    EXPECT_TRUE(vMove.empty());

    // Copying the map has just reset the mark and the position, so both are spoiled again to show
    // that ClearBoard leaves them alone.
    Elements[2][2].MarkedForDestruction = true;
    Elements[2][2].PosX = 5;
    ClearBoard();
    for (auto& column : Elements)
        for (const E_Tile& c : column) EXPECT_EQ(c.Element, elEmpty);
    EXPECT_TRUE(Elements[2][2].MarkedForDestruction) << "only the pieces go";
    EXPECT_EQ(Elements[2][2].PosX, 5);
}

// [SECTION] Random pieces under a fixed seed

struct DrawCase {
    const char* name;
    // Runs after the fixture's start and switches on just the flags of this case. What it does not
    // name stays as the fixture left it.
    std::function<void()> settings;
    std::function<int()> draw;
    std::vector<int> codes;  // the codes counted together
    // The expected fraction of draws that give one of the codes, and how far the count may be from
    // it. A tolerance of 0 together with a share of 0 means that none of the codes may appear even
    // once.
    double share, tolerance;
};

const auto kFill = [] { return RandomFillElement(); };
const auto kDropIn = [] { return DropInElement(); };

// Googletest finds this by its name and argument and prints the case's name in a failure message
// instead of the raw bytes of the structure.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

// Shares are written as fractions so that their origin stays visible. One kind out of 18 is 1/18.
// Four explosives, each kept in 51 of 101 cases, give 4/18 * 51/101, about 0.112 or 2356 of 21000
// draws. With stop watches in a fill the range has 21 equal parts, 4 of them for the watch, so
// about 4000 draws are expected.
const DrawCase kDrawCases[] = {
    {"no stop watches in a fill without them", [] {}, kFill, {13}, 0, 0},
    {"about 4 in 21 stop watches in a fill with them", [] { GM_HasStopWatch = true; }, kFill, {13}, 4.0 / 21, 0.01},
    {"no bombs, cores or codes without a kind in any fill",
     [] { GM_HasBomb = GM_HasRock = GM_HasSeventh = GM_HasKeysAndLock = GM_HasStopWatch = GM_HasFuse = GM_HasColorTNT = true; },
     kFill, {8, 10, 14, 15, 16}, 0, 0},
    {"no specials in a fill of a plain mode", [] {}, kFill, {7, 8, 9, 10, 11, 12, 13, 17, 18, 19, 20, 21}, 0, 0},
    {"half the explosives kept in a fill", [] { GM_HasColorTNT = true; }, kFill, {18, 19, 20, 21}, 4.0 / 18 * 51 / 101, 0.01},
    {"rocks, sevenths, keys and locks, fuses in a fill with them",
     [] { GM_HasRock = GM_HasSeventh = GM_HasKeysAndLock = GM_HasFuse = true; }, kFill, {7, 9, 11, 12, 17}, 5.0 / 18, 0.01},
    {"no cores, locks or codes without a kind drop in",
     [] { GM_HasBomb = GM_FallInRock = GM_HasSeventh = GM_HasKeysAndLock = GM_HasStopWatch = GM_HasFuse = GM_HasColorTNT = true; },
     kDropIn, {10, 12, 14, 15, 16}, 0, 0},
    {"bombs drop in with them", [] { GM_HasBomb = true; }, kDropIn, {8}, 1.0 / 18, 0.006},
    {"no bombs drop in without them", [] { GM_HasRock = true; }, kDropIn, {8, 9}, 0, 0},
    {"half the falling rocks kept", [] { GM_FallInRock = true; }, kDropIn, {9}, 1.0 / 18 * 51 / 101, 0.005},
    {"no new sevenths while they are to be cleared",
     [] { GM_HasSeventh = true; GM_Objective = objClearSeventh; }, kDropIn, {7}, 0, 0},
    {"sevenths drop in otherwise", [] { GM_HasSeventh = true; }, kDropIn, {7}, 1.0 / 18, 0.006},
    {"keys, stop watches and fuses drop in without an extra draw",
     [] { GM_HasKeysAndLock = GM_HasStopWatch = GM_HasFuse = true; }, kDropIn, {11, 13, 17}, 3.0 / 18, 0.01},
    {"half the explosives kept in a drop-in", [] { GM_HasColorTNT = true; }, kDropIn, {18, 19, 20, 21}, 4.0 / 18 * 51 / 101, 0.01},
};

class DrawTable : public PlayFieldTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawTable, ShareOfCodes) {
    const DrawCase& c = GetParam();
    c.settings();
    // The seed is set after the settings and right before the loop, so the count is the same in
    // every run and the tolerances cannot fail by chance.
    engine_->Random_Seed(2024);
    const int kDraws = 21000;
    int counted = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int code = c.draw();
        // Holds for every case, whatever it counts: the codes 14, 15 and 16 and anything outside 1
        // to 21 end the test at the first such draw.
        ASSERT_TRUE((code >= 1 && code <= 13) || (code >= 17 && code <= 21)) << code;
        counted += std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end();
    }
    // The conversion to double comes first, as a division of two whole numbers would give 0 here.
    // A tolerance of 0.01 allows 210 draws more or fewer.
    EXPECT_NEAR(double(counted) / kDraws, c.share, c.tolerance);
}

// Test names may hold only letters, digits and underscores, so the sentences in name cannot be
// used. The cases are called Case0, Case1 and so on by their place in the table, and inserting a
// case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Seeded, DrawTable, ::testing::ValuesIn(kDrawCases),
                         [](const ::testing::TestParamInfo<DrawCase>& info) { return "Case" + std::to_string(info.index); });

// Fills and drop-ins take turns on one generator, drop-ins at the even steps. The flags chosen
// bring in pieces that are kept only half the time, so both runs must also agree on these extra
// decisions to stay in step.
TEST_F(PlayFieldTest, TheSameSeedGivesTheSamePieces) {
    GM_HasStopWatch = GM_HasColorTNT = GM_FallInRock = true;
    std::vector<int> first, second;
    for (auto* run : {&first, &second}) {
        engine_->Random_Seed(7);
        for (int i = 0; i < 200; ++i) run->push_back(i % 2 ? RandomFillElement() : DropInElement());
    }
    EXPECT_EQ(first, second);
}

}  // namespace
