// Board pictures, the reset of the play field's state and the shared engine of the tests.
#include "game_fixture.h"

#include <fstream>

#include "app/startup.h"
#include "assets/backdrops.h"
#include "fixture.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/setup.h"
#include "platform/platform.h"
#include "story/scenery.h"
#include "ui/mainmenu.h"
#include "ui/tutorial.h"

namespace gt {

Recorder calls;

namespace {

struct Glyph {
    char c;
    int code;
};
constexpr Glyph kGlyphs[] = {{'.', 0},  {'1', 1},  {'2', 2},  {'3', 3},  {'4', 4},  {'5', 5},  {'6', 6},
                             {'7', 7},  {'B', 8},  {'R', 9},  {'C', 10}, {'K', 11}, {'L', 12}, {'S', 13},
                             {'F', 17}, {'r', 18}, {'g', 19}, {'b', 20}, {'y', 21}};

char CharOf(int code) {
    for (const Glyph& g : kGlyphs)
        if (g.code == code) return g.c;
    return '?';
}

template <typename F>
std::string Draw(F cell) {
    std::string s;
    for (int y = 0; y < kBoardRows; ++y) {
        for (int x = 0; x < kBoardColumns; ++x) s += cell(x, y);
        s += '\n';
    }
    return s;
}

fixture::Engine& SharedEngine() {
    static fixture::Engine engine(1024, 768);
    return engine;
}

// Every level variable and setting at its program-start value.
void ResetPlayField() {
    for (auto& column : Elements)
        for (E_Tile& cell : column) cell = E_Tile{};
    for (auto& column : Bck_TileElements)
        for (int& v : column) v = 0;
    for (int k = 0; k < kBoardCells; ++k) Level[k] = Bck_Level[k] = 0;
    vMove.clear();

    MatchesMade = TargetMatches = 0;
    SeventhMatches = MatchesMadeSinceUserInteraction = 0;
    RemainingTime = 0;
    Timed = MultiLevelMap = Defeat = SetFadeOut = CheckIfValid = HasSelected = Selected = false;
    MultiLevelMap_CurrentLevel = 1;
    PuzzleCurrentLvl = 0;
    ElementAlphas = 0;
    SelX = SelY = -1;
    LastX1 = LastY1 = LastX2 = LastY2 = 0;
    Moved = MovedLastFrame = StillHasMoves = false;
    HintX = HintY = -1;
    igs = igm = igs_FiveSecDelay = 0;

    GM_HasBomb = GM_HasRock = GM_FallInRock = GM_HasSeventh = GM_HasKeysAndLock = GM_HasStopWatch = false;
    GM_HasFuse = GM_HasColorTNT = GM_HasHint = GM_HasBck = GM_HasPredefined = false;
    GM_RemainingTime = GM_TimeMultiplier = 0;
    GM_TargetAmount = GM_TargetAmountMultiplier = GM_Backdrop = 0;
    GM_Objective = objNone;
    GM_Music.clear();
    GM_MapName = GM_BckName = GM_NxtSceneryName = GM_NxtLevelName = GM_TutorialIndex = "none";

    IsTimedMode = IsStory = false;
    for (bool& done : HotSpotProgress) done = false;
    StoryCurrentPuzzlePath.clear();
    IsTutorialActive = WasTrWndActive = false;
    TutTxt.clear();
    TutPicID.clear();
    calls.Clear();
}

}  // namespace

// [SECTION] Board pictures

std::string Picture(std::initializer_list<const char*> rows) {
    std::string s;
    for (const char* row : rows) (s += row) += '\n';
    return s;
}

int CodeOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g.code;
    ADD_FAILURE() << "no element code for '" << c << "'";
    return 0;
}

void SetBoard(const std::string& picture) {
    ASSERT_EQ(picture.size(), size_t(kBoardRows * (kBoardColumns + 1))) << "9 rows of 11 cells:\n" << picture;
    for (int y = 0; y < kBoardRows; ++y)
        for (int x = 0; x < kBoardColumns; ++x) {
            E_Tile& cell = Elements[x][y];
            cell = E_Tile{};
            cell.Element = CodeOf(picture[size_t(y * (kBoardColumns + 1) + x)]);
            cell.PosX = float(SlotX(x));
            cell.PosY = float(SlotY(y));
        }
}

std::string BoardPicture() {
    return Draw([](int x, int y) { return CharOf(Elements[x][y].Element); });
}

std::string MarkPicture() {
    return Draw([](int x, int y) { return Elements[x][y].MarkedForDestruction ? 'x' : '.'; });
}

std::string BckPicture() {
    return Draw([](int x, int y) { return Bck_TileElements[x][y] > 0 ? '#' : '.'; });
}

// [SECTION] Files

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// [SECTION] The fixture

void PlayFieldTest::SetUp() {
    fixture::Engine& e = SharedEngine();
    engine_ = e.hge;
    ::hge = engine_;
    log_start_ = e.Log().size();
    previous_folder_ = platform::GetWorkingFolder();
    game_ = fixture::TempDir("game");
    ASSERT_TRUE(platform::SetWorkingFolder(game_.string()));
    engine_->Random_Seed(1);
    Backdrop_Type = 0;
    SetScreen(1024, 768);
    ResetPlayField();
}

void PlayFieldTest::TearDown() {
    FreeGame();
    platform::SetWorkingFolder(previous_folder_);
    std::filesystem::remove_all(game_);
}

void PlayFieldTest::SetScreen(int w, int h) {
    engine_->System_SetState(HGE_SCREENWIDTH, w);
    engine_->System_SetState(HGE_SCREENHEIGHT, h);
    InitInGame();
}

std::string PlayFieldTest::NewLog() const { return SharedEngine().Log().substr(log_start_); }

}  // namespace gt
