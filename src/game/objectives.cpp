// The objectives of a level, the arcade's levels, the puzzle chain and what follows a won level.
#include "game/objectives.h"

#include <string>

#include "app/startup.h"
#include "game/board.h"
#include "game/gamemode.h"
#include "game/progress.h"
#include "game/setup.h"
#include "platform/platform.h"
#include "players/profiles.h"
#include "story/scenery.h"
#include "ui/decision.h"
#include "ui/tutorial.h"

// [SECTION] State

namespace {

constexpr float kFadeOutPerS = 1.5f;
const std::string kNone = "none";
const std::string kCorridorReturn = "CorridorReturn";

// The scenery a story level of the corridor returns to, by the number of rooms done (1 to 6).
const char* const kReturnSceneries[6] = {
    "\\Data\\Scenery\\Return_0_0.scn", "\\Data\\Scenery\\Return_1_0.scn", "\\Data\\Scenery\\Return_2_0.scn",
    "\\Data\\Scenery\\Return_3_0.scn", "\\Data\\Scenery\\Return_4_0.scn", "\\Data\\Scenery\\Return_5_0.scn",
};

// The win conditions of the objectives that end the level by a fade-out.
struct Condition {
    int objective;
    bool (*holds)(bool HaveWon);
};
const Condition kConditions[] = {
    {objClearRocks, [](bool) { return AmountOfRocks == 0; }},
    {objClearSeventh, [](bool) { return AmountOfSeventh == 0; }},
    {objClearCores, [](bool) { return AmountOfCores == 0; }},
    {objClearBoard, [](bool HaveWon) { return HaveWon; }},
    {objOpenAllLocks, [](bool) { return AmountOfLocks == 0; }},
    {objMatchTarget, [](bool) { return MatchesMade >= TargetMatches; }},
    {objCollectSeventh, [](bool) { return float(SeventhMatches) >= TargetMatches; }},
    {objClearBackground, [](bool) { return HaveClearedBck; }},
    {objSeventhToBottom, [](bool) { return SeventhAtBottom; }},
};

// [SECTION] Helpers

void LoseOnTimeOut() {
    DisplayCentralTxt(GameText("GameOver_Time"));
    Defeat = true;
}

// The target met with time left: the next arcade level on a fresh board, which drops in.
void CheckArcade() {
    const int L = MultiLevelMap_CurrentLevel;
    if (MatchesMade >= TargetMatches && RemainingTime > 0) {
        MultiLevelMap_CurrentLevel = L + 1;
        RemainingTime = float(L) * GM_TimeMultiplier + GM_RemainingTime;  // replaced, not added to
        MatchesMade = 0;
        TargetMatches = float(L * GM_TargetAmountMultiplier + GM_TargetAmount);
        DisplayCentralTxt(GameText("NextLvl"));
        ClearBoard();
    }
    if (RemainingTime <= 0 && !Defeat) LoseOnTimeOut();
}

// An empty board in the puzzle chain: the next puzzle map, or after the last one the page of
// the finished chain, after which the chain starts again at puzzle 0.
void AdvancePuzzle() {
    ++PuzzleCurrentLvl;
    if (PuzzleCurrentLvl >= kPuzzleCount) {
        DisplayTutWnd("M_Puzzle_Win", "M_Puzzle_Win");
        PuzzleCurrentLvl = -1;  // the empty board adds one again once the page is closed
        return;
    }
    const std::string map = "\\Data\\Puzzles\\" + std::to_string(PuzzleCurrentLvl) + ".brv";
    if (!platform::FileExists(platform::GamePath(map))) {
        // The old map would stay, an empty board would skip puzzle after puzzle.
        hge->System_Log("The puzzle map \"%s\" is missing; back to the main menu", map.c_str());
        ReturnToMainMenu();
        return;
    }
    ElementAlphas = 0;  // the new board fades in
    LoadPreDefined(PuzzleMapPath(PuzzleCurrentLvl).c_str());
    DisplayCentralTxt(GameText("NextLvl"));
    SaveToProfile();  // the new puzzle number reaches the player's profile
    AssignMapFromPredefined();
}

// A question still open when the level hands over would stay on screen with no one to answer it.
void CloseLevelQuestion() {
    if (!DecisionActive) return;
    DecisionActive = false;
    DeactivateDecision();
}

// Loads the scenery that follows a won level.
void LoadNextScenery(const std::string& Name) {
    ClickedNxt = false;
    LoadScenery(Name.c_str());
}

// Starts the next level of the chain, or returns to the main menu when its file is missing.
void StartNextLevel(const std::string& Name) {
    std::string path;
    if (!GameDataPath(Name, path) || !platform::FileExists(path)) {
        hge->System_Log("The next level \"%s\" is missing; back to the main menu", Name.c_str());
        ReturnToMainMenu();
        return;
    }
    ClickedNxt = false;
    StartGameMode(Name.c_str());
}

// What follows a won level, once its pieces have faded out.
void ChainToFollowUp() {
    CloseLevelQuestion();
    if (GM_NxtSceneryName != kNone && GM_NxtSceneryName != kCorridorReturn) {
        LoadNextScenery(GM_NxtSceneryName);
        return;  // the next level is not consulted
    }
    bool followed = false;
    if (GM_NxtSceneryName == kCorridorReturn) {
        int done = 0;
        for (bool room : HotSpotProgress) done += room ? 1 : 0;
        if (done >= 1 && done <= 6) {
            GM_NxtSceneryName = kReturnSceneries[done - 1];
            LoadNextScenery(GM_NxtSceneryName);
            followed = true;
        } else {
            hge->System_Log("\"CorridorReturn\" with no room done has no return scenery");
        }
    }
    if (GM_NxtLevelName != kNone) {
        StartNextLevel(GM_NxtLevelName);
        return;
    }
    if (!followed) {
        // The board would only fade in and out again for ever.
        hge->System_Log("The level \"%s\" names nothing to follow it; back to the main menu", CurrentMode);
        ReturnToMainMenu();
    }
}

}  // namespace

// [SECTION] Objectives

void CheckObjectives(bool HaveWon) {
    if (GM_Objective == objArcade) {
        CheckArcade();  // judged whether or not the level is timed
        return;
    }
    if (GM_Objective == objPuzzle) {
        if (HaveWon) AdvancePuzzle();  // no time limit, no defeat
        return;
    }
    for (const Condition& c : kConditions) {
        if (c.objective != GM_Objective) continue;
        // The win needs time left: a time-out in the same frame beats it.
        if ((RemainingTime > 0 || !Timed) && c.holds(HaveWon)) SetFadeOut = true;
        if (Timed && RemainingTime <= 0 && !Defeat) LoseOnTimeOut();
        return;
    }
    // objNone and unknown codes: the level ends only through the player.
}

// [SECTION] Fade-out and chaining

bool ProgressFadeOutAndChaining(float DeltaT) {
    if (!SetFadeOut) return false;
    if (ElementAlphas > 0) ElementAlphas -= kFadeOutPerS * DeltaT;
    if (ElementAlphas > 0) return false;
    ElementAlphas = 0;
    SetFadeOut = false;
    ChainToFollowUp();
    return true;
}
