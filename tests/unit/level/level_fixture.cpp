// The level tests' fixture.
#include "level_fixture.h"

#include "app/frame.h"
#include "app/startup.h"
#include "assets/backdrops.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/input.h"
#include "game/progress.h"
#include "ui/decision.h"

namespace lt {

// Row 1, for instance, begins with (0 + 2) mod 6 + 1 = 3.
const char* const kNoMoves[9] = {
    "12345612345", "34561234561", "56123456123", "12345612345", "34561234561",
    "56123456123", "12345612345", "34561234561", "56123456123",
};
// Only the first four cells of the last row differ from the board above: 4 4 2 4 instead of 5 6 1
// 2.
const char* const kOneMove[9] = {
    "12345612345", "34561234561", "56123456123", "12345612345", "34561234561",
    "56123456123", "12345612345", "34561234561", "44243456123",
};

// Each row ends with a line break and so takes 12 characters. Cell (x, y) is found at y * 12 + x.
std::string Board(const char* const (&rows)[9]) {
    std::string s;
    for (const char* row : rows) (s += row) += '\n';
    return s;
}

// The base fixture goes first, since it provides the engine that is asked for the screen width
// below.
void LevelTest::SetUp() {
    gt::PlayFieldTest::SetUp();
    currentState = gsInGame;
    Backdrop_Type = 1;  // the menu's backdrop: a return to the menu changes nothing there
    DecisionActive = IsActive = WasActive = Chosen_Yes = Chosen_No = false;
    CentralTxt = "";
    CentralTxtAlpha = 0;
    AlarmDelay = AlarmColoring = 0;
    DisplayingTrophy = DisplayOver = false;
    TrophyPosX = float(engine_->System_GetState(HGE_SCREENWIDTH));
    TrophyDisplayDelay = 0;
    LastStateL = LastStateR = false;
    engine_->Input_SetMousePos(-100, -100);  // off the board
    time_ = 0;
}

void LevelTest::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        time_ += kFrame;
        ProgressGame(kFrame, time_);
    }
}

void LevelTest::Press(int x, int y) {
    engine_->Input_SetMousePos(float(SlotX(x) + 1), float(SlotY(y) + 1));
    UpdateBoardHover();
    Game_HandleMouseClickEvents();
    // The pointer leaves the board again so that the frames that follow are not influenced by it.
    engine_->Input_SetMousePos(-100, -100);
}

// Pictures run row by row, Level column by column. Cell (2, 8) is character 8 * 12 + 2 = 98 of the
// picture and entry 2 * 9 + 8 = 26 of Level.
void LevelTest::SetLevelMap(const std::string& picture) {
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y)
            Level[x * kBoardRows + y] = gt::CodeOf(picture[size_t(y * (kBoardColumns + 1) + x)]);
}

}  // namespace lt
